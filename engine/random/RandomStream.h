#pragma once
// A small seeded stream (SplitMix64) for draws kept apart from the game's
// generator: EffectRandom and PresentationRandom each own one, with a salt of
// their own, so one seed gives each its own sequence.
#include <cstdint>

namespace Engine {

class RandomStream {
public:
    /// `salt` mixes into every seed; `unseeded` is the state before the first Seed.
    constexpr RandomStream(uint64_t salt, uint64_t unseeded) : _salt(salt), _state(unseeded) {}

    void Seed(uint64_t seed) { _state = seed ^ _salt; }
    /// Uniform float in [0, 1].
    float Value();
    /// Uniform float in [min, max].
    float Range(float min, float max) { return min + (max - min) * Value(); }
    /// Uniform integer in [min, max), the upper end excluded; min when max <= min.
    int Range(int min, int maxExclusive);

private:
    uint64_t Next();

    uint64_t _salt;
    uint64_t _state;
};

}  // namespace Engine
