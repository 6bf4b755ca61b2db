/*
 * Builds a small scene in which store and garage tests click, wait and look at the result. SetUp
 * prepares the content, the save store and the UI; Build then writes the coins, instantiates the
 * world from inline JSON and fills the raw pointers, so a test must call it before the Show, Page,
 * Own or Middle helpers. Scene time moves in fixed frames through Advance, which makes waits
 * repeatable.
 */
#pragma once
// The store and the garage as the game builds them, without a match: the real
// screen templates under a canvas, the economy, the ads, the preview stand and
// the "Garage" catalogue of the real car skins, wired by the main scene's
// installer, on an in-memory store and the virtual clock.
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/Template.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/NavigationGraphController.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "game/app/GameTypes.h"
#include "game/skins/SkinPreview.h"
#include "game/store/ContentSnapping.h"
#include "game/store/UIPage.h"
#include "game/store/UIPageSkinRepresent.h"
#include "game/store/UISkinSelector.h"
#include "game/store/UISkinStorePage.h"
#include "libs/currency/CurrencyManager.h"
#include "libs/skinsystem/SkinSystem.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace StoreTest {

class StoreWorld : public ::testing::Test {
protected:
    static constexpr int STAND_LAYER = 10;

    void SetUp() override {
        Engine::Layers::SetName(STAND_LAYER, "Stand");
        Game::RegisterGameTypes(registry);
        content = std::make_unique<Engine::ContentLibrary>(WY_SOURCE_DIR "/content", registry);
        Engine::RegisterUiContentKinds(*content);
        // SetUp runs after the whole fixture is constructed, so this virtual call reaches a
        // derived OpenPrefs and may use the derived class's members.
        prefs = OpenPrefs();
        scene.SetContent(content.get());
        scene.GetContainer().Bind(*prefs);
        ui = std::make_unique<Engine::UiSystem>(scene);
        ui->SetScreenSize({960, 540});
    }
    /// The store the world saves to (in memory unless a test needs a file).
    virtual std::unique_ptr<Engine::PrefsStore> OpenPrefs() { return Engine::PrefsStore::OpenInMemory(); }
    void TearDown() override {
        // The scene is shut down while the UI system, the prefs and the content still exist, as
        // its components may use them on the way out.
        scene.Shutdown();
        ui.reset();
        Engine::Layers::Reset();
    }

    /// Builds the world; `before` may fill the store first (coins, owned skins).
    void Build(int coins = 0) {
        // Written before the world is instantiated, so that the currency finds the amount when it
        // starts.
        prefs->SetFloat("Currency_Soft", static_cast<float>(coins));
        const nlohmann::json world = {
            {"name", "World"},
            {"components", {{{"type", "MainSceneInstaller"}}}},
            {"children",
             {{{"template", "economy/economy.json"}},
              {{"template", "scenes/preview_stand.json"}},
              {{"name", "Garage"},
               {"components", {{{"type", "SkinSystem"}, {"_skinsResourcesPath", "skins"}, {"_skinByDefault", "jeep"}}}}},
              {{"name", "Ads"}, {"components", {{{"type", "Advertisement"}}}}},
              {{"name", "UI"},
               {"components", {{{"type", "Canvas"}, {"_referenceResolution", {1920, 1080}}, {"_matchWidthOrHeight", 0.5}}}},
               {"children", {{{"template", "ui/game/store.json"}}, {{"template", "ui/game/garage.json"}}}}}}}};
        Engine::Template tpl("store-world.json", world);
        Engine::ContentErrors errors;
        root = content->Instantiate(tpl, scene, nullptr, errors);
        // An ASSERT leaves only this function, not the test, so callers wrap Build in
        // ASSERT_NO_FATAL_FAILURE to avoid going on with null pointers.
        ASSERT_NE(root, nullptr) << errors.ToString();
        ASSERT_TRUE(errors.Empty()) << errors.ToString();
        auto& c = scene.GetContainer();
        store = c.Resolve<Game::UISkinStorePage>();
        selector = c.Resolve<Game::UISkinSelector>();
        garage = c.Resolve<Velmor::SkinSystem::SkinSystem>("Garage");
        preview = c.Resolve<Game::SkinPreview>();
        ASSERT_TRUE(store && selector && garage && preview);
        soft = c.Resolve<Velmor::Currency::CurrencyManager>()->GetCurrency("Soft");
        ASSERT_NE(soft, nullptr);
        snapping = root->FindChild("UI/StoreView/Pages")->GetComponent<Game::ContentSnapping>();
        ASSERT_NE(snapping, nullptr);
        Advance(0.1f);
    }
    void Advance(float seconds) {
        // Ticks whole frames of 1/60 s. The small tolerance keeps rounding in the summed time from
        // adding a frame: 0.1 s gives 6 ticks and 0.05 s gives 3.
        for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60) scene.Tick(1.0f / 60);
    }
    void ShowGarageOnly() {
        root->FindChild("UI/StoreView")->SetActive(false);
        Advance(0.05f);
    }
    void ShowStoreOnly() {
        root->FindChild("UI/GarageView")->SetActive(false);
        Advance(0.05f);
    }
    Velmor::SkinSystem::UI::UIPage& Page(int i) {
        auto* page = root->FindChild(i == 0 ? "UI/StoreView/Pages/Content/StreetPage" : "UI/StoreView/Pages/Content/HeavyPage")
                         ->GetComponent<Velmor::SkinSystem::UI::UIPage>();
        // An ASSERT cannot be used in a function that returns a value, so a missing page is
        // reported here and the dereference follows regardless.
        EXPECT_NE(page, nullptr);
        return *page;
    }
    std::vector<std::string> LockedOn(int i) {
        std::vector<std::string> ids;
        for (auto* tile : Page(i).LockedRepresents()) ids.push_back(tile->GetSkin()->Id());
        return ids;
    }
    // The id must be in the catalogue, as the result is not checked. No coins are taken.
    void Own(const std::string& id) { garage->FindById(id)->SetAvailable(true); }
    int OwnedCount() const {
        int n = 0;
        for (const auto& s : garage->GetSkins()) n += s->IsAvailable() ? 1 : 0;
        return n;
    }
    /// The middle of an element on screen.
    Engine::Vec2 Middle(std::string_view path) {
        // Rectangles are brought up to date first; otherwise a view just shown or changed could
        // give an old position and the tap would miss.
        ui->Layout();
        auto* rect = root->FindChild(path)->GetComponent<Engine::RectTransform>();
        return rect->ToScreen(rect->Rect().Center());
    }

    Engine::ComponentRegistry registry;
    std::unique_ptr<Engine::ContentLibrary> content;
    std::unique_ptr<Engine::PrefsStore> prefs;
    // Members are destroyed in reverse order, so the scene goes before the prefs and the content
    // it was given, and the tweens go before the scene they refer to.
    Engine::Scene scene;
    Engine::TweenSystem tweens{scene};
    std::unique_ptr<Engine::UiSystem> ui;
    // These are null until Build fills them, and borrowed from the built world: nothing here
    // deletes them.
    Engine::Entity* root = nullptr;
    Game::UISkinStorePage* store = nullptr;
    Game::UISkinSelector* selector = nullptr;
    Velmor::SkinSystem::SkinSystem* garage = nullptr;
    Game::SkinPreview* preview = nullptr;
    Velmor::Currency::Currency* soft = nullptr;
    Game::ContentSnapping* snapping = nullptr;
};

}  // namespace StoreTest
