/*
 * Gives the component registry the types of the car items, so that content can refer to them by
 * type.
 */
#include "game/items/ItemTypes.h"

#include "engine/audio/AudioMiddleware.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenSystem.h"
#include "game/flow/LevelController.h"
#include "game/items/AbilityHolder.h"
#include "game/items/AidItemSpawner.h"
#include "game/items/Bomb.h"
#include "game/items/CannonAmmo.h"
#include "game/items/CarItemKinds.h"
#include "game/items/CarItemLaunchAim.h"
#include "game/items/CarItemsConfig.h"
#include "game/items/ItemSpawnPoint.h"
#include "game/items/RocketAim.h"
#include "game/items/SpawnItemArrowTip.h"
#include "game/items/SpawnPointFillIndicator.h"
#include "game/items/UIActivationButton.h"
#include "game/items/VisualAimSetter.h"

namespace Game {

void RegisterItemTypes(Engine::ComponentRegistry& r) {
    // The table is an asset, not a component, so it takes the other registration call.
    r.RegisterAsset<CarItemsConfig>();
    r.RegisterComponent<AbilityHolder>();
    // The car items themselves are registered by this helper rather than listed here; the calls
    // around it cover what works with them, such as the holder, the turret, the ammunition and the
    // spawn points.
    RegisterCarItemComponents(r);
    r.RegisterComponent<UIActivationButton>();
    r.RegisterComponent<CarItemLaunchAim>();
    r.RegisterComponent<CannonAmmo>();
    r.RegisterComponent<RocketAim>();
    r.RegisterComponent<Bomb>();
    r.RegisterComponent<ItemSpawnPoint>();
    r.RegisterComponent<AidItemSpawner>();
    r.RegisterComponent<SpawnPointFillIndicator>();
    r.RegisterComponent<SpawnItemArrowTip>();
    r.RegisterComponent<VisualAimSetter>();
}

}  // namespace Game
