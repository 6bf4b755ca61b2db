// The one builder of a match: every service bound before any is injected,
// one level system a match, nothing shared between two matches of a process.
#include "game/app/MatchServices.h"

#include "engine/log/LogCapture.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Scene.h"
#include "game/cars/CarEvents.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelSystem.h"
#include "game/items/ItemEvents.h"
#include "game/match/CarsHolder.h"
#include "game/score/KillsHandler.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds one match in a scene of its own, with in-memory prefs. Members are destroyed in reverse
// order, so prefs, declared first, outlives the scene whose container is bound to it.
struct Match {
    std::unique_ptr<Engine::PrefsStore> prefs = Engine::PrefsStore::OpenInMemory();
    Engine::Scene scene;
    Game::MatchServices wired;
    explicit Match(int levelSystems = 0) {
        scene.GetContainer().Bind(*prefs);
        // The callback puts the requested number of level systems on the services entity while
        // Create is running; with the default of 0 it adds none.
        wired = Game::MatchServices::Create(scene, scene.GetContainer(), [&](Engine::Entity& services) {
            for (int i = 0; i < levelSystems; ++i) services.AddComponent<Game::LevelSystem>();
        });
        // The holder is switched on only once Create has returned and wired is filled in.
        wired.holder->SetActive(true);
    }
};

}  // namespace

TEST(MatchServices, EachServiceIsBoundBeforeAnyIsInjectedAndTwoMatchesShareNothing) {
    // Capturing starts before the matches are built, because the warning looked for would be
    // logged during their construction.
    Engine::LogCapture log;
    Match a, b;
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Warning, "is bound after it was resolved"));
    for (Match* m : {&a, &b}) {
        auto& di = m->scene.GetContainer();
        EXPECT_EQ(di.Resolve<Game::GameController>(), m->wired.game);
        EXPECT_EQ(di.Resolve<Game::CarsHolder>(), m->wired.cars);
        EXPECT_EQ(di.Resolve<Game::KillsHandler>(), m->wired.kills);
    }
    auto& da = a.scene.GetContainer();
    auto& db = b.scene.GetContainer();
    EXPECT_NE(da.Resolve<Game::CarEvents>(), db.Resolve<Game::CarEvents>());
    EXPECT_NE(da.Resolve<Game::ItemEvents>(), db.Resolve<Game::ItemEvents>());
}

TEST(MatchServices, ASecondLevelSystemIsRejectedAndTheFirstPlays) {
    Engine::LogCapture log;
    Match m(2);
    auto systems = m.wired.holder->GetComponents<Game::LevelSystem>();
    // Two were added and one must remain. The assert also stops the test before front() could be
    // called on an empty list.
    ASSERT_EQ(systems.size(), 1u);
    EXPECT_EQ(m.scene.GetContainer().Resolve<Game::LevelSystem>(), systems.front());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                             "[Game::LevelSystem] Instance already exist. This one will be destroyed (entity 'Services')"));
}
