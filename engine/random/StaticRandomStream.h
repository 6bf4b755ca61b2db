#pragma once
// One process-wide RandomStream behind static calls, for a stream the whole
// game draws from (EffectRandom, PresentationRandom): each salt is its own.
#include "engine/random/RandomStream.h"

#include <cstdint>

namespace Engine {

template <uint64_t SALT, uint64_t UNSEEDED>
class StaticRandomStream {
public:
    static void Seed(uint64_t seed) { Stream().Seed(seed); }
    /// Uniform float in [0, 1].
    static float Value() { return Stream().Value(); }
    /// Uniform float in [min, max].
    static float Range(float min, float max) { return Stream().Range(min, max); }
    /// Uniform integer in [min, max), the upper end excluded; min when max <= min.
    static int Range(int min, int maxExclusive) { return Stream().Range(min, maxExclusive); }

private:
    static RandomStream& Stream() {
        static RandomStream s{SALT, UNSEEDED};
        return s;
    }
};

}  // namespace Engine
