#pragma once
// A headless scene with the economy's services over a content folder of its
// own: the match's events objects, an in-memory store, a "Garage" catalogue of car skins written as
// content, the game controller and kills handler, the currencies, the
// fillbox with its extractor, receiver and kill feed, tweens and a pool.
#include "engine/content/ContentLibrary.h"
#include "engine/pool/ObjectPool.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiTypes.h"
#include "game/app/MatchServices.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/EconomyTypes.h"
#include "game/economy/Fillbox.h"
#include "game/economy/FillboxHandler.h"
#include "game/economy/RewardExtractor.h"
#include "game/economy/RewardReceiverHandler.h"
#include "game/flow/EventUIDispatcher.h"
#include "game/flow/FlowTypes.h"
#include "game/flow/GameController.h"
#include "game/score/KillsHandler.h"
#include "game/zombies/ZombieEvents.h"
#include "game/skins/SkinTypes.h"
#include "libs/currency/CurrencyManager.h"
#include "libs/skinsystem/SkinSystem.h"
#include "tests/common/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace EconomyTest {

/// A content folder of its own for one test.
class TempContent : public WyTest::TestFolder {
public:
    TempContent() : TestFolder("wy-economy") {
        std::filesystem::create_directories(root / "skins");
        Write("currencies/soft.json", R"({"asset": "Currency", "_type": "Soft",
            "_decorators": [{"asset": "IntegerCurrencyDecorator"}, {"asset": "ClampCurrencyDecorator", "_upLimit": 1000000}]})");
    }
    /// A car skin of the catalogue (files load in name order: `file` sets the catalogue order).
    void Skin(const std::string& file, const std::string& id, int numId, const std::string& group, bool owned) const {
        Write("skins/" + file, R"({"asset": "CarSkin", "_id": ")" + id + R"(", "_numId": )" + std::to_string(numId) +
                                   R"(, "_groups": [")" + group + R"("], "_isAvailable": )" + (owned ? "true" : "false") + "}");
    }
    const std::filesystem::path root = Path();
};

class EconomyWorld {
public:
    Engine::ComponentRegistry registry;
    std::unique_ptr<Engine::ContentLibrary> library;
    Engine::PrefsStore* prefs;
    Engine::Scene scene;
    Engine::TweenSystem tweens{scene};
    Engine::ObjectPool pool{scene};
    Game::GameController* game = nullptr;
    Game::KillsHandler* kills = nullptr;
    Velmor::SkinSystem::SkinSystem* garage = nullptr;
    Velmor::Currency::CurrencyManager* currencies = nullptr;
    Game::EconomyManager* economy = nullptr;
    Game::RewardExtractor* extractor = nullptr;
    Game::Fillbox* fillbox = nullptr;
    Game::RewardReceiverHandler* receiver = nullptr;
    Game::ZombieEvents* zombieEvents = nullptr;

    /// `goals`: the fillbox's goal table as (LowerBorder, Target) pairs; `rule`: a reward rule's content path;
    /// `more`: further services on the same entity, bound and injected with the rest.
    EconomyWorld(const TempContent& content, Engine::PrefsStore& store,
                 std::vector<Game::Fillbox::FillboxInfo> goals = {{0, 3}}, const std::string& rule = "",
                 const std::function<void(Engine::Entity&)>& more = {})
        : prefs(&store) {
        Engine::RegisterUiTypes(registry);
        Game::RegisterFlowTypes(registry);
        Game::RegisterSkinTypes(registry);
        Game::RegisterEconomyTypes(registry);
        library = std::make_unique<Engine::ContentLibrary>(content.root, registry);
        scene.SetContent(library.get());
        Engine::Container& c = scene.GetContainer();
        c.Bind(store);
        c.Bind(pool);
        Engine::ContentErrors errors;
        Game::MatchServiceKinds kinds;
        kinds.levels = kinds.cars = false;
        Game::MatchServices match = Game::MatchServices::Create(
            scene, c,
            [&](Engine::Entity& e) {
                e.GetComponent<Velmor::SkinSystem::SkinSystem>()->SetResourcesPath("skins");
                currencies = &e.AddComponent<Velmor::Currency::CurrencyManager>();
                currencies->SetCurrencies(
                    {Engine::AssetRef(library->LoadAsset<Velmor::Currency::Currency>("currencies/soft.json", errors))});
                economy = &e.AddComponent<Game::EconomyManager>();
                extractor = &e.AddComponent<Game::RewardExtractor>();
                fillbox = &e.AddComponent<Game::Fillbox>();
                fillbox->SetGoalTable(std::move(goals));
                if (!rule.empty()) fillbox->SetRewardRule(library->LoadAsset<Game::RewardRule>(rule, errors));
                receiver = &e.AddComponent<Game::RewardReceiverHandler>();
                c.Bind(e.AddComponent<Game::FillboxHandler>());
                if (more) more(e);
            },
            kinds);
        game = match.game;
        kills = match.kills;
        garage = match.garage;
        zombieEvents = c.Resolve<Game::ZombieEvents>();
        EXPECT_TRUE(errors.Empty()) << errors.ToString();
        match.holder->SetActive(true);
        scene.Advance(1.0f / 60.0f);  // Start
    }

    Velmor::Currency::Currency& Soft() const { return *currencies->GetCurrency("Soft"); }
    bool Owns(const std::string& id) const { return garage->FindById(id) && garage->FindById(id)->IsAvailable(); }
};

}  // namespace EconomyTest
