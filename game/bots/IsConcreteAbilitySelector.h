#pragma once
// Succeeds while the bot's installed item is exactly of AbilityType
// ("Minigun", "Cannon", "Saw", "Bomb", "Boost", "Shield", "Heal"; case
// counts). A bot without an item (or without a holder) carries "Unknown".
#include "engine/bt/Condition.h"
#include "engine/scene/Ref.h"

#include <string>

namespace Game {

class AbilityHolder;

class IsConcreteAbilitySelector : public Engine::Condition {
    WY_TASK(IsConcreteAbilitySelector)
public:
    void Visit(Engine::SettingsVisitor& v) override { v.Field("AbilityType", AbilityType); }
    void OnAwake() override;
    Engine::TaskStatus OnUpdate() override;

    std::string AbilityType = "Noname";

private:
    Engine::Ref<AbilityHolder> _holder;
};

}  // namespace Game
