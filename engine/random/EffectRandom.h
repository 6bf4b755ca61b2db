#pragma once
// The random stream of what is only seen: particles, debris, decals. It is
// apart from the game's generator (Random), so an effect that plays or not
// (a window or headless, a quality setting, an effect added later) never
// moves the game's draws. Random::Seed seeds it too, from the same seed, so a
// seeded run's pictures repeat as well.
#include <cstdint>

namespace Engine {

class EffectRandom {
public:
    static void Seed(uint64_t seed);
    /// Uniform float in [0, 1].
    static float Value();
    /// Uniform float in [min, max].
    static float Range(float min, float max);
    /// Uniform integer in [min, max), the upper end excluded; min when max <= min.
    static int Range(int min, int maxExclusive);
};

}  // namespace Engine
