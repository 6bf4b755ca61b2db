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

    /// `goals`: the fillbox's goal table as (LowerBorder, Target) pairs; `rule`: a reward rule's content path.
    EconomyWorld(const TempContent& content, Engine::PrefsStore& store,
                 std::vector<Game::Fillbox::FillboxInfo> goals = {{0, 3}}, const std::string& rule = "") : prefs(&store) {
        Engine::RegisterUiTypes(registry);
        Game::RegisterFlowTypes(registry);
        Game::RegisterSkinTypes(registry);
        Game::RegisterEconomyTypes(registry);
        library = std::make_unique<Engine::ContentLibrary>(content.root, registry);
        scene.SetContent(library.get());
        Engine::Container& c = scene.GetContainer();
        Game::MatchServices::BindEvents(c);
        zombieEvents = c.Resolve<Game::ZombieEvents>();
        c.Bind(store);
        c.Bind(pool);
        auto& e = scene.CreateEntity("Services");
        e.SetActive(false);
        Add<Game::EventUIDispatcher>(e);
        game = &Add<Game::GameController>(e);
        kills = &Add<Game::KillsHandler>(e);
        garage = &e.AddComponent<Velmor::SkinSystem::SkinSystem>();
        garage->SetResourcesPath("skins");
        c.Bind("Garage", *garage);
        currencies = &e.AddComponent<Velmor::Currency::CurrencyManager>();
        Engine::ContentErrors errors;
        currencies->SetCurrencies({Engine::AssetRef(library->LoadAsset<Velmor::Currency::Currency>("currencies/soft.json", errors))});
        c.Bind(*currencies);
        economy = &Add<Game::EconomyManager>(e);
        extractor = &Add<Game::RewardExtractor>(e);
        fillbox = &e.AddComponent<Game::Fillbox>();
        fillbox->SetGoalTable(std::move(goals));
        if (!rule.empty()) fillbox->SetRewardRule(library->LoadAsset<Game::RewardRule>(rule, errors));
        c.Bind(*fillbox);
        receiver = &Add<Game::RewardReceiverHandler>(e);
        Add<Game::FillboxHandler>(e);
        EXPECT_TRUE(errors.Empty()) << errors.ToString();
        e.SetActive(true);
        scene.Advance(1.0f / 60.0f);  // Start
    }

    Velmor::Currency::Currency& Soft() const { return *currencies->GetCurrency("Soft"); }
    bool Owns(const std::string& id) const { return garage->FindById(id) && garage->FindById(id)->IsAvailable(); }

private:
    template <class T>
    T& Add(Engine::Entity& e) {
        T& t = e.AddComponent<T>();
        scene.GetContainer().Bind(t);
        return t;
    }
};

}  // namespace EconomyTest
