// The game clock held by several reasons at once: the last release lets it go,
// back to the scale it had.
#include "game/services/GameFreeze.h"

#include "engine/time/Time.h"

#include <gtest/gtest.h>

namespace {

using Reason = Game::GameFreeze::Reason;

TEST(GameFreeze, TheClockGoesOnlyWhenTheLastReasonLetsGoAtTheScaleItHad) {
    Engine::Time time;
    time.SetTimeScale(0.5f);
    Game::GameFreeze freeze(time, nullptr);
    EXPECT_TRUE(freeze.Hold(Reason::Pause));
    EXPECT_EQ(time.TimeScale(), 0);
    EXPECT_FALSE(freeze.Hold(Reason::Pause)) << "held already";
    EXPECT_TRUE(freeze.Hold(Reason::Background));
    // Back on the screen with the pause still up: the game stays still.
    EXPECT_TRUE(freeze.Release(Reason::Background));
    EXPECT_EQ(time.TimeScale(), 0);
    EXPECT_TRUE(freeze.Frozen());
    EXPECT_FALSE(freeze.Release(Reason::Background)) << "not holding any more";
    EXPECT_EQ(time.TimeScale(), 0);
    EXPECT_TRUE(freeze.Release(Reason::Pause));
    EXPECT_EQ(time.TimeScale(), 0.5f) << "the scale from before the first hold";
    EXPECT_FALSE(freeze.Frozen());
}

}  // namespace
