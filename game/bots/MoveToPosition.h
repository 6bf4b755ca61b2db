#pragma once
// Drives the bot's car to the shared Target: full drive, and steering by the
// angle to the target (none within 5°, full from 30°). Succeeds once the
// target is within TOLERANCE in the ground plane; fails without a Target.
#include "engine/bt/Action.h"
#include "engine/scene/Ref.h"
#include "game/bots/SharedVec3.h"

namespace Game {

class Car;

class MoveToPosition : public Engine::Action {
    WY_TASK(MoveToPosition)
public:
    static constexpr float TOLERANCE = 5.0f;  // units, in the ground plane

    void Visit(Engine::SettingsVisitor& v) override { v.Field("Target", Target); }
    void OnAwake() override;
    Engine::TaskStatus OnUpdate() override;

    SharedVec3Ref Target;

private:
    Engine::Ref<Car> _car;
};

}  // namespace Game
