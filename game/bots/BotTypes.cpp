/*
 * Makes the bot classes known to the engine's two registries: one function adds the input
 * component, the other the tree's shared variable type and its tasks. The two functions do not
 * depend on each other. Both only pass types on to the registry they are given and keep nothing
 * themselves.
 */
#include "game/bots/BotTypes.h"

#include "engine/bt/TaskRegistry.h"
#include "engine/content/ComponentRegistry.h"
#include "game/bots/AbilityTargetSelector.h"
#include "game/bots/AvoidCollisionSelector.h"
#include "game/bots/BotInput.h"
#include "game/bots/EnemySelector.h"
#include "game/bots/HealthTargetSelector.h"
#include "game/bots/IsAbilityExistSelector.h"
#include "game/bots/IsAggressiveSelector.h"
#include "game/bots/IsConcreteAbilitySelector.h"
#include "game/bots/IsEnemyExactPlace.h"
#include "game/bots/IsHealthLessSelector.h"
#include "game/bots/IsSpeedLessSelector.h"
#include "game/bots/MoveToPosition.h"
#include "game/bots/NearPointSelector.h"
#include "game/bots/RandomPointSelector.h"
#include "game/bots/UseAbilityAction.h"
#include "game/bots/ZombieTargetSelector.h"

namespace Game {

void RegisterBotTypes(Engine::ComponentRegistry& registry) { registry.RegisterComponent<BotInput>(); }

// A new bot task needs its include above and a line here. The template calls need the complete
// class, so a forward declaration is not enough.
void RegisterBotTasks(Engine::TaskRegistry& registry) {
    // This string names the variable's type. It has the same spelling as BotInput::LEVEL_VARIABLE,
    // which names the variable that BotInput sets on the tree, but the two are separate constants.
    registry.RegisterVariable<BotInput::SharedLevelInfo>("LevelInfo");
    registry.RegisterTask<MoveToPosition>();
    registry.RegisterTask<UseAbilityAction>();
    registry.RegisterTask<EnemySelector>();
    registry.RegisterTask<NearPointSelector>();
    registry.RegisterTask<RandomPointSelector>();
    registry.RegisterTask<HealthTargetSelector>();
    registry.RegisterTask<AbilityTargetSelector>();
    registry.RegisterTask<AvoidCollisionSelector>();
    registry.RegisterTask<ZombieTargetSelector>();
    registry.RegisterTask<IsEnemyExactPlace>();
    registry.RegisterTask<IsHealthLessSelector>();
    registry.RegisterTask<IsSpeedLessSelector>();
    registry.RegisterTask<IsAggressiveSelector>();
    registry.RegisterTask<IsAbilityExistSelector>();
    registry.RegisterTask<IsConcreteAbilitySelector>();
}

}  // namespace Game
