/*
 * Compares the holder's item type with the configured name at each update; without a holder, an
 * AbilityType of "Unknown" matches.
 */
#include "game/bots/IsConcreteAbilitySelector.h"

#include "game/items/AbilityHolder.h"

namespace Game {

void IsConcreteAbilitySelector::OnAwake() { _holder = GetComponentInParent<AbilityHolder>(); }

Engine::TaskStatus IsConcreteAbilitySelector::OnUpdate() {
    std::string_view type = _holder ? _holder->CurrentItemType() : AbilityHolder::UNKNOWN_ITEM;
    return type == AbilityType ? Engine::TaskStatus::Success : Engine::TaskStatus::Failure;
}

}  // namespace Game
