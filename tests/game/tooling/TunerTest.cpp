// The tuner's target curve and its step towards it; the player models' hands.
#include "game/tooling/PlayerModel.h"
#include "game/tooling/Tuner.h"

#include "engine/random/Random.h"

#include <gtest/gtest.h>

using Game::Tuner;

namespace {

// Only the two ends and the direction are fixed: 0.8 at level 1, 0.4 from level 10 on, and a
// strict fall between each pair of neighbours from 1 and 2 up to 9 and 10. The shape of the curve
// in between is left open.
TEST(Tuner, TheNovicesTargetFallsFromFourInFiveToTwoInFiveByLevelTenAndStaysThere) {
    EXPECT_DOUBLE_EQ(Tuner::NoviceTarget(1), 0.8);
    EXPECT_NEAR(Tuner::NoviceTarget(10), 0.4, 1e-9);
    EXPECT_NEAR(Tuner::NoviceTarget(25), 0.4, 1e-9);
    for (int level = 1; level < 10; ++level) EXPECT_GT(Tuner::NoviceTarget(level), Tuner::NoviceTarget(level + 1)) << level;
}

// All cases run at level 1, where the novice's target is 0.8. A win rate of 0.78 is near enough to
// change nothing, 0.9 moves only the zombies, and 1.0 or 0.3 moves the bots too. In the last case
// the novice alone would ask for no change, yet the expert's 0.5 makes the level easier.
TEST(Tuner, ALevelTooEasyGetsHarderOneTooHardEasierAndTheExpertsFloorComesFirst) {
    const Tuner::Numbers base{.bots = 3, .zombies = 40, .minAggressive = 0.3f, .maxAggressive = 0.8f, .botsStartDelay = 3};
    struct Case {
        const char* what;
        double novice, expert;
        int harder;  // +1 harder, -1 easier, 0 unchanged
        bool botsMove;
    } cases[] = {
        {"on target", 0.78, 0.95, 0, false},
        {"a little easy", 0.9, 0.95, +1, false},
        {"far too easy", 1.0, 1.0, +1, true},
        {"far too hard", 0.3, 0.9, -1, true},
        {"the novice on target, the expert under his floor", 0.8, 0.5, -1, true},
    };
    for (const auto& c : cases) {
        const Tuner::Numbers n = Tuner::Adjust(base, 1, c.novice, c.expert);
        // Reduces the change in zombies to its sign, so the size of the step can be retuned
        // without touching the table.
        EXPECT_EQ(n.zombies > base.zombies ? 1 : n.zombies < base.zombies ? -1 : 0, c.harder) << c.what;
        EXPECT_EQ(n.bots != base.bots, c.botsMove) << c.what;
        if (c.botsMove) {
            // The bots move by exactly one per step: from 3 to 4 when harder, to 2 when easier.
            EXPECT_EQ(n.bots - base.bots, c.harder) << c.what;
            // Harder must shorten the delay. Easier only must not shorten it, so an unchanged
            // delay passes.
            EXPECT_EQ(n.botsStartDelay < base.botsStartDelay, c.harder > 0) << c.what;
            EXPECT_LE(n.minAggressive, n.maxAggressive) << c.what;
        }
    }
}

TEST(PlayerHands, TheCarSteersAsTheDriverAskedADelayAgo) {
    auto model = *Game::PlayerModel::Named("novice");
    // Without noise the answers are exact and can be compared with EXPECT_EQ. The model is a local
    // copy, so the change stays in this test.
    model.steeringNoise = 0;
    Game::PlayerHands hands(model);
    // The driver asks for full right from 1 s on; the hands follow half a second later.
    const float delay = model.reactionDelay;
    ASSERT_GT(delay, 0);
    EXPECT_EQ(hands.Steer(0, 0.5f), 0);
    EXPECT_EQ(hands.Steer(1, 1.0f), 0);
    EXPECT_EQ(hands.Steer(1, 1.0f + delay * 0.5f), 0);
    EXPECT_EQ(hands.Steer(1, 1.0f + delay), 1);
    // The hands look back to 1.1 s, when full right was still being asked. The left turn is first
    // asked in this very call, so it shows only in the next one, whose extra 0.01 s keeps rounding
    // from landing just short of it.
    EXPECT_EQ(hands.Steer(-1, 1.1f + delay), 1) << "the turn back comes a delay later too";
    EXPECT_EQ(hands.Steer(-1, 1.11f + 2 * delay), -1);
}

TEST(PlayerHands, NoiseWobblesTheSteeringWithinItsBoundAndTheModelsAreNamed) {
    // A fixed seed makes the wobble the same on each run, so the lower bound checked after the
    // loop cannot fail by chance.
    Engine::Random::Seed(3);
    auto model = *Game::PlayerModel::Named("average");
    model.reactionDelay = 0;
    Game::PlayerHands hands(model);
    float most = 0;
    for (int i = 0; i < 200; ++i) {
        const float s = hands.Steer(0, i * 0.05f);
        most = std::max(most, std::fabs(s));
        EXPECT_LE(std::fabs(s), model.steeringNoise + 1e-6f);
    }
    // The bound inside the loop would also hold for hands that never move; this one demands at
    // least half the allowed noise.
    EXPECT_GT(most, model.steeringNoise * 0.5f) << "it does wobble";
    EXPECT_EQ(hands.Steer(5, 100), 1) << "never past full lock";
    EXPECT_TRUE(Game::PlayerModel::Named("expert")->IsFaultless());
    EXPECT_FALSE(Game::PlayerModel::Named("idle")->drives);
    EXPECT_FALSE(Game::PlayerModel::Named("wizard"));
}

}  // namespace
