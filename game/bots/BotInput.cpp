/*
 * Hands the current level to a bot's behaviour tree and switches the tree on. Awake finds the tree
 * and the car, and both Start and Setup then go through LaunchBehaviour, so the tree can be
 * launched more than once. A Setup that comes before Awake only stores the temper, since there is
 * no tree yet; Start launches it later.
 */
#include "game/bots/BotInput.h"

#include "engine/bt/BehaviourTree.h"
#include "engine/di/Container.h"
#include "game/cars/Car.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelController.h"
#include "game/flow/LevelInfo.h"

namespace Game {

BotInput::SharedLevelInfo::SharedLevelInfo(LevelInfo* level) { SetValue(Engine::Ref<LevelInfo>(level)); }

std::unique_ptr<Engine::SharedVariableBase> BotInput::SharedLevelInfo::Clone() const {
    // The constructor carries over only the level, so the name has to be copied separately.
    auto copy = std::make_unique<SharedLevelInfo>(Value().Get());
    copy->SetName(Name());
    return copy;
}

void BotInput::Inject(Engine::Container& c) {
    _gameController = c.Resolve<GameController>();
    _levelController = c.Resolve<LevelController>();
}

void BotInput::Awake() {
    _tree = GetComponent<Engine::BehaviourTree>();
    _car = GetEntity().GetComponentInParent<Car>();
    if (!_tree) LogError("no BehaviourTree beside the bot input on '" + GetEntity().Name() + "'");
    if (!_car) LogError("no Car above the bot input '" + GetEntity().Name() + "'");
}

void BotInput::Start() { LaunchBehaviour(); }

void BotInput::Setup(bool isAggressive) {
    _isAggressive = isAggressive;
    LaunchBehaviour();
}

void BotInput::LaunchBehaviour() {
    if (!_tree) return;
    LevelInfo* level = _levelController ? _levelController->CurrentLevel() : nullptr;
    // Set before enabling, so that tasks find the level from their first run. Without a level
    // controller the variable holds null and the tree still runs.
    _tree->SetVariable(LEVEL_VARIABLE, SharedLevelInfo(level));
    _tree->EnableBehaviour();
}

}  // namespace Game
