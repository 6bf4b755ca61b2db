#include "game/bots/IsAbilityExistSelector.h"

#include "game/bots/BotItems.h"

namespace Game {

void IsAbilityExistSelector::OnAwake() { _holder = BotItems::FindHolder(GetEntity()); }

Engine::TaskStatus IsAbilityExistSelector::OnUpdate() {
    return BotItems::IsAbilityExist(_holder.Get()) ? Engine::TaskStatus::Success : Engine::TaskStatus::Failure;
}

}  // namespace Game
