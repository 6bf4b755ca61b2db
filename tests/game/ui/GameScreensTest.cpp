// The game's screens on their own: the real templates in a bare scene, driven
// through the navigation graph by clicks, as a player walks one match loop.
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "engine/log/LogCapture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/NavigationGraphController.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIView.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "game/app/GameTypes.h"
#include "game/ui/GameUiTypes.h"
#include "game/ui/MatchReport.h"
#include "game/ui/UIMatchHud.h"
#include "engine/ui/Graphic.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class GameScreens : public ::testing::Test {
protected:
    GameScreens() {
        Game::RegisterGameTypes(registry);  // the screens hold other subsystems' widgets
        content = std::make_unique<Engine::ContentLibrary>(WY_SOURCE_DIR "/content", registry);
        Engine::RegisterUiContentKinds(*content);
        scene = std::make_unique<Engine::Scene>();
        scene->SetContent(content.get());
        ui = std::make_unique<Engine::UiSystem>(*scene);
        ui->SetScreenSize({960, 540});
    }
    ~GameScreens() override {
        scene->Shutdown();
        ui.reset();
    }
    void Build() {
        Engine::ContentErrors errors;
        auto tpl = content->LoadTemplate("ui/game/game_ui.json", errors);
        ASSERT_TRUE(tpl) << errors.ToString();
        root = content->Instantiate(*tpl, *scene, nullptr, errors);
        ASSERT_NE(root, nullptr) << errors.ToString();
        EXPECT_TRUE(errors.Empty()) << errors.ToString();
        graph = Engine::NavigationGraphController::Of(*scene);
        ASSERT_NE(graph, nullptr);
        sub = graph->EventCame().Subscribe([this](const std::string& e) { heard.push_back(e); });
        scene->Advance(0.5f);
        // A first launch: the privacy notice covers the menu until it is accepted.
        Tap("PrivacyView/Panel/PrivacyAcceptButton");
        scene->Advance(0.5f);
    }
    /// The views that are shown or showing, by name.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (const char* name : {"MenuView", "HudView", "DeathView"}) {
            Engine::Entity* e = root->FindChild(name);
            auto* view = e ? e->GetComponent<Engine::UIView>() : nullptr;
            if (view && view->IsShownOrShowing()) out.push_back(name);
        }
        return out;
    }
    std::string Text(std::string_view path) const {
        Engine::Entity* e = root->FindChild(path);
        auto* label = e ? e->GetComponent<Engine::Label>() : nullptr;
        return label ? label->PlainText() : "<no label at " + std::string(path) + ">";
    }
    /// A tap at the middle of an element, through the pointer as a player's finger.
    void Tap(std::string_view path) {
        ui->Layout();
        Engine::Entity* e = root->FindChild(path);
        ASSERT_NE(e, nullptr) << path;
        auto* rect = e->GetComponent<Engine::RectTransform>();
        ASSERT_NE(rect, nullptr) << path;
        ui->Tap(rect->ToScreen(rect->Rect().Center()));
    }

    Engine::ComponentRegistry registry;
    std::unique_ptr<Engine::ContentLibrary> content;
    std::unique_ptr<Engine::Scene> scene;
    std::unique_ptr<Engine::UiSystem> ui;
    Engine::Entity* root = nullptr;
    Engine::NavigationGraphController* graph = nullptr;
    std::vector<std::string> heard;
    Engine::Subscription sub;
};

TEST_F(GameScreens, OneLoopMenuMatchDeathMenuByTaps) {
    Engine::LogCapture log(false);
    ASSERT_NO_FATAL_FAILURE(Build());
    EXPECT_EQ(graph->ActiveNode(), "Menu");
    EXPECT_EQ(Shown(), std::vector<std::string>{"MenuView"});
    EXPECT_EQ(Text("MenuView/Panel/Level"), "Level 1");  // no level system: the first level

    Tap("MenuView/Panel/StartButton");
    scene->Advance(0.5f);
    EXPECT_EQ(graph->ActiveNode(), "Match");
    EXPECT_EQ(Shown(), std::vector<std::string>{"HudView"});
    // No player's car yet: an empty bar and zero counters.
    EXPECT_FLOAT_EQ(root->FindChild("HudView/HealthPanel/Bar")->GetComponent<Engine::ProgressBar>()->Value(), 0.0f);
    EXPECT_EQ(root->FindChild("HudView/HealthPanel/Bar/Fill")->GetComponent<Engine::Graphic>()->Color(),
              Game::UIMatchHud::HealthColor(0));
    EXPECT_EQ(Text("HudView/KillsPanel/Value"), "0");

    // Giving up ("Exit", the pause panel's GIVE UP) only tells the game; the screen changes when the game
    // reports the death.
    graph->SendEvent("Exit");
    EXPECT_EQ(graph->ActiveNode(), "Match");
    graph->SendEvent("died");
    scene->Advance(0.5f);
    EXPECT_EQ(graph->ActiveNode(), "Death");
    EXPECT_EQ(Shown(), std::vector<std::string>{"DeathView"});

    Tap("DeathView/Panel/ContinueButton");
    scene->Advance(0.5f);
    EXPECT_EQ(graph->ActiveNode(), "Menu");
    EXPECT_EQ(Shown(), std::vector<std::string>{"MenuView"});
    EXPECT_EQ(heard, (std::vector<std::string>{"start-clicked", "Exit", "died", "ToMenu"}));
}

TEST_F(GameScreens, HiddenScreensTakeNoTaps) {
    Engine::LogCapture log(false);
    ASSERT_NO_FATAL_FAILURE(Build());
    // In the menu, the match's PAUSE and the death screen's MENU are not there to press.
    EXPECT_FALSE(ui->Click("PauseButton"));
    EXPECT_FALSE(ui->Click("ContinueButton"));
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(graph->ActiveNode(), "Menu");
    // "died" outside a match is not raised by the game, but the graph still copes: menu again on "ToMenu".
    graph->SendEvent("died");
    scene->Advance(0.5f);
    EXPECT_TRUE(ui->Click("ContinueButton"));
    scene->Advance(0.5f);
    EXPECT_EQ(graph->ActiveNode(), "Menu");
}

TEST_F(GameScreens, TheDeathScreenFindsItsReportWithoutARoster) {
    // The report lives on the screens' root: the death screen always finds it, even with no roster.
    Engine::LogCapture log(false);
    ASSERT_NO_FATAL_FAILURE(Build());
    auto* report = root->GetComponent<Game::MatchReport>();
    ASSERT_NE(report, nullptr);
    EXPECT_FALSE(report->HasDeath());
    graph->SendEvent("died");
    scene->Advance(0.5f);
    EXPECT_EQ(Text("DeathView/Panel/Title"), "WRECKED");
    EXPECT_EQ(Text("DeathView/Panel/Kills/Value"), "0");
}

TEST(GameScreensContent, PassTheContentCheckWithTheGamesTypes) {
    Engine::ComponentRegistry registry;
    Game::RegisterGameTypes(registry);
    Engine::ContentLibrary content(WY_SOURCE_DIR "/content", registry);
    Engine::RegisterUiContentKinds(content);
    Engine::ContentErrors errors = content.CheckFolder("ui/game");
    EXPECT_TRUE(errors.Empty()) << errors.ToString();
}

}  // namespace
