// The window's frame-time line: once a period, from the frames of that period only.
#include "game/tooling/FrameTimeLog.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameTimeLog, WritesTheMedianAndTheSlowTailOncePerPeriodFromThatPeriodsFramesOnly) {
    Game::FrameTimeLog log;
    double now = 0;
    std::optional<std::string> line;
    // 100 frames over one period: 80 at 10 ms, 20 at 40 ms.
    for (int i = 0; i < 100 && !line; ++i) {
        now = Game::FrameTimeLog::PERIOD_SECONDS * i / 99.0;
        line = log.Feed(i % 5 == 0 ? 40.0f : 10.0f, 2.0f, now, "low");
        if (i < 99) EXPECT_FALSE(line) << "a line before the period is over, at frame " << i;
    }
    ASSERT_TRUE(line);
    EXPECT_EQ(*line, "Frame time: median 10.0 ms, 90th percentile 40.0 ms over 100 frames, the swap 2.0 ms of it (quality low)");

    // The next period starts afresh: the slow frames of the first are gone.
    std::optional<std::string> next;
    for (int i = 1; i <= 50 && !next; ++i)
        next = log.Feed(12.0f, i % 2 ? 3.0f : 4.0f, now + Game::FrameTimeLog::PERIOD_SECONDS * i / 50.0, "medium");
    ASSERT_TRUE(next);
    EXPECT_EQ(*next, "Frame time: median 12.0 ms, 90th percentile 12.0 ms over 50 frames, the swap 3.0 ms of it (quality medium)");
}

}  // namespace
