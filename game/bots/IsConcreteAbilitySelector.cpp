#include "game/bots/IsConcreteAbilitySelector.h"

#include "game/bots/BotItems.h"

namespace Game {

void IsConcreteAbilitySelector::OnAwake() { _holder = BotItems::FindHolder(GetEntity()); }

Engine::TaskStatus IsConcreteAbilitySelector::OnUpdate() {
    return BotItems::CurrentItemType(_holder.Get()) == AbilityType ? Engine::TaskStatus::Success
                                                                   : Engine::TaskStatus::Failure;
}

}  // namespace Game
