/*
 * Checks when a break between levels asks for an interstitial ad, using a simulated ad SDK and a
 * clock stepped in quarter seconds. Pacing builds the ad world with a saved level number, and its
 * Break method offers one break, plays a shown ad to its end and tells whether an ad was asked
 * for. The tests string breaks and waits together and compare the result as text, 'A' for asked
 * and '.' for not. An ad needs level number 2 or more, four counted breaks before the present one,
 * and 30 s since the last ad, rewarded video or start of the run.
 */
#include "game/flow/InterstitialController.h"

#include "game/flow/LevelSystem.h"
#include "tests/game/services/AdWorld.h"

#include <gtest/gtest.h>

#include <memory>

using namespace AdTest;

namespace {

constexpr float STEP = 0.25f;  // s a frame: sums of quarters are exact, so "exactly 30 s" is

/// The ad world with the level system at a saved level and the pacing with its defaults.
class Pacing {
public:
    explicit Pacing(int levelNum, bool adsBought = false)
        : world([&](AdWorld& w) {
              // The store is filled before the components are added, so they find the saved values
              // when they start. The number counts from 0: 2 is the third level.
              w.prefs->SetInt("saved_level_num", levelNum);
              if (adsBought) w.prefs->SetInt("adsBought", 1);
              auto& e = w.scene.CreateEntity("Pacing", w.root);
              levels = &e.AddComponent<Game::LevelSystem>();
              pacing = &e.AddComponent<Game::InterstitialController>();
              w.scene.GetContainer().Bind(*levels);
          }) {}

    /// A break: true when it asked for an ad. A shown ad is watched to its end and closed.
    bool Break() {
        // Asking is recognised by a new entry in the activity list, not by an ad on screen, so a
        // bypassed ad counts as asked too.
        const size_t before = world.activities.size();
        bool acted = false;
        pacing->ShowInterstitialAndMake([&] { acted = true; }, "next_level");
        const bool asked = world.activities.size() > before;
        if (world.sdk->IsShowing()) {
            EXPECT_FALSE(acted) << "the follow-up waits for the ad";
            Wait(6);
            world.sdk->Close();
        }
        // The follow-up must have run by now on both paths, at once without an ad or after the
        // close with one; otherwise the game would hang at the break.
        EXPECT_TRUE(acted);
        return asked;
    }
    std::string Breaks(int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += Break() ? 'A' : '.';
        return out;
    }
    void Wait(float seconds) { world.scene.Advance(seconds, STEP); }

    // Both pointers must be declared before world. Members are initialised in order of
    // declaration, and the callback given to world's constructor fills these in; declared after
    // it, they would be set back to null.
    Game::LevelSystem* levels = nullptr;
    Game::InterstitialController* pacing = nullptr;
    AdWorld world;
};

TEST(InterstitialController, EveryFifthBreakFromTheThirdLevelOnOutsideTheCooldown) {
    Pacing p(2);
    p.Wait(31);
    std::string seen;
    for (int i = 0; i < 10; ++i) {
        seen += p.Break() ? 'A' : '.';
        // 31 s puts each break outside the 30 s cooldown, leaving the count as the sole reason for
        // a '.'. The ads fall on breaks 5 and 10.
        p.Wait(31);
    }
    EXPECT_EQ(seen, "....A....A");
    EXPECT_EQ(p.world.analytics.front(), "video_ads_available interstitial next_level success true");
}

TEST(InterstitialController, FirstLevelsShowNothingButCountTheirBreaks) {
    Pacing p(1);
    p.Wait(31);
    EXPECT_EQ(p.Breaks(6), "......");
    // The count is not capped at the four that are needed, and once the level number rises from 1
    // to 2 the very next break shows the ad.
    EXPECT_EQ(p.pacing->Count(), 6);
    p.levels->IncreaseLevelNum();
    EXPECT_EQ(p.Breaks(1), "A");
    EXPECT_EQ(p.pacing->Count(), 0);
}

TEST(InterstitialController, NoAdInTheFirstThirtySecondsOfARun) {
    Pacing p(5);
    EXPECT_EQ(p.Breaks(5), ".....");
    // The first four breaks count up to 4. The fifth is due but falls in the cooldown, so it
    // neither resets the count nor adds to it.
    EXPECT_EQ(p.pacing->Count(), 4) << "a break in the cooldown keeps the count";
}

TEST(InterstitialController, BreakInTheCooldownKeepsTheCountAndTheCooldownEndsAtExactlyItsLength) {
    Pacing p(2);
    p.Wait(31);
    EXPECT_EQ(p.Breaks(5), "....A");
    const float adAt = p.pacing->LastTimestamp();
    EXPECT_EQ(p.Breaks(4), "....");
    p.pacing->ShowInterstitialAndMake(nullptr, "next_level");  // count 4: due, but in the cooldown
    EXPECT_FALSE(p.world.sdk->IsShowing());
    EXPECT_EQ(p.pacing->Count(), 4);
    // Waits for what is left of the 30 s, counted from the stored time of the ad. The equality
    // check after it can be exact because quarter steps add up without rounding.
    p.Wait(30 - (p.world.scene.GetTime().Now() - adAt));
    ASSERT_EQ(p.world.scene.GetTime().Now() - adAt, 30.0f);
    EXPECT_EQ(p.Breaks(1), "A") << "exactly the cooldown later, without four more breaks";
}

TEST(InterstitialController, WatchedRewardedVideoRestartsTheCooldown) {
    Pacing p(2);
    p.Wait(31);
    EXPECT_EQ(p.Breaks(4), "....");
    // The count stands at 4, so the next break is due. The tries at 10 s and 20 s after the video
    // are refused without losing it, and the one at 30 s passes.
    p.pacing->TrackRewarded();
    p.Wait(10);
    EXPECT_EQ(p.Breaks(1), ".");
    p.Wait(10);
    EXPECT_EQ(p.Breaks(1), ".");
    p.Wait(10);
    EXPECT_EQ(p.Breaks(1), "A");
}

TEST(InterstitialController, BypassedAdStillResetsCountAndCooldownAndRunsTheFollowUpAtOnce) {
    Pacing p(2, /*adsBought*/ true);
    p.Wait(31);
    EXPECT_EQ(p.Breaks(5), "....A");
    EXPECT_EQ(p.world.activities.back(), "interstitial next_level bypassed");
    EXPECT_EQ(p.pacing->Count(), 0);
    // No ad was shown, so Break did not wait and the clock still stands at the moment of the
    // request.
    EXPECT_EQ(p.pacing->LastTimestamp(), p.world.scene.GetTime().Now());
    EXPECT_TRUE(p.world.analytics.empty());
}

}  // namespace
