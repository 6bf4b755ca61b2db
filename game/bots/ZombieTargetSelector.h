#pragma once
// Writes into Target the living zombie (a trigger body tagged "Zombie") that
// is cheapest to reach within VisionRange: its distance, made longer the
// farther it lies from the heading (TurnWeight; 0 is plain distance). The
// zombie chased before is kept unless another is clearly cheaper, so the car
// does not swing between two. Fails while none is in range.
#include "engine/bt/Condition.h"
#include "engine/math/Math.h"
#include "engine/scene/Ref.h"
#include "game/bots/SharedVec3.h"

namespace Game {

class Car;

class ZombieTargetSelector : public Engine::Condition {
    WY_TASK(ZombieTargetSelector)
public:
    static constexpr int MAX_COLLIDERS = 128;      // overlap buffer
    static constexpr float SWITCH_RATIO = 0.7f;    // a new zombie must cost less than this share of the chased one

    void Visit(Engine::SettingsVisitor& v) override;
    void OnAwake() override;
    Engine::TaskStatus OnUpdate() override;

    /// What reaching a zombie at `to` costs a car at `from` heading along `forward`.
    static float Cost(const Engine::Vec3& from, const Engine::Vec3& forward, const Engine::Vec3& to, float turnWeight);

    float VisionRange = 40.0f;  // units
    float TurnWeight = 1.0f;    // extra cost share for a zombie straight behind
    SharedVec3Ref Target;

private:
    Engine::Ref<Car> _car;
    Engine::Ref<Engine::Entity> _chased;
};

}  // namespace Game
