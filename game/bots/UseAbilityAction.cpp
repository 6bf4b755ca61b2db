/*
 * Activates the parent AbilityHolder at each start; without one it does nothing.
 */
#include "game/bots/UseAbilityAction.h"

#include "game/items/AbilityHolder.h"

namespace Game {

void UseAbilityAction::OnAwake() { _holder = GetComponentInParent<AbilityHolder>(); }

void UseAbilityAction::OnStart() {
    if (_holder) _holder->Activate();
}

}  // namespace Game
