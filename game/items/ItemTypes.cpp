#include "game/items/ItemTypes.h"

#include "engine/content/ComponentRegistry.h"
#include "game/items/AbilityHolder.h"
#include "game/items/BoostCarItem.h"
#include "game/items/CarItemsConfig.h"
#include "game/items/HealCarItem.h"
#include "game/items/ShieldCarItem.h"
#include "game/items/UIActivationButton.h"

namespace Game {

void RegisterItemTypes(Engine::ComponentRegistry& r) {
    r.RegisterAsset<CarItemsConfig>();
    r.RegisterComponent<AbilityHolder>();
    r.RegisterComponent<UIActivationButton>();
    r.RegisterComponent<BoostCarItem>();
    r.RegisterComponent<ShieldCarItem>();
    r.RegisterComponent<HealCarItem>();
}

}  // namespace Game
