/*
 * Connects the component classes of this folder to the content registry in a single function, one
 * template call per class.
 */
#include "game/zombies/ZombieTypes.h"

#include "engine/content/ComponentRegistry.h"
#include "game/zombies/AlphaBeamer.h"
#include "game/zombies/ChildEnablerOnAwake.h"
#include "game/zombies/ColorChangerOnDeath.h"
#include "game/zombies/Crushable.h"
#include "game/zombies/DeathHandler.h"
#include "game/zombies/DistanceDestroyer.h"
#include "game/zombies/DoorKiller.h"
#include "game/zombies/RagdollActivator.h"
#include "game/zombies/RandomMaterialSetter.h"
#include "game/zombies/SimpleRotator.h"
#include "game/zombies/WallController.h"
#include "game/zombies/WaterSplashHandler.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieAnchorSetter.h"
#include "game/zombies/ZombieDeathHandler.h"
#include "game/zombies/ZombiePopulator.h"
#include "game/zombies/ZombieProgressHandler.h"

namespace Game {

// A new component type needs both its header included above and a line here. The class is passed
// as a template argument and no object is handed over, so this function creates no component
// itself. It keeps no state either: the types go into whichever registry the caller passes.
// ZombieTypes.h only forward declares that registry, which keeps the component headers out of the
// files that include it.
void RegisterZombieTypes(Engine::ComponentRegistry& r) {
    r.RegisterComponent<Zombie>();
    r.RegisterComponent<ZombieDeathHandler>();
    r.RegisterComponent<RagdollActivator>();
    r.RegisterComponent<ColorChangerOnDeath>();
    r.RegisterComponent<DeathHandler>();
    r.RegisterComponent<ZombiePopulator>();
    r.RegisterComponent<ZombieAnchorSetter>();
    r.RegisterComponent<ZombieProgressHandler>();
    r.RegisterComponent<DistanceDestroyer>();
    r.RegisterComponent<Crushable>();
    r.RegisterComponent<DoorKiller>();
    r.RegisterComponent<WaterSplashHandler>();
    r.RegisterComponent<RandomMaterialSetter>();
    r.RegisterComponent<ChildEnablerOnAwake>();
    r.RegisterComponent<WallController>();
    r.RegisterComponent<SimpleRotator>();
    r.RegisterComponent<AlphaBeamer>();
}

}  // namespace Game
