#include "game/bots/UseAbilityAction.h"

#include "game/bots/BotItems.h"

namespace Game {

void UseAbilityAction::OnAwake() { _holder = BotItems::FindHolder(GetEntity()); }

void UseAbilityAction::OnStart() { BotItems::Activate(_holder.Get()); }

}  // namespace Game
