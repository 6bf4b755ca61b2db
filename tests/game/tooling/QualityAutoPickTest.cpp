// The first launch's quality choice from frame times.
#include "game/tooling/QualityAutoPick.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::RenderQuality;

/// Feeds `ms` for every frame until the picker moves or is done; returns the qualities it went through.
std::vector<RenderQuality> Walk(const std::vector<float>& msPerLevel) {
    Game::QualityAutoPick pick;
    RenderQuality q = RenderQuality::High;
    std::vector<RenderQuality> seen{q};
    for (size_t level = 0; level < msPerLevel.size() && !pick.Done(); ++level) {
        for (int i = 0; i < 1000 && !pick.Done(); ++i)
            if (auto lower = pick.Feed(msPerLevel[level], q)) {
                q = *lower;
                seen.push_back(q);
                break;
            }
    }
    return seen;
}

TEST(QualityAutoPick, StepsDownWhileTheFramesAreOverBudgetAndStopsAtTheFirstThatFits) {
    struct Case {
        std::vector<float> ms;  // frame time at high, medium, low
        std::vector<RenderQuality> path;
    };
    const Case cases[] = {
        {{9, 9, 9}, {RenderQuality::High}},
        {{22, 12, 8}, {RenderQuality::High, RenderQuality::Medium}},
        {{30, 20, 14}, {RenderQuality::High, RenderQuality::Medium, RenderQuality::Low}},
        {{40, 35, 30}, {RenderQuality::High, RenderQuality::Medium, RenderQuality::Low}},  // low is the floor
    };
    for (const Case& c : cases) EXPECT_EQ(Walk(c.ms), c.path) << c.ms[0];
}

TEST(QualityAutoPick, TheWarmUpAndAFewSlowFramesDoNotCount) {
    Game::QualityAutoPick pick;
    for (int i = 0; i < Game::QualityAutoPick::WARM_UP_FRAMES; ++i)
        EXPECT_FALSE(pick.Feed(500, RenderQuality::High));  // loading hitches
    for (int i = 0; i < Game::QualityAutoPick::SAMPLE_FRAMES; ++i)
        EXPECT_FALSE(pick.Feed(i % 5 == 0 ? 60.0f : 10.0f, RenderQuality::High));  // the median is what counts
    EXPECT_TRUE(pick.Done());
}

}  // namespace
