#pragma once
// A headless main scene for match-flow tests: a content folder of level
// templates in a temporary directory, an in-memory store, and the services
// (game controller, UI channel, level system and controller, kills handler)
// bound in the scene's container. Analytics events are collected.
#include "engine/content/ContentLibrary.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Scene.h"
#include "game/app/MatchServices.h"
#include "game/flow/EventUIDispatcher.h"
#include "game/flow/FlowTypes.h"
#include "game/flow/GameController.h"
#include "game/flow/ProgressHandler.h"
#include "game/flow/Level.h"
#include "game/flow/LevelController.h"
#include "game/flow/LevelSystem.h"
#include "game/score/KillsHandler.h"
#include "game/services/Analytic.h"
#include "tests/common/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace FlowTest {

struct SentEvent {
    std::string name;
    Game::AnalyticsParams params;
    std::string Str(const char* key) const { return std::get<std::string>(*params.Find(key)); }
    int Int(const char* key) const { return std::get<int>(*params.Find(key)); }
};

/// A content folder of its own for one test.
class TempContent : public WyTest::TestFolder {
public:
    TempContent() : TestFolder("wy-flow") { std::filesystem::create_directories(root / "levels"); }
    /// A level template with the given number of car spawn points.
    void WriteLevel(const std::string& path, int carPoints, int bots = 1) const {
        std::string points;
        for (int i = 0; i < carPoints; ++i)
            points += std::string(i ? "," : "") + R"({"name": "P)" + std::to_string(i) + R"(", "position": [)" +
                      std::to_string(i) + ", 0, 0]}";
        Write(path, R"({"name": "Arena", "components": [{"type": "LevelInfo", "_botsAmount": )" + std::to_string(bots) +
                        R"(}], "children": [{"name": "CarSpawnPoints", "children": [)" + points +
                        R"(]}, {"name": "HealthSpawnPoints"}, {"name": "ItemSpawnPoints"}]})");
    }
    const std::filesystem::path root = Path();
};

class FlowWorld {
public:
    // Declared before the scene so that they outlive it (and any background load it holds).
    Engine::ComponentRegistry registry;
    std::unique_ptr<Engine::ContentLibrary> library;
    std::unique_ptr<Engine::PrefsStore> ownPrefs;
    Game::Analytic analytic;  // no back-ends: the events are collected
    Engine::Scene scene;
    Engine::PrefsStore* prefs = nullptr;
    Game::GameController* game = nullptr;
    Game::EventUIDispatcher* ui = nullptr;
    Game::LevelSystem* levels = nullptr;
    Game::LevelController* loader = nullptr;
    Game::KillsHandler* kills = nullptr;
    Game::ProgressHandler* progress = nullptr;
    std::vector<SentEvent> sent;

    /// `levelPaths` are template paths; each becomes a Level.
    FlowWorld(const TempContent& content, const std::vector<std::string>& levelPaths, Engine::PrefsStore* store = nullptr,
              const std::function<void(FlowWorld&)>& beforeStart = {}) {
        // Loads arrive the frame after they were asked for, whatever the worker's speed.
        Game::AsyncTemplateLoad::SetFixedArrival(true);
        Game::RegisterFlowTypes(registry);
        library = std::make_unique<Engine::ContentLibrary>(content.root, registry);
        scene.SetContent(library.get());
        if (!store) {
            ownPrefs = Engine::PrefsStore::OpenInMemory();
            store = ownPrefs.get();
        }
        prefs = store;
        _sentSub = analytic.Sent.Subscribe(
            [this](const std::string& n, const Game::AnalyticsParams& p) { sent.push_back({n, p}); });
        auto& di = scene.GetContainer();
        di.Bind(*prefs);
        di.Bind(analytic);
        const auto wired = Game::MatchServices::Create(
            scene, di,
            [this](Engine::Entity& services) {
                levels = &services.AddComponent<Game::LevelSystem>();
                progress = &services.AddComponent<Game::ProgressHandler>();
            },
            {.garage = false, .cars = false});
        game = wired.game;
        ui = wired.ui;
        loader = wired.levels;
        kills = wired.kills;
        std::vector<std::shared_ptr<Game::Level>> list;
        for (const auto& p : levelPaths) list.push_back(MakeLevel(p));
        levels->SetLevels(list);
        if (beforeStart) beforeStart(*this);
        wired.holder->SetActive(true);
    }
    std::shared_ptr<Game::Level> MakeLevel(const std::string& path) {
        return Game::Level::Make(path, Engine::TemplateRef(path, library.get()));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Tick(1.0f / 60.0f);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& e : sent) out.push_back(e.name);
        return out;
    }

private:
    Engine::Subscription _sentSub;
};

}  // namespace FlowTest
