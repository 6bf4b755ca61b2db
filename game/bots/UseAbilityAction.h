#pragma once
// Fires the bot's item each time the task starts, then succeeds at its first
// tick (also when there was nothing to fire).
#include "engine/bt/Action.h"
#include "engine/scene/Ref.h"

namespace Game {

class AbilityHolder;

class UseAbilityAction : public Engine::Action {
    WY_TASK(UseAbilityAction)
public:
    void OnAwake() override;
    void OnStart() override;
    Engine::TaskStatus OnUpdate() override { return Engine::TaskStatus::Success; }

private:
    Engine::Ref<AbilityHolder> _holder;
};

}  // namespace Game
