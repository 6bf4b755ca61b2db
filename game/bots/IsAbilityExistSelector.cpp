/*
 * Looks the holder up once on waking and asks it at each update; a bot without a holder fails.
 */
#include "game/bots/IsAbilityExistSelector.h"

#include "game/items/AbilityHolder.h"

namespace Game {

void IsAbilityExistSelector::OnAwake() { _holder = GetComponentInParent<AbilityHolder>(); }

Engine::TaskStatus IsAbilityExistSelector::OnUpdate() {
    return _holder && _holder->IsAbilityExist() ? Engine::TaskStatus::Success : Engine::TaskStatus::Failure;
}

}  // namespace Game
