#pragma once
// What the match shows and nothing else hears: sparks at a hit, a damaged
// car's smoke and fire, a wreck's explosion and scorch mark, a zombie's splat.
// The effects draw from their own random stream and change no rule; this list
// is how a headless run (the trace) and tests see them play. The match binds
// one in its container, beside CarEvents.
#include "engine/events/Event.h"
#include "engine/math/Math.h"

#include <string_view>

namespace Game {

class Car;

struct EffectPlayed {
    std::string_view name;  // "sparks", "car_smoke", "car_fire", "explosion", "scorch", "splat"
    Engine::Vec3 at;        // world position
    float scale = 1;        // the size it was played at (a hit's sparks grow with its damage)
    const Car* car = nullptr;  // the car it belongs to, if any
};

class EffectEvents {
public:
    Engine::Event<const EffectPlayed&> Played;
};

}  // namespace Game
