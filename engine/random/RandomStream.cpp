#include "engine/random/RandomStream.h"

namespace Engine {

// SplitMix64: small, fast and good enough for what is only seen or heard.
uint64_t RandomStream::Next() {
    uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float RandomStream::Value() {
    uint64_t bits = Next() >> 40;
    return static_cast<float>(static_cast<double>(bits) / static_cast<double>((1u << 24) - 1));
}

int RandomStream::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    return min + static_cast<int>(Next() % static_cast<uint64_t>(maxExclusive - min));
}

}  // namespace Engine
