/*
 * Enters the match flow's components and its Level asset in the registry it is given.
 */
#include "game/flow/FlowTypes.h"

#include "engine/content/ComponentRegistry.h"
#include "game/flow/EventUIDispatcher.h"
#include "game/flow/DummyTimeProgressChecker.h"
#include "game/flow/GameController.h"
#include "game/flow/InterstitialController.h"
#include "game/flow/ProgressHandler.h"
#include "game/flow/Level.h"
#include "game/flow/LevelController.h"
#include "game/flow/LevelInfo.h"
#include "game/flow/LevelSystem.h"
#include "game/flow/LoadingScreenSystem.h"
#include "game/flow/StageGroup.h"

namespace Game {

void RegisterFlowTypes(Engine::ComponentRegistry& r) {
    r.RegisterComponent<GameController>();
    r.RegisterComponent<InterstitialController>();
    r.RegisterComponent<EventUIDispatcher>();
    r.RegisterComponent<LevelSystem>();
    // This call does not go through the registry: it gives GameController to the debug tool, on
    // top of the component line above.
    Velmor::DebugTool::MarkedMembers::Register<GameController>();
    r.RegisterComponent<LevelController>();
    r.RegisterComponent<LevelInfo>();
    r.RegisterComponent<StageGroup>();
    r.RegisterComponent<LoadingScreenSystem>();
    r.RegisterComponent<ProgressHandler>();
    r.RegisterComponent<DummyTimeProgressChecker>();
    // Level derives from Asset, not Component, so it takes the asset call.
    r.RegisterAsset<Level>();
}

}  // namespace Game
