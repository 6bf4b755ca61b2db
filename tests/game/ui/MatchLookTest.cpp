// What a player sees of a match in the real game, headless, sideways and
// upright on a phone with its notch: every enemy arrow shown stays clear of
// the HUD's panels and draws above them; the start countdown leaves the
// player's car in sight.
#include "engine/log/LogCapture.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UiSystem.h"
#include "game/app/GameApp.h"
#include "engine/render/Camera.h"
#include "game/cars/Car.h"
#include "game/cars/EnemyArrowTip.h"
#include "game/match/CarsHolder.h"
#include "tests/common/HeadlessGameTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Plays whole matches headless from a scripted run, then inspects the scene that is left when
// Run() returns. Both tests loop over the same three screen sizes and build a fresh GameApp for
// each. After the run they call Layout() before reading rectangles, and compare arrow or car
// positions with HUD rectangles in screen coordinates. ASSERT guards the objects that later lines
// dereference, while EXPECT lets the remaining panels and sizes still be checked.
class MatchLook : public WyTest::HeadlessGameTest {
protected:
    void SetUp() override {
        // The folder is made first because the store's file is opened inside it.
        std::filesystem::create_directories(dir / "data");
        Engine::PrefsStore::Open(dir / "data" / "prefs.sqlite")->SetInt("privacy_viewed", 1);
    }
};

const Engine::Canvas* RootCanvasOf(const Engine::Entity& e) {
    const Engine::Canvas* found = nullptr;
    // Walks up to the top without stopping at the first hit, so each canvas found replaces the one
    // below it and the outermost wins. The result is null if no canvas is on the path, and the
    // callers here dereference it.
    for (const Engine::Entity* at = &e; at; at = at->Parent())
        if (const auto* c = at->GetComponent<Engine::Canvas>()) found = c;
    return found;
}

TEST_F(MatchLook, EveryArrowShownClearsTheHudAndDrawsAboveIt) {
    Engine::LogCapture log(false);
    struct Phone {
        int width, height;
        const char* safeArea;
    } phones[] = {{960, 540, ""}, {1080, 2340, "132,0,102,0"}, {2340, 1080, "0,132,63,132"}};
    for (const Phone& phone : phones) {
        // The three widths differ, so each run gets a name of its own.
        const std::string name = "run" + std::to_string(phone.width);
        Game::GameOptions o = Options(R"({"seed": 7, "end_at": 16, "steps": [{"at": 0.5, "send": "start-clicked"},
            {"at": 2, "press": 0.85}]})", name);
        o.width = phone.width;
        o.height = phone.height;
        o.safeArea = phone.safeArea;
        Game::GameApp app(o);
        ASSERT_EQ(app.Run(), 0);
        Engine::Scene* scene = app.GetScene();
        ASSERT_NE(scene, nullptr);
        auto* ui = Engine::UiSystem::Of(*scene);
        ASSERT_NE(ui, nullptr);
        ui->Layout();
        Engine::Entity* hud = ui->FindElement("HudView");
        ASSERT_NE(hud, nullptr);
        // The HUD's order is read from its outermost canvas, as the arrows' is below, so the two
        // numbers compare like with like. An equal order fails too.
        const int hudOrder = RootCanvasOf(*hud)->SortOrder();
        int shown = 0;
        for (Game::EnemyArrowTip* arrow : scene->FindComponents<Game::EnemyArrowTip>()) {
            if (!arrow->IsShown()) continue;
            ++shown;
            const Engine::Vec2 at = arrow->ScreenPosition();
            EXPECT_GT(RootCanvasOf(arrow->GetEntity())->SortOrder(), hudOrder) << phone.width << ": the arrows draw above the HUD";
            // Only the HUD's direct children are tested, each by its own rectangle.
            for (Engine::Entity* panel : hud->Children()) {
                auto* rect = panel->GetComponent<Engine::RectTransform>();
                if (!panel->ActiveInHierarchy() || !rect || !panel->GetComponent<Engine::UIImage>()) continue;
                if (auto* fade = panel->GetComponent<Engine::CanvasGroup>(); fade && fade->Alpha() <= 0) continue;  // a pop-up between kills
                const Engine::UiRect r = rect->ScreenBounds();
                // The edges count as inside: a panel at x 100 with width 50 covers 100 to 150, and
                // an arrow at exactly 150 is under it.
                const bool under = at.x >= r.x && at.x <= r.x + r.width && at.y >= r.y && at.y <= r.y + r.height;
                EXPECT_FALSE(under) << phone.width << "x" << phone.height << ": an arrow at (" << at.x << ", " << at.y
                                    << ") under " << panel->Name();
            }
        }
        // Without this, a run that shows no arrow would pass, because the loop would have checked
        // nothing.
        if (*phone.safeArea) EXPECT_GT(shown, 0) << phone.width << ": bots out of view have arrows";
    }
}

TEST_F(MatchLook, TheCountdownLeavesThePlayersCarInSight) {
    Engine::LogCapture log(false);
    for (auto [width, height] : {std::pair{960, 540}, std::pair{1080, 2340}, std::pair{2340, 1080}}) {
        // 1.2 s into the match: "2" is up.
        Game::GameOptions o = Options(R"({"seed": 7, "end_at": 1.7, "steps": [{"at": 0.5, "send": "start-clicked"}]})",
                                      "count" + std::to_string(width));
        o.width = width;
        o.height = height;
        Game::GameApp app(o);
        ASSERT_EQ(app.Run(), 0);
        Engine::Scene* scene = app.GetScene();
        auto* ui = Engine::UiSystem::Of(*scene);
        auto* cars = scene->GetContainer().Resolve<Game::CarsHolder>();
        Engine::Camera* camera = Engine::Camera::Main(*scene);
        ASSERT_TRUE(ui && cars && cars->Player() && camera);
        ui->Layout();
        Engine::Entity* count = ui->FindElement("CountdownView");
        ASSERT_TRUE(count && count->ActiveInHierarchy()) << width;
        const Engine::UiRect r = count->GetComponent<Engine::RectTransform>()->ScreenBounds();
        const Engine::Vec3 car = camera->WorldToScreen(cars->Player()->GetTransform().Position());
        // The car and a margin of a tenth of the screen's short side about it.
        const float margin = 0.1f * static_cast<float>(std::min(width, height));
        // Tests the square around the car against the digits' rectangle, touching edges included.
        // At 960x540 the margin is 54 px, so a car at x 480 spans 426 to 534. Both axes must meet
        // for an overlap.
        const bool over = car.x + margin >= r.x && car.x - margin <= r.x + r.width && car.y + margin >= r.y &&
                          car.y - margin <= r.y + r.height;
        EXPECT_FALSE(over) << width << "x" << height << ": the digits cover the car at (" << car.x << ", " << car.y << ")";
    }
}

}  // namespace
