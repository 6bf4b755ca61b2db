#pragma once
// The random stream of the effects: particles, debris, decals. It is
// apart from the game's generator (Random), so an effect that plays or not
// (a window or headless, a quality setting, an effect added later) never
// moves the game's draws. Random::Seed seeds it too, from the same seed, so a
// seeded run's pictures repeat as well.
#include "engine/random/StaticRandomStream.h"

namespace Engine {

class EffectRandom : public StaticRandomStream<0x6A09E667F3BCC909ull, 0x2545F4914F6CDD1Dull> {};

}  // namespace Engine
