#pragma once
// A side point to get free: AvoidRange ahead, AvoidAngle to a random side of
// the heading, or the mirror point when the chosen one is blocked by scenery
// or has no ground. Fails while the car is in the air. Priority 4.
#include "engine/bt/Condition.h"
#include "engine/scene/Ref.h"
#include "game/bots/SharedVec3.h"

namespace Game {

class Car;

class NearPointSelector : public Engine::Condition {
    WY_TASK(NearPointSelector)
public:
    static constexpr float PRIORITY = 4.0f;

    void Visit(Engine::SettingsVisitor& v) override;
    void OnAwake() override;
    Engine::TaskStatus OnUpdate() override;
    float GetPriority() const override { return PRIORITY; }

    float AvoidAngle = 45.0f;  // degrees
    float AvoidRange = 20.0f;  // units
    SharedVec3Ref Target;

private:
    Engine::Ref<Car> _car;
};

}  // namespace Game
