// The match progress, its time-based stand-in driver and the match timer.
#include "game/flow/DummyTimeProgressChecker.h"
#include "game/score/GameTimer.h"
#include "game/score/ScoreController.h"
#include "tests/game/zombies/ZombieWorld.h"

#include <gtest/gtest.h>

using namespace ZombieTest;

namespace {

// Setting up a level and setting an amount both raise ProgressChanged, while ProgressReached
// follows the amount. The running totals in the steps are therefore cumulative and depend on their
// order.
TEST(Progress, CountsChangesAndReportsFullOnEveryFullAmount) {
    Engine::Scene scene;
    auto& p = scene.CreateEntity("P").AddComponent<Game::ProgressHandler>();
    int changed = 0, reached = 0;
    auto a = p.ProgressChanged.Subscribe([&] { ++changed; });
    auto b = p.ProgressReached.Subscribe([&] { ++reached; });
    struct Step {
        float amount;
        float percent;
        int reached;
    };
    // The setup raises a change by itself, which gives 1; the four amounts below bring the total
    // to 5.
    p.SetupLevel(4);
    EXPECT_EQ(changed, 1);
    // Against a target of 4, an amount of 2 gives 2/4 = 0.5. At 5 the percent is held at 1, yet
    // ProgressReached is raised a second time, because it reports a full amount and not the
    // crossing. Falling back to 1 gives 0.25 and leaves the count at 2.
    for (Step s : {Step{2, 0.5f, 0}, Step{4, 1, 1}, Step{5, 1, 2}, Step{1, 0.25f, 2}}) {
        p.SetAmount(s.amount);
        EXPECT_FLOAT_EQ(p.Percent(), s.percent) << s.amount;
        EXPECT_EQ(reached, s.reached) << s.amount;
    }
    EXPECT_EQ(changed, 5);
    p.SetupLevel(2);
    EXPECT_FLOAT_EQ(p.Current(), 0);
    EXPECT_FLOAT_EQ(p.Max(), 2);
}

TEST(Progress, WithoutATargetNothingIsEverFull) {
    Engine::Scene scene;
    auto& p = scene.CreateEntity("P").AddComponent<Game::ProgressHandler>();
    int reached = 0;
    auto b = p.ProgressReached.Subscribe([&] { ++reached; });
    // SetupLevel is not called here, so there is no target to divide by; the percent has to be
    // exactly 0, even for 100 and -3.
    for (float amount : {0.0f, 1.0f, 100.0f, -3.0f}) {
        p.SetAmount(amount);
        EXPECT_EQ(p.Percent(), 0);
    }
    EXPECT_EQ(reached, 0);
}

TEST(Progress, TheArrowEventsCarryTheTarget) {
    Engine::Scene scene;
    auto& p = scene.CreateEntity("P").AddComponent<Game::ProgressHandler>();
    auto& target = scene.CreateEntity("Target");
    Engine::Entity* shown = nullptr;
    int hidden = 0;
    auto a = p.ArrowShowed.Subscribe([&](Engine::Entity& e) { shown = &e; });
    auto b = p.ArrowHided.Subscribe([&] { ++hidden; });
    p.ShowArrowTo(target);
    p.HideArrow();
    EXPECT_EQ(shown, &target);
    EXPECT_EQ(hidden, 1);
}

class MatchClock : public ::testing::Test {
protected:
    void SetUp() override {
        w = std::make_unique<ZombieWorld>(::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Not live while it is filled: each is injected once, with the others bound.
        auto& e = w->scene().CreateDetached("Clock", nullptr);
        e.SetActive(false);
        auto& di = w->scene().GetContainer();
        score = &e.AddComponent<Game::ScoreController>();
        score->SetCombos({Game::ComboInfo{1, 1, 2, {}}});
        score->SetTargetScores({30});
        di.Bind(*score);
        timer = &e.AddComponent<Game::GameTimer>();
        di.Bind(*timer);
        checker = &e.AddComponent<Game::DummyTimeProgressChecker>();
        w->scene().GoLive(e);
        e.SetActive(true);
        // The target is set before a test subscribes, so the change raised by the setup is not in
        // its count.
        w->progress->SetupLevel(1);
    }
    std::unique_ptr<ZombieWorld> w;
    Game::ScoreController* score = nullptr;
    Game::GameTimer* timer = nullptr;
    Game::DummyTimeProgressChecker* checker = nullptr;
};

TEST_F(MatchClock, TheDummyCheckerSetsOneTenSecondsAfterTheStartUnlessTheMatchStopsFirst) {
    int changed = 0;
    auto sub = w->progress->ProgressChanged.Subscribe([&] { ++changed; });
    w->game().StartGame();
    w->Run(9);
    w->game().StopGame();
    // 9 + 3 = 12 s have passed since the start, more than the ten needed, so the stop must have
    // cancelled the wait.
    w->Run(3);
    EXPECT_EQ(changed, 0);
    w->game().StartGame();
    // 9.9 s and then 0.2 s bracket the ten-second mark. Had the stop only paused the wait at 9 s,
    // the change would already come 1 s into this run.
    w->Run(9.9f);
    EXPECT_EQ(changed, 0);
    w->Run(0.2f);
    EXPECT_EQ(changed, 1);
    EXPECT_FLOAT_EQ(w->progress->Current(), 1);
    w->Run(15);
    EXPECT_EQ(changed, 1);
}

TEST_F(MatchClock, ARestartWaitsTheWholeTimeAgain) {
    int changed = 0;
    auto sub = w->progress->ProgressChanged.Subscribe([&] { ++changed; });
    w->game().StartGame();
    w->Run(6);
    w->game().StopGame();
    w->game().StartGame();
    w->Run(6);
    // 12 s have run in total but only 6 since the second start. Another 4.1 s makes 10.1 and lets
    // the change through.
    EXPECT_EQ(changed, 0);
    w->Run(4.1f);
    EXPECT_EQ(changed, 1);
}

TEST_F(MatchClock, TheTimerCountsFromEachStartAtAnyFrameRateAndStopsOnACompletedLevel) {
    w->game().StartGame();
    w->scene().Advance(3, 1.0f / 30.0f);
    // The tolerance is a little more than one frame at 30 frames a second (0.033 s).
    EXPECT_NEAR(timer->Timer(), 3, 0.04f);
    w->game().StopGame();
    w->Run(1);
    EXPECT_NEAR(timer->Timer(), 4, 0.04f);  // a stopped match does not stop the count
    w->game().StartGame();
    // The count is back at 0 straight after StartGame, before a tick has run.
    EXPECT_EQ(timer->Timer(), 0);
    w->scene().Advance(2, 1.0f / 144.0f);
    EXPECT_NEAR(timer->Timer(), 2, 0.02f);
    score->SetupLevel(0);
    score->IncreaseScore(30);  // the target: the level is completed
    float done = timer->Timer();
    w->Run(2);
    // An exact comparison is right here: a halted timer adds nothing, not even a rounding error.
    EXPECT_EQ(timer->Timer(), done);
    EXPECT_FALSE(timer->IsCounting());
}

}  // namespace
