/*
 * Reads the temper afresh at each update, so a later Setup call takes effect without restarting
 * the tree.
 */
#include "game/bots/IsAggressiveSelector.h"

#include "game/bots/BotInput.h"

namespace Game {

void IsAggressiveSelector::OnAwake() { _bot = GetComponent<BotInput>(); }

Engine::TaskStatus IsAggressiveSelector::OnUpdate() {
    return _bot && _bot->IsAggressive() ? Engine::TaskStatus::Success : Engine::TaskStatus::Failure;
}

}  // namespace Game
