#pragma once
// Succeeds while the bot carries an installed item that is not activated yet.
#include "engine/bt/Condition.h"
#include "engine/scene/Ref.h"

namespace Game {

class AbilityHolder;

class IsAbilityExistSelector : public Engine::Condition {
    WY_TASK(IsAbilityExistSelector)
public:
    void OnAwake() override;
    Engine::TaskStatus OnUpdate() override;

private:
    Engine::Ref<AbilityHolder> _holder;
};

}  // namespace Game
