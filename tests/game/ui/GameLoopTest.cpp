// One whole loop of the real game, headless: the player taps START in the
// menu, plays, gives up with EXIT, reads the death screen, and taps MENU.
#include "engine/log/LogCapture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/NavigationGraphController.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIView.h"
#include "engine/ui/UiSystem.h"
#include "game/app/GameApp.h"
#include "game/flow/EventUIDispatcher.h"
#include "game/flow/GameController.h"
#include "game/ui/MatchReport.h"
#include "tests/common/HeadlessGameTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

class GameLoop : public WyTest::HeadlessGameTest {
protected:
    std::vector<std::string> UiEvents() const {
        std::vector<std::string> out;
        for (const Json& j : Of(Trace(), "ui")) out.push_back(j.value("name", ""));
        return out;
    }
};

std::string TextOf(Engine::UiSystem& ui, std::string_view path) {
    Engine::Entity* e = ui.FindElement(path);
    auto* label = e ? e->GetComponent<Engine::Label>() : nullptr;
    return label ? label->PlainText() : "<none>";
}

// The START control's middle on the 960 × 540 frame (the menu is laid out
// from 1920 × 1080, so every length is halved), once the first launch's
// privacy notice is accepted.
constexpr const char* LOOP = R"({"seed": 5, "end_at": 7, "steps": [
    {"at": 1.0, "click": "PrivacyAcceptButton"},
    {"at": 1.5, "press": "pointer", "x": 315, "y": 375}, {"at": 1.55, "release": "pointer"},
    {"at": 5.0, "send": "Exit"}]})";

TEST_F(GameLoop, StartPlayExitDeathScreenAndBackToTheMenu) {
    Engine::LogCapture log(false);
    Game::GameApp app(Options(LOOP));
    ASSERT_EQ(app.Run(), 0);
    Engine::Scene* scene = app.GetScene();
    ASSERT_NE(scene, nullptr);
    auto* graph = Engine::NavigationGraphController::Of(*scene);
    auto* ui = Engine::UiSystem::Of(*scene);
    ASSERT_TRUE(graph && ui);

    // The tap on START started a match; EXIT crushed the car; the death screen is up.
    std::vector<std::string> events = UiEvents();
    auto at = [&](const std::string& e) { return std::find(events.begin(), events.end(), e) - events.begin(); };
    ASSERT_LT(at("start-clicked"), static_cast<long>(events.size()));
    ASSERT_LT(at("died"), static_cast<long>(events.size()));
    EXPECT_LT(at("start-clicked"), at("Exit"));
    EXPECT_LT(at("Exit"), at("died"));
    EXPECT_EQ(graph->ActiveNode(), "Death");
    EXPECT_TRUE(ui->FindElement("DeathView")->GetComponent<Engine::UIView>()->IsShownOrShowing());
    EXPECT_EQ(TextOf(*ui, "DeathView/Panel/Title"), "GAVE UP");
    EXPECT_EQ(TextOf(*ui, "DeathView/Panel/Cause"), "You left the match");
    auto* report = scene->GetContainer().Resolve<Game::MatchReport>();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(TextOf(*ui, "DeathView/Panel/Kills/Value"), std::to_string(report->Kills() + report->Assists()));
    auto* game = scene->GetContainer().Resolve<Game::GameController>();
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->IsGameStarted());

    // MENU ends the match as the back key does and sends "ToMenu": the level goes, the menu comes back.
    bool movedToMenu = false;
    auto sub = game->MovedToMenu.Subscribe([&] { movedToMenu = true; });
    EXPECT_TRUE(ui->Click("ContinueButton"));
    EXPECT_EQ(graph->ActiveNode(), "Menu");
    EXPECT_TRUE(movedToMenu);
    EXPECT_TRUE(ui->FindElement("MenuView")->GetComponent<Engine::UIView>()->IsShownOrShowing());
    scene->Advance(0.5f);
    EXPECT_EQ(TextOf(*ui, "MenuView/Panel/Level"), "Level 2");  // the next level after one played
    EXPECT_TRUE(movedToMenu);
}

}  // namespace
