// The score with its combo table, the target and LevelCompleted.
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "game/score/GameTimer.h"
#include "game/score/ScoreController.h"
#include "tests/game/zombies/ZombieWorld.h"

#include <gtest/gtest.h>

using namespace ZombieTest;
using Game::ComboInfo;

namespace {

// Feeds amounts to a score controller and checks the combo, target and indicator that follow. The
// table given in SetUp has two steps: from the first score the multiplier is 1 with a 2 s window,
// from the third it is 2 with a 1.5 s window, and a score must come inside the window to keep the
// combo going. The controller sits on an inactive entity until its tables, indicator and injected
// services are set. LevelCompleted events are gathered in order.
class Score : public ::testing::Test {
protected:
    void SetUp() override {
        w = std::make_unique<ZombieWorld>(::testing::UnitTest::GetInstance()->current_test_info()->name());
        auto& e = w->scene().CreateEntity("Score");
        e.SetActive(false);
        indicator = &w->scene().CreateEntity("Indicator", &e);
        score = &e.AddComponent<Game::ScoreController>();
        score->SetCombos({ComboInfo{1, 1, 2.0f, {1, 0, 0, 1}}, ComboInfo{3, 2, 1.5f, {0, 1, 0, 1}}});
        score->SetTargetScores({100, 200, 300});
        struct Setter : Engine::SettingsVisitor {
            Engine::Entity* indicator;
            // Fields arrive as untyped pointers, so the cast holds only for the one that really is
            // an entity Ref; the name check keeps the others out.
            void OnField(std::string_view name, const Engine::FieldCodecBase&, void* value, unsigned) override {
                if (name == "_comboIndicator") *static_cast<Engine::Ref<Engine::Entity>*>(value) = indicator;
            }
        } setter;
        setter.indicator = indicator;
        score->Visit(setter);
        score->Inject(w->scene().GetContainer());
        e.SetActive(true);
        sub = score->LevelCompleted.Subscribe([this](const Game::CompleteLevelInfo& i) { completed.push_back(i); });
    }
    std::unique_ptr<ZombieWorld> w;
    Game::ScoreController* score = nullptr;
    Engine::Entity* indicator = nullptr;
    std::vector<Game::CompleteLevelInfo> completed;
    Engine::Subscription sub;
};

TEST_F(Score, TheStepInForceBeforeEachScoreMultipliesIt) {
    score->SetupLevel(0);
    std::vector<int> scores;
    for (int i = 0; i < 4; ++i) {
        score->IncreaseScore(10);
        scores.push_back(score->Score());
        w->Run(0.5f);
    }
    // The third score lifts the counter to 3 but still counts once; the fourth is the first to be
    // doubled, 30 + 2 x 10 = 50.
    EXPECT_EQ(scores, (std::vector<int>{10, 20, 30, 50}));
    EXPECT_EQ(score->CurrentCombo().Multiplier, 2);
    EXPECT_EQ(score->MaxCombo(), 4);
}

TEST_F(Score, AComboWhoseWindowRunsOutEndsButTheLongestIsKept) {
    score->SetupLevel(0);
    for (int i = 0; i < 3; ++i) score->IncreaseScore(10);
    EXPECT_TRUE(indicator->ActiveSelf());
    w->Run(1.6f);  // the 1.5 s window of the second step
    EXPECT_EQ(score->ComboCounter(), 0);
    EXPECT_EQ(score->CurrentCombo().Multiplier, 1);
    EXPECT_FALSE(indicator->ActiveSelf());
    score->IncreaseScore(10);
    // Back at the first step the 10 counts once: 30 + 10.
    EXPECT_EQ(score->Score(), 40);
    EXPECT_EQ(score->MaxCombo(), 3);
}

TEST_F(Score, ATimerThatReachesExactlyZeroEndsTheCombo) {
    score->SetCombos({ComboInfo{1, 1, 0.25f, {}}});  // four frames of 1/16 s
    score->IncreaseScore(1);
    // 1/16 and 0.25 are exact in binary, so four ticks bring the timer to precisely zero with no
    // rounding left over.
    for (int i = 0; i < 4; ++i) w->scene().Tick(1.0f / 16.0f);
    EXPECT_EQ(score->ComboTimer(), 0);
    EXPECT_EQ(score->ComboCounter(), 0);
}

TEST_F(Score, TheTargetIsClampedToTheTableAndCompletesOnEveryScoreAtOrAboveIt) {
    // Levels below 0 use the first entry and levels past the end use the last.
    for (auto [level, target] : {std::pair{-4, 100}, {1, 200}, {9, 300}}) {
        score->SetupLevel(level);
        EXPECT_EQ(score->TargetScore(), target) << level;
    }
    score->SetupLevel(0);
    score->IncreaseScore(60);
    EXPECT_TRUE(completed.empty());
    // 60 + 60 = 120, both at multiplier 1 since the combo has only reached 2.
    score->IncreaseScore(60);
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0].Score, 120);
    EXPECT_EQ(completed[0].MaxCombo, 2);
    score->IncreaseScore(1);
    EXPECT_EQ(completed.size(), 2u);
}

TEST_F(Score, TheEndOfAMatchResetsTheScore) {
    score->SetupLevel(2);
    w->game().StartGame();
    score->IncreaseScore(10);
    score->IncreaseScore(10);
    w->game().StopGame();
    EXPECT_EQ(score->Score(), 0);
    EXPECT_EQ(score->MaxCombo(), 0);
    EXPECT_EQ(score->ComboCounter(), 0);
    EXPECT_FALSE(indicator->ActiveSelf());
}

TEST_F(Score, ScoresWhileTheIndicatorShowsOnlyPunchIt) {
    score->IncreaseScore(1);
    ASSERT_TRUE(indicator->ActiveSelf());
    w->Run(0.05f);
    EXPECT_GT(indicator->GetTransform().LocalScale().x, 1.0f);
    // Scored soon after the first punch began: the scale must still settle at 1, so punches do not
    // add up.
    score->IncreaseScore(1);
    EXPECT_TRUE(indicator->ActiveSelf());
    w->Run(0.3f);
    EXPECT_NEAR(indicator->GetTransform().LocalScale().x, 1.0f, 1e-4f);
}

}  // namespace
