/*
 * Draws floats and integers from one process-wide SplitMix64 state, which Seed replaces and each
 * draw advances.
 */
#include "engine/random/EffectRandom.h"

namespace Engine {
namespace {

uint64_t& State() {
    static uint64_t s = 0x2545F4914F6CDD1Dull;
    return s;
}

// SplitMix64: small, fast and good enough for sparks and smoke.
uint64_t Next() {
    uint64_t z = (State() += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void EffectRandom::Seed(uint64_t seed) { State() = seed ^ 0x6A09E667F3BCC909ull; }

float EffectRandom::Value() {
    // The top 24 bits: all ones divide to exactly 1, all zeros to 0.
    uint64_t bits = Next() >> 40;
    return static_cast<float>(static_cast<double>(bits) / static_cast<double>((1u << 24) - 1));
}

float EffectRandom::Range(float min, float max) { return min + (max - min) * Value(); }

int EffectRandom::Range(int min, int maxExclusive) {
    // An empty range returns before the modulo, which would otherwise divide by zero, and uses up
    // no draw.
    if (maxExclusive <= min) return min;
    return min + static_cast<int>(Next() % static_cast<uint64_t>(maxExclusive - min));
}

}  // namespace Engine
