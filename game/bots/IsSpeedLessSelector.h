#pragma once
// Succeeds while the car's speed is at most SpeedLimit.
#include "engine/bt/Condition.h"
#include "engine/scene/Ref.h"

namespace Game {

class Car;

class IsSpeedLessSelector : public Engine::Condition {
    WY_TASK(IsSpeedLessSelector)
public:
    void Visit(Engine::SettingsVisitor& v) override { v.Field("SpeedLimit", SpeedLimit); }
    void OnAwake() override;
    Engine::TaskStatus OnUpdate() override;

    float SpeedLimit = 2.0f;  // units/s

private:
    Engine::Ref<Car> _car;
};

}  // namespace Game
