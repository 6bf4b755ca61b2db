#pragma once
// The one seeded random generator of the game. A run with the same seed and
// the same inputs draws the same numbers.
#include <cstdint>
#include <random>

namespace Engine {

class Random {
public:
    static void Seed(uint64_t seed);
    static uint64_t CurrentSeed();

    /// Uniform float in [0, 1], both ends reachable.
    static float Value();
    /// Uniform float in [min, max], both ends reachable.
    static float Range(float min, float max);
    /// Uniform integer in [min, max), the upper end excluded; min when max <= min.
    static int Range(int min, int maxExclusive);
    /// Raw 64-bit draw.
    static uint64_t Next();

    /// Replaces the source of Value() for tests that need an exact draw
    /// (the next n draws return these values in order, then the generator resumes).
    static void QueueValuesForTest(std::initializer_list<float> values);

    static std::mt19937_64& Engine();
};

}  // namespace Engine
