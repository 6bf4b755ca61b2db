#pragma once
// Succeeds while the bot's health is at most HealthLimit percent of its maximum.
#include "engine/bt/Condition.h"
#include "engine/scene/Ref.h"

namespace Game {

class Health;

class IsHealthLessSelector : public Engine::Condition {
    WY_TASK(IsHealthLessSelector)
public:
    void Visit(Engine::SettingsVisitor& v) override { v.Field("HealthLimit", HealthLimit); }
    void OnAwake() override;
    Engine::TaskStatus OnUpdate() override;

    float HealthLimit = 25.0f;  // percent of the maximum

private:
    Engine::Ref<Health> _health;
};

}  // namespace Game
