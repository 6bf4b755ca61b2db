#include "game/app/MainSceneInstaller.h"

#include "engine/di/Container.h"
#include "engine/scene/Entity.h"
#include "game/app/MatchServices.h"
#include "game/match/CarsHolder.h"
#include "game/flow/EventUIDispatcher.h"
#include "game/flow/GameController.h"
#include "game/score/GameTimer.h"
#include "game/flow/InterstitialController.h"
#include "game/flow/ProgressHandler.h"
#include "game/flow/LevelController.h"
#include "game/flow/LevelSystem.h"
#include "game/score/KillsHandler.h"
#include "game/services/Advertisement.h"
#include "game/services/StandInAdNetwork.h"
#include "game/services/VibrationManager.h"
#include "libs/skinsystem/SkinSystem.h"

namespace Game {
namespace {

template <class T, class As = T>
void BindOne(Engine::Entity& root, Engine::Container& c, std::string_view id = "") {
    auto found = root.GetComponentsInChildren<T>(true);
    if (found.empty()) return;
    if (id.empty()) c.Bind<As>(*found.front());
    else c.Bind<As>(id, *found.front());
}

}  // namespace

void MainSceneInstaller::Install(Engine::Container& c) {
    Engine::Entity& root = GetEntity();
    MatchServices::BindEvents(c);
    BindOne<GameController>(root, c);
    BindOne<EventUIDispatcher>(root, c);
    BindOne<LevelSystem>(root, c);
    BindOne<LevelController>(root, c);
    BindOne<KillsHandler>(root, c);
    BindOne<CarsHolder>(root, c);
    BindOne<ProgressHandler>(root, c);
    BindOne<GameTimer>(root, c);
    BindOne<Velmor::SkinSystem::SkinSystem>(root, c, GARAGE_ID);
    BindOne<Advertisement>(root, c);
    BindOne<StandInAdNetwork, AdNetworkSdk>(root, c);
    BindOne<InterstitialController>(root, c);
    BindOne<VibrationManager>(root, c);
}

}  // namespace Game
