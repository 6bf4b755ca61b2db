// The match HUD's counters: the start countdown and the kill counter.
#include "engine/di/Container.h"
#include "engine/log/LogCapture.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIView.h"
#include "game/app/MatchServices.h"
#include "game/flow/GameController.h"
#include "game/score/KillsHandler.h"
#include "game/ui/UIKillCounter.h"
#include "game/ui/UIStartCounter.h"
#include "tests/game/zombies/Settings.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr float FRAME = 1.0f / 100.0f;

class Hud : public ::testing::Test {
protected:
    void SetUp() override {
        tweens = std::make_unique<Engine::TweenSystem>(scene);
        auto& di = scene.GetContainer();
        di.Bind(*tweens);
        // The match's game controller and kills handler, bound before anything resolves them.
        Game::MatchServiceKinds kinds;
        // These kinds of service are switched off, since the tests need just the game controller
        // and the kills handler.
        kinds.levels = kinds.ui = kinds.garage = kinds.cars = false;
        Game::MatchServices match = Game::MatchServices::Create(scene, di, {}, kinds);
        game = match.game;
        kills = match.kills;
        // The services' holder is activated before the counters exist, so they start in a scene
        // where the controller and the handler are already running.
        match.holder->SetActive(true);
        auto& panel = scene.CreateEntity("CountdownView");
        panel.AddComponent<Engine::RectTransform>();
        view = &panel.AddComponent<Engine::UIView>();
        auto& text = scene.CreateEntity("Text", &panel);
        text.AddComponent<Engine::RectTransform>();
        label = &text.AddComponent<Engine::Label>();
        auto& hud = scene.CreateEntity("Hud");
        // Inactive until both counters have their parts: SetActive(true) below must find the view
        // and the labels set.
        hud.SetActive(false);
        counter = &hud.AddComponent<Game::UIStartCounter>();
        counter->SetParts(*view, *label);
        killCounter = &hud.AddComponent<Game::UIKillCounter>();
        auto& count = scene.CreateEntity("Count");
        count.AddComponent<Engine::RectTransform>();
        countLabel = &count.AddComponent<Engine::Label>();
        killCounter->SetLabel(*countLabel);
        hud.SetActive(true);
        scene.Tick(FRAME);
    }
    void TearDown() override {
        EXPECT_FALSE(log.Contains(Engine::LogLevel::Warning, "is bound after")) << "a service bound too late";
        // The scene is shut down while the tween system still exists. Left to the members' reverse
        // order of destruction, the tweens would go first.
        scene.Shutdown();
        tweens.reset();
    }
    void Run(float seconds) {
        // The small margin keeps the number of ticks exact. A hundred additions of 0.01f can end
        // just under 1, and without the margin Run(1) would then tick once too often.
        for (float t = 0; t < seconds - 1e-4f; t += FRAME) scene.Tick(FRAME);
    }

    Engine::LogCapture log;
    Engine::Scene scene;
    std::unique_ptr<Engine::TweenSystem> tweens;
    Game::GameController* game = nullptr;
    Game::KillsHandler* kills = nullptr;
    Engine::UIView* view = nullptr;
    Engine::Label* label = nullptr;
    Engine::Label* countLabel = nullptr;
    Game::UIStartCounter* counter = nullptr;
    Game::UIKillCounter* killCounter = nullptr;
};

// With a step i of a quarter of the countdown, the view must hide 4.5 × i + 0.6 s after the start:
// 3.975 s for 3 (i = 0.75) and 2.85 s for 2 (i = 0.5). The test looks 0.05 s before and 0.05 s
// after that moment.
TEST_F(Hud, TheCountdownStepsAQuarterOfItsLengthApartAndHidesAfterOneAndAHalfMore) {
    struct Case {
        float countdown;
        bool secondChance;
    };
    for (Case c : {Case{3, false}, Case{2, false}, Case{3, true}}) {
        ZombieTest::SetSetting(*counter, "_countdown", c.countdown);
        std::vector<std::pair<float, std::string>> said;
        auto sub = counter->Counted.Subscribe([&](const std::string& t) { said.emplace_back(scene.GetTime().Now(), t); });
        const float start = scene.GetTime().Now();
        if (c.secondChance) game->RaiseSecondChance();  // shown at once, and again with the restart
        else game->StartGame();
        // After a second chance the clock of this test begins 0.2 s later, once the restart has
        // shown its first text. What was said until then is dropped, so three texts are expected
        // below instead of four.
        if (c.secondChance) {
            Run(0.2f);
            said.clear();
        }
        const float from = said.empty() ? start : scene.GetTime().Now();
        EXPECT_TRUE(view->IsShownOrShowing());
        const float i = c.countdown * 0.25f;
        Run(4.5f * i + 0.6f - 0.05f);  // three waits, three punches of 0.2 s, then i × 1.5: 3.975 s for 3
        EXPECT_TRUE(view->IsShownOrShowing()) << c.countdown;
        Run(0.1f);
        // A view that is still playing its hide animation counts as hidden.
        EXPECT_FALSE(view->IsShownOrShowing() && view->State() != Engine::ViewState::Hiding) << c.countdown;
        ASSERT_EQ(said.size(), c.secondChance ? 3u : 4u) << c.countdown;
        std::vector<std::string> texts;
        for (auto& [at, text] : said) texts.push_back(text);
        if (!c.secondChance) EXPECT_EQ(texts, (std::vector<std::string>{"3", "2", "1", "SMASH EM ALL!"}));
        // "2" lands after i and the first punch out: i + 0.1 s after the start.
        if (!c.secondChance) EXPECT_NEAR(said[1].first - from, i + 0.1f, 2 * FRAME) << c.countdown;
        // The next case uses the same counter and scene, so the match is stopped and given a
        // second to settle.
        game->StopGame();
        Run(1);
    }
}

TEST_F(Hud, TheKillCounterCountsAssistsTooAndStartsAtZeroEveryMatchAndMenu) {
    game->StartGame();
    struct Step {
        int kills, assists;
        bool assist;
        const char* shown;
    };
    for (Step s : {Step{1, 0, false, "1"}, Step{1, 1, true, "2"}, Step{2, 1, false, "3"}}) {
        // The totals are set before the event is raised, because the event carries no number and
        // the label has to take the sum from the handler: 1 + 0, then 1 + 1, then 2 + 1.
        kills->KillsAmount = s.kills;
        kills->AssistAmount = s.assists;
        (s.assist ? kills->KillAssist : kills->KilledByPlayer).Invoke();
        EXPECT_EQ(countLabel->PlainText(), s.shown);
    }
    game->MoveToMenu();
    EXPECT_EQ(countLabel->PlainText(), "0");
    // A kill reported in the menu gives the label a reason to change, so that the zero after
    // StartGame is not simply the one left by MoveToMenu.
    kills->KillsAmount = 4;
    kills->KilledByPlayer.Invoke();
    game->StartGame();
    EXPECT_EQ(countLabel->PlainText(), "0");
}

}  // namespace
