#pragma once
// How a fallen body leaves the arena (a wreck's piece, a crushed prop, a dead
// zombie): it is left alone for a while, then watched until it comes to rest
// (or for a longest time), then it sinks into the ground and goes.
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"

namespace Engine {
class RigidBody;
class Time;
class Transform;
class TweenSystem;
}  // namespace Engine

namespace Game {

class SettlingBody {
public:
    static constexpr float REST_SPEED = 0.01f;  // units/s: slower is at rest
    static constexpr float SINK_Y = -5.0f;      // world height it sinks to
    static constexpr float SINK_TIME = 4.0f;    // s

    /// Waits `delay` s of game time, then while `body` still moves (no body
    /// rests), at most `anywayAfter` s more.
    static Engine::Routine WaitForRest(const Engine::Time& time, Engine::Ref<Engine::RigidBody> body, float delay,
                                       float anywayAfter);
    /// Moves `t` down to SINK_Y in SINK_TIME s on the tween system; without
    /// one it only takes that long.
    static Engine::Routine Sink(Engine::TweenSystem* tweens, Engine::Transform& t);
};

}  // namespace Game
