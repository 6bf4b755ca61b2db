#include "game/app/MainSceneInstaller.h"

#include "engine/di/Container.h"
#include "engine/scene/Entity.h"
#include "game/match/CarsHolder.h"
#include "game/flow/EventUIDispatcher.h"
#include "game/flow/GameController.h"
#include "game/score/GameTimer.h"
#include "game/flow/ProgressHandler.h"
#include "game/flow/LevelController.h"
#include "game/flow/LevelSystem.h"
#include "game/score/KillsHandler.h"
#include "libs/skinsystem/SkinSystem.h"

namespace Game {
namespace {

template <class T>
void BindOne(Engine::Entity& root, Engine::Container& c, std::string_view id = "") {
    auto found = root.GetComponentsInChildren<T>(true);
    if (found.empty()) return;
    if (id.empty()) c.Bind(*found.front());
    else c.Bind(id, *found.front());
}

}  // namespace

void MainSceneInstaller::Install(Engine::Container& c) {
    Engine::Entity& root = GetEntity();
    BindOne<GameController>(root, c);
    BindOne<EventUIDispatcher>(root, c);
    BindOne<LevelSystem>(root, c);
    BindOne<LevelController>(root, c);
    BindOne<KillsHandler>(root, c);
    BindOne<CarsHolder>(root, c);
    BindOne<ProgressHandler>(root, c);
    BindOne<GameTimer>(root, c);
    BindOne<Velmor::SkinSystem::SkinSystem>(root, c, GARAGE_ID);
    Installed.Invoke(c);
}

}  // namespace Game
