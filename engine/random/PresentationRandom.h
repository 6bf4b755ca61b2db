#pragma once
// The random stream of how the game is shown and heard: the camera's and the
// screens' shakes, which clip of a sound plays and where a looped one starts.
// It is apart from the game's generator (Random) and from the effects'
// (EffectRandom), so a setting that changes only what is seen or heard (sound
// on or off, vibration, the render quality) never moves the game's draws, and
// fewer particles at a lower quality never change a shake or a clip.
// Random::Seed seeds it too, from the same seed.
#include "engine/random/StaticRandomStream.h"

namespace Engine {

class PresentationRandom : public StaticRandomStream<0xBB67AE8584CAA73Bull, 0x3C6EF372FE94F82Bull> {};

}  // namespace Engine
