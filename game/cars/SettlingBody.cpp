/*
 * Two coroutines that keep no state between calls; the clock, body, tween system and transform
 * come from the caller.
 */
#include "game/cars/SettlingBody.h"

#include "engine/physics/RigidBody.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenSystem.h"

namespace Game {

Engine::Routine SettlingBody::WaitForRest(const Engine::Time& time, Engine::Ref<Engine::RigidBody> body, float delay,
                                          float anywayAfter) {
    co_await Engine::WaitSeconds{delay};
    // Taken after the delay, so `anywayAfter` counts from here: a delay of 3 and a limit of 5 hold
    // a body that keeps moving for about 8 s in all.
    const float noted = time.Now();
    // A named wait: g++ 12 destroys a temporary holding a capturing lambda twice across co_await.
    Engine::WaitWhile moving{[&time, body, noted, anywayAfter] {
        // An empty ref reads as speed 0, below REST_SPEED, which ends the wait.
        float speed = body ? glm::length(body->Velocity()) : 0.0f;
        return speed >= REST_SPEED && time.Now() - noted < anywayAfter;
    }};
    co_await moving;
}

Engine::Routine SettlingBody::Sink(Engine::TweenSystem* tweens, Engine::Transform& t) {
    if (!tweens) {
        co_await Engine::WaitSeconds{SINK_TIME};
        co_return;
    }
    Engine::TweenHandle sinking(Engine::TransformTweens::MoveY(*tweens, t, SINK_Y, SINK_TIME));
    Engine::WaitWhile going{[sinking] { return sinking.IsActive(); }};
    co_await going;
}

}  // namespace Game
