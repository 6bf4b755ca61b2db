#pragma once
// Succeeds for an aggressive bot (the temper its BotInput was set up with).
#include "engine/bt/Condition.h"
#include "engine/scene/Ref.h"

namespace Game {

class BotInput;

class IsAggressiveSelector : public Engine::Condition {
    WY_TASK(IsAggressiveSelector)
public:
    void OnAwake() override;
    Engine::TaskStatus OnUpdate() override;

private:
    Engine::Ref<BotInput> _bot;
};

}  // namespace Game
