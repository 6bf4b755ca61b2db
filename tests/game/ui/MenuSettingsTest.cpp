// The menu's settings, rating prompt and privacy notice in the real game UI,
// driven by clicks on their named buttons, with the store, the vibration
// switch, the audio middleware and a link service that records what it is
// asked to open. A second build on the same store is the next launch.
#include "engine/audio/AudioMiddleware.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/Links.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIView.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "game/app/GameTypes.h"
#include "game/app/MatchServices.h"
#include "game/flow/LevelSystem.h"
#include "game/services/VibrationManager.h"
#include "game/ui/UIMenuView.h"
#include "game/ui/UIRateUs.h"
#include "game/ui/UISettingToggle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Builds the real game UI from its template in a bare scene and clicks through it by button name.
// A Launch binds its services to the scene's container and creates the match services before it
// instantiates the UI, which needs them there to resolve. The prefs store belongs to the test and
// is only borrowed, so a second Launch on it finds what the first one saved. Links the UI opens
// end up in a list that the tests compare, and every click is followed by half a second of scene
// time.
class RecordingLinks : public Engine::Links {
public:
    std::vector<std::string> opened;

protected:
    bool OpenChecked(const std::string& url) override {
        opened.push_back(url);
        // Reports success, so the caller goes on as if the page had opened.
        return true;
    }
};

/// One launch of the game's UI on a store that outlives it.
class Launch {
public:
    Launch(Engine::PrefsStore& prefs, int levelNum, std::string platform = "Linux")
        : device(std::move(platform), "com.wreckyard.game", "1.4.2") {
        Game::RegisterGameTypes(registry);
        content = std::make_unique<Engine::ContentLibrary>(WY_SOURCE_DIR "/content", registry);
        // The UI's content kinds are registered before the template that uses them is loaded.
        Engine::RegisterUiContentKinds(*content);
        scene.SetContent(content.get());
        ui = std::make_unique<Engine::UiSystem>(scene);
        ui->SetScreenSize({960, 540});
        // Written before the UI exists, and it replaces any level number an earlier launch left in
        // the same store.
        prefs.SetInt("saved_level_num", levelNum);
        auto& di = scene.GetContainer();
        di.Bind(prefs);
        sound->Attach(scene);
        di.Bind(device);
        di.Bind<Engine::Links>(links);
        // The menu's match services, bound before anything resolves them, as the main scene binds its own.
        Game::MatchServiceKinds none{false, false, false, false, false, false};
        // All the optional kinds are switched off; the callback adds the two services these tests
        // use. The pointers kept from it belong to the scene and must not be used after its
        // shutdown.
        Game::MatchServices match = Game::MatchServices::Create(
            scene, di,
            [this](Engine::Entity& services) {
                levels = &services.AddComponent<Game::LevelSystem>();
                vibration = &services.AddComponent<Game::VibrationManager>();
            },
            none);
        match.holder->SetActive(true);
        Engine::ContentErrors errors;
        auto tpl = content->LoadTemplate("ui/game/game_ui.json", errors);
        if (tpl) root = content->Instantiate(*tpl, scene, nullptr, errors);
        // A constructor cannot use ASSERT, which returns from the function, so a failed load is
        // recorded here and construction goes on.
        EXPECT_TRUE(root && errors.Empty()) << errors.ToString();
        scene.Advance(0.5f);
    }
    ~Launch() {
        // The log is read at the end, so a late binding at any moment of the launch fails the test
        // that caused it.
        EXPECT_FALSE(log.Contains(Engine::LogLevel::Warning, "is bound after")) << "a service bound too late";
        // The scene shuts down while the UI system and the sound are still there, and only then
        // are they taken away.
        scene.Shutdown();
        ui.reset();
        sound->Detach(scene);
    }
    Engine::AudioMiddleware& Audio() { return sound->Middleware(); }
    void Click(const std::string& name) {
        for (Engine::Button* b : scene.FindComponents<Engine::Button>(false))
            if (b->GetEntity().Name() == name) {
                EXPECT_TRUE(b->Click()) << name;
                scene.Advance(0.5f);
                // Stops at the first button of that name. The click has already changed the scene,
                // so the list is not walked any further.
                return;
            }
        // Records a failure without stopping the test, so the clicks after it still run.
        ADD_FAILURE() << "no active button " << name;
    }
    bool Active(const std::string& path) const {
        Engine::Entity* e = root->FindChild(path);
        // A path that is not found counts as inactive, the same as a hidden element.
        return e && e->ActiveInHierarchy();
    }
    bool SwitchShowsOn(const char* name) const {
        auto* e = root->FindChild(std::string("Settings/SettingsView/Panel/") + name);
        return e && e->GetComponent<Game::UISettingToggle>()->IsOnShown();
    }
    Engine::Slider& Stars() const { return *root->FindChild("RateUs/RateUsView/Panel/Stars")->GetComponent<Engine::Slider>(); }

    // Declared first, so it is capturing before the other members are built and is the last to go.
    Engine::LogCapture log;
    Engine::ComponentRegistry registry;
    std::unique_ptr<Engine::ContentLibrary> content;
    std::unique_ptr<Engine::AudioSystem> sound = Engine::AudioSystem::CreateForHeadless();
    Engine::DeviceInfo device;
    RecordingLinks links;
    Engine::Scene scene;
    std::unique_ptr<Engine::UiSystem> ui;
    Game::LevelSystem* levels = nullptr;
    Game::VibrationManager* vibration = nullptr;
    Engine::Entity* root = nullptr;
};

TEST(MenuSettings, SwitchesClickedOffStayOffAtTheNextLaunch) {
    auto prefs = Engine::PrefsStore::OpenInMemory();
    {
        // The inner block ends the first launch completely before the next one opens on the same
        // store.
        Launch first(*prefs, 0);
        first.Click("PrivacyAcceptButton");
        first.Click("SettingsButton");
        EXPECT_TRUE(first.SwitchShowsOn("SoundToggle"));
        EXPECT_TRUE(first.SwitchShowsOn("VibrationToggle"));
        first.Click("SoundToggle");
        first.Click("VibrationToggle");
        EXPECT_FALSE(first.SwitchShowsOn("SoundToggle"));
        EXPECT_EQ(first.Audio().MasterVolume(), 0.0f);
        EXPECT_FALSE(first.vibration->IsOn());
    }
    Launch next(*prefs, 0);
    // Checked before any click, so the saved switch has to take effect during the launch itself
    // and not when the settings open.
    EXPECT_EQ(next.Audio().MasterVolume(), 0.0f) << "sound off from the panel's start, before it is opened";
    EXPECT_FALSE(next.vibration->IsOn());
    EXPECT_FALSE(next.Active("PrivacyView")) << "accepted once, gone for good";
    next.Click("SettingsButton");
    EXPECT_FALSE(next.SwitchShowsOn("SoundToggle"));
    EXPECT_FALSE(next.SwitchShowsOn("VibrationToggle"));
    EXPECT_EQ(next.root->FindChild("Settings/SettingsView/Panel/Version")->GetComponent<Engine::Label>()->Text(), "v1.4.2");
}

TEST(MenuSettings, GarageButtonFromTheSecondLevelOn) {
    auto prefs = Engine::PrefsStore::OpenInMemory();
    Launch launch(*prefs, 0);
    EXPECT_FALSE(launch.Active("MenuView/Panel/GarageButton"));
    // The button is checked right after the level number goes from 0 to 1, with no scene time
    // between, so it must react to the change itself.
    launch.levels->IncreaseLevelNum();
    EXPECT_TRUE(launch.Active("MenuView/Panel/GarageButton"));
}

// One rating and what must follow from it: the stars after snapping, the links opened, and whether
// the Rate Us button is gone at the next launch.
struct RatingCase {
    const char* name;
    float rating;
    float snapped;
    std::string platform;
    std::vector<std::string> opened;
    bool positive;
};

class Rating : public ::testing::TestWithParam<RatingCase> {};

TEST_P(Rating, SnapsToWholeStarsAndOnlyGoodRatingsGoToTheStore) {
    const RatingCase& c = GetParam();
    auto prefs = Engine::PrefsStore::OpenInMemory();
    {
        // Level 30 is high enough for the prompt to appear by itself, so the TryShow further down
        // can be refused only because a rating was given.
        Launch launch(*prefs, 30, c.platform);
        launch.Click("PrivacyAcceptButton");
        launch.Click("SettingsButton");
        launch.Click("RateUsButton");
        launch.Stars().SetValue(c.rating);
        // Stars round up, not to the nearest: 3.2 becomes 4 and 2.5 becomes 3.
        EXPECT_EQ(launch.Stars().Value(), c.snapped);
        launch.Click("RateSubmitButton");
        EXPECT_EQ(launch.links.opened, c.opened);
        EXPECT_FALSE(launch.root->FindChild("RateUs/RateUsView")->GetComponent<Engine::UIView>()->IsShownOrShowing());
        // The warning is expected only for four stars or more with no page opened, which is the
        // five-star case on a platform without a store. A poor rating must not even try.
        EXPECT_EQ(launch.log.Contains(Engine::LogLevel::Warning, "Unable to open URL, invalid OS"),
                  c.snapped >= 4 && c.opened.empty());
        auto* rateUs = launch.root->FindChild("RateUs")->GetComponent<Game::UIRateUs>();
        rateUs->TryShow();
        EXPECT_FALSE(rateUs->IsShown()) << "rated once: the prompt never returns";
    }
    Launch next(*prefs, 31, c.platform);
    next.Click("SettingsButton");
    // The button goes only if a store page was opened. Five stars on a platform without a store
    // leave it in place, as three stars do.
    EXPECT_EQ(next.Active("Settings/SettingsView/Panel/RateUsButton"), !c.positive);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Rating,
    ::testing::Values(
        RatingCase{"GoodRatingOpensTheStorePage", 3.2f, 4, "Linux",
                   {"https://play.google.com/store/apps/details?id=com.wreckyard.game"}, true},
        RatingCase{"PoorRatingOnlyCloses", 2.5f, 3, "Linux", {}, false},
        RatingCase{"NoStoreOnThisPlatform", 4.6f, 5, "Haiku", {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MenuSettings, ClosingThePromptHidesRateUsNextLaunchButThePromptReturns) {
    auto prefs = Engine::PrefsStore::OpenInMemory();
    {
        // One below the threshold, so a single level more shows that 30 itself is enough.
        Launch launch(*prefs, 29);
        auto* rateUs = launch.root->FindChild("RateUs")->GetComponent<Game::UIRateUs>();
        rateUs->TryShow();
        EXPECT_FALSE(rateUs->IsShown()) << "below level 30";
        launch.levels->IncreaseLevelNum();
        rateUs->TryShow();
        launch.scene.Advance(0.5f);
        launch.Click("RateCloseButton");
        // Closing is not rating: the prompt may come back within the same launch, while the button
        // in the settings is gone from the next one.
        rateUs->TryShow();
        EXPECT_TRUE(rateUs->IsShown());
        EXPECT_TRUE(launch.links.opened.empty());
    }
    Launch next(*prefs, 31);
    next.Click("PrivacyAcceptButton");
    next.Click("SettingsButton");
    EXPECT_FALSE(next.Active("Settings/SettingsView/Panel/RateUsButton"));
}

TEST(MenuSettings, PrivacyLinksOpenTheGamesOwnPages) {
    auto prefs = Engine::PrefsStore::OpenInMemory();
    Launch launch(*prefs, 0);
    ASSERT_TRUE(launch.Active("PrivacyView"));
    launch.Click("PrivacyPolicyButton");
    launch.Click("TermsButton");
    // The expected links are built from the absolute path of the content folder, so the test does
    // not depend on where it is started.
    const std::string pages = Engine::Links::FileUrl(std::filesystem::absolute(WY_SOURCE_DIR "/content/legal"));
    EXPECT_EQ(launch.links.opened, (std::vector<std::string>{pages + "/privacy.html", pages + "/terms.html"}));
}

TEST(MenuSettings, TheRatingPromptsTitleFitsBesideItsCloseButton) {
    auto prefs = Engine::PrefsStore::OpenInMemory();
    Launch launch(*prefs, 0);
    // Show opens the prompt directly, since TryShow would refuse at level 0.
    launch.root->FindChild("RateUs")->GetComponent<Game::UIRateUs>()->Show();
    launch.scene.Advance(0.5f);
    for (Engine::Vec2 screen : {Engine::Vec2{960, 540}, Engine::Vec2{540, 1170}}) {
        launch.ui->SetScreenSize(screen);
        // The rectangles are laid out again for each screen before they are read; otherwise the
        // second pass would measure the first screen.
        launch.ui->Layout();
        auto* title = launch.root->FindChild("RateUs/RateUsView/Panel/Title")->GetComponent<Engine::RectTransform>();
        auto* close = launch.root->FindChild("RateUs/RateUsView/Panel/RateCloseButton")->GetComponent<Engine::RectTransform>();
        const Engine::UiRect a = title->ScreenBounds(), b = close->ScreenBounds();
        // Strict comparisons let the two touch: a title ending at x 300 and a button starting at
        // 300 do not overlap.
        const bool overlap = a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
        EXPECT_FALSE(overlap) << "the close button covers the title at " << screen.x << "x" << screen.y;
        // The rectangles can be apart while the text still runs out of its own, so the text's
        // preferred width is checked as well.
        EXPECT_LE(title->GetEntity().GetComponent<Engine::Label>()->PreferredSize().x, title->Rect().width)
            << "the title fits its own rectangle";
    }
}

}  // namespace
