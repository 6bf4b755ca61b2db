// The time line of one tween: delay, loops, callbacks, killing and completing,
// on a stand-alone system advanced by hand.
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenSystem.h"

#include "engine/log/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

/// A float and the log of what happened to the tween of it.
struct Probe {
    float value = 0;
    // Shows when, and whether, a tween read its start value.
    int getterCalls = 0;
    std::vector<std::string> events;

    // The lambdas capture `this`, so a probe has to stay at one address and be alive while its
    // tween runs. The tween comes back by reference, so a test can add its ease, delay or loops
    // before the first advance.
    ValueTween<float>& Tween(TweenSystem& tweens, float end, float duration) {
        auto& t = tweens.To<float>(
            [this] {
                ++getterCalls;
                return value;
            },
            [this](float v) { value = v; }, end, duration);
        t.OnStart([this] { events.push_back("start"); })
            .OnStepComplete([this] { events.push_back("step"); })
            .OnComplete([this] { events.push_back("complete"); })
            .OnKill([this] { events.push_back("kill"); });
        return t;
    }
    // Counts exact matches, for tests that care how often an event came and not in which order.
    int Count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
};

}  // namespace

TEST(TweenTiming, LinearTweenReachesItsEndOnTimeThenGoes) {
    TweenSystem tweens;
    Probe p;
    // The handle can still be asked about the tween after it has ended, as is done below.
    TweenHandle handle = p.Tween(tweens, 10.0f, 1.0f).SetEase(Ease::Linear);
    for (float expected : {2.5f, 5.0f, 7.5f}) {
        tweens.Advance(0.25f, 0.25f);
        EXPECT_NEAR(p.value, expected, 1e-5f);
    }
    EXPECT_TRUE(handle.IsActive());
    tweens.Advance(0.25f, 0.25f);
    EXPECT_EQ(p.value, 10.0f);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0);
    // Even a tween without loops reports one step, and a natural end is followed by the kill
    // callback too, so "kill" does not mean that the tween was cut short.
    EXPECT_EQ(p.events, (std::vector<std::string>{"start", "step", "complete", "kill"}));
    tweens.Advance(1.0f, 1.0f);
    EXPECT_EQ(p.value, 10.0f);
}

// 60 frames of 1/60 s sum to a hair off 1 s in floats: the tween still ends on the 60th.
TEST(TweenTiming, EndsOnTheFrameItIsDueDespiteRounding) {
    for (float step : {1.0f / 60.0f, 1.0f / 30.0f, 0.02f, 0.1f}) {
        TweenSystem tweens;
        Probe p;
        p.Tween(tweens, 1.0f, 1.0f);
        // Rounded to the nearest frame count because the float quotient may fall just under the
        // whole number, and a plain cast would then lose a frame. The steps give 60, 30, 50 and 10
        // frames.
        int frames = static_cast<int>(std::lround(1.0f / step));
        for (int i = 0; i < frames; ++i) tweens.Advance(step, step);
        EXPECT_EQ(p.Count("complete"), 1) << "step " << step;
    }
}

TEST(TweenTiming, DefaultEaseIsOutQuad) {
    TweenSystem tweens;
    Probe p;
    EXPECT_EQ(p.Tween(tweens, 10.0f, 1.0f).GetEase(), Ease::OutQuad);
    tweens.Advance(0.5f, 0.5f);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75 of the way; a linear ease would give 5.
    EXPECT_NEAR(p.value, 7.5f, 1e-5f);
}

// During the delay nothing is read or written; the start value is read when the delay ends.
TEST(TweenTiming, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
    TweenSystem tweens;
    Probe p;
    p.Tween(tweens, 10.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    tweens.Advance(0.4f, 0.4f);
    EXPECT_EQ(p.getterCalls, 0);
    EXPECT_TRUE(p.events.empty());
    p.value = 6.0f;  // moved by someone else during the delay
    // Reaches the end of the delay with no time left over: the tween starts, reads 6 and stays
    // there at progress 0.
    tweens.Advance(0.1f, 0.1f);
    EXPECT_EQ(p.events, std::vector<std::string>{"start"});
    EXPECT_EQ(p.value, 6.0f);
    tweens.Advance(0.5f, 0.5f);
    // Halfway from 6 to 10. A start value read at creation would give 5.
    EXPECT_NEAR(p.value, 8.0f, 1e-5f);
}

TEST(TweenTiming, LoopsRestartOrPlayBack) {
    // In a yoyo every second loop runs backwards, so an even number of loops ends at the start
    // value and an odd one at the end value. With three loops, 1.5 s is the middle of the way back
    // (5) and 2.25 s a quarter into the third loop, forwards again (2.5).
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        std::vector<std::pair<float, float>> timeline;  // (time, value)
        // How many step callbacks are due by the last time, one for each loop, the final one
        // included.
        int steps;
    } cases[] = {
        {"restart twice", 2, LoopType::Restart, {{0.25f, 2.5f}, {1.25f, 2.5f}, {2.0f, 10.0f}}, 2},
        {"yoyo twice ends at the start", 2, LoopType::Yoyo, {{0.25f, 2.5f}, {1.25f, 7.5f}, {2.0f, 0.0f}}, 2},
        {"yoyo three times ends at the end", 3, LoopType::Yoyo, {{1.5f, 5.0f}, {2.25f, 2.5f}, {3.0f, 10.0f}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TweenSystem tweens;
        Probe p;
        p.Tween(tweens, 10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        float now = 0;
        for (auto [time, value] : c.timeline) {
            // The table holds absolute times while the system takes deltas, so each row must be
            // later than the one before.
            tweens.Advance(time - now, time - now);
            now = time;
            EXPECT_NEAR(p.value, value, 1e-4f) << "at " << time;
        }
        EXPECT_EQ(p.Count("step"), c.steps);
        EXPECT_EQ(p.Count("complete"), 1);
        EXPECT_EQ(tweens.ActiveCount(), 0);
    }
}

// A long frame passes several loops at once: each still counts.
TEST(TweenTiming, EndlessLoopsKeepGoingAndCountEveryLoopPassed) {
    TweenSystem tweens;
    Probe p;
    auto& t = p.Tween(tweens, 10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(Tween::INFINITE_LOOPS, LoopType::Yoyo);
    // Three whole loops and a quarter of the fourth: 10 - 2.5 = 7.5 on the way back.
    tweens.Advance(3.25f, 3.25f);
    EXPECT_NEAR(p.value, 7.5f, 1e-4f);  // the fourth loop plays back
    EXPECT_EQ(t.CompletedLoops(), 3);
    EXPECT_EQ(p.Count("step"), 3);
    // Another 50 s, enough for any limit near the few loops already passed to show.
    for (int i = 0; i < 100; ++i) tweens.Advance(0.5f, 0.5f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(p.Count("complete"), 0);
}

TEST(TweenTiming, ZeroDurationEndsAtTheFirstUpdateEvenWhenEndless) {
    for (int loops : {1, 3, Tween::INFINITE_LOOPS}) {
        TweenSystem tweens;
        Probe p;
        // With no duration, no number of loops would ever use up time, so an endless tween must
        // end as well, or the update could not finish.
        p.Tween(tweens, 4.0f, 0.0f).SetLoops(loops);
        // A delta of zero is enough: the first update writes the end value and removes the tween.
        tweens.Advance(0.0f, 0.0f);
        EXPECT_EQ(p.value, 4.0f) << loops;
        EXPECT_EQ(p.Count("complete"), 1) << loops;
        EXPECT_EQ(tweens.ActiveCount(), 0) << loops;
    }
}

TEST(TweenTiming, RelativeAndFrom) {
    TweenSystem tweens;
    Probe relative, from;
    relative.value = 2.0f;
    from.value = 1.0f;
    // The end value is an offset here: 2 + 3 = 5.
    relative.Tween(tweens, 3.0f, 1.0f).SetRelative().SetEase(Ease::Linear);
    // The given value becomes the start and the present one the end, so this runs from 5 to 1.
    from.Tween(tweens, 5.0f, 1.0f).From().SetEase(Ease::Linear);
    // Starts both tweens without using any time; the From tween has to jump to 5 on this update
    // already.
    tweens.Advance(0.0f, 0.0f);
    EXPECT_EQ(from.value, 5.0f);
    tweens.Advance(0.5f, 0.5f);
    // 2 + 3 * 0.5 = 3.5, and halfway from 5 to 1 is 3.
    EXPECT_NEAR(relative.value, 3.5f, 1e-5f);
    EXPECT_NEAR(from.value, 3.0f, 1e-5f);
    tweens.Advance(0.5f, 0.5f);
    EXPECT_EQ(relative.value, 5.0f);
    EXPECT_EQ(from.value, 1.0f);
}

TEST(TweenTiming, KillStopsWhereItIsCompleteJumpsToTheEnd) {
    TweenSystem tweens;
    Probe killed, completed, endless;
    TweenHandle k = killed.Tween(tweens, 10.0f, 2.0f).SetEase(Ease::Linear);
    TweenHandle c = completed.Tween(tweens, 10.0f, 1.0f).SetLoops(3, LoopType::Yoyo);
    TweenHandle e = endless.Tween(tweens, 10.0f, 1.0f).SetLoops(Tween::INFINITE_LOOPS, LoopType::Yoyo);
    // The killed tween is three quarters through its 2 s; the other two are in their second loop,
    // on the way back.
    tweens.Advance(1.5f, 1.5f);
    k.Kill();
    c.Complete();
    e.Complete();
    EXPECT_NEAR(killed.value, 7.5f, 1e-4f);
    EXPECT_EQ(killed.Count("complete"), 0);
    // Three yoyo loops end on the end value, so completing lands on 10 although the tween was
    // heading for 0.
    EXPECT_EQ(completed.value, 10.0f);
    // An endless tween has no last loop to land on; it goes to its end value and does not stop
    // where it is.
    EXPECT_EQ(endless.value, 10.0f);
    EXPECT_EQ(completed.Count("complete"), 1);
    EXPECT_EQ(endless.Count("complete"), 1);
    for (Probe* p : {&completed, &endless}) EXPECT_EQ(p->Count("kill"), 1);
    EXPECT_FALSE(c.IsActive());
    EXPECT_FALSE(e.IsActive());
    // An endless tween that was still running would leave 10 during this second.
    tweens.Advance(1.0f, 1.0f);
    EXPECT_EQ(endless.value, 10.0f);
}

TEST(TweenTiming, KilledMidwayCallsOnKillButNotOnComplete) {
    TweenSystem tweens;
    Probe p;
    TweenHandle h = p.Tween(tweens, 10.0f, 1.0f).SetEase(Ease::Linear);
    tweens.Advance(0.3f, 0.3f);
    h.Kill();
    tweens.Advance(1.0f, 1.0f);
    EXPECT_NEAR(p.value, 3.0f, 1e-5f);
    // No "step" either: the loop was cut at 0.3 s and never finished.
    EXPECT_EQ(p.events, (std::vector<std::string>{"start", "kill"}));
}

TEST(TweenTiming, FindByTargetAndById) {
    TweenSystem tweens;
    // Only the addresses matter: a target is a key to find tweens by, and its value plays no part.
    int owner = 0, other = 0;
    Probe a, b, c;
    a.Tween(tweens, 1.0f, 1.0f).SetTarget(&owner);
    b.Tween(tweens, 1.0f, 1.0f).SetTarget(&owner).SetId("pulse");
    c.Tween(tweens, 1.0f, 1.0f).SetTarget(&other).SetId("pulse");
    EXPECT_TRUE(tweens.IsTweening(&owner));
    EXPECT_TRUE(tweens.IsTweeningId("pulse"));
    // Takes a and b. As b also carries the id "pulse", only c is left for the next call by id.
    EXPECT_EQ(tweens.KillByTarget(&owner), 2);
    EXPECT_FALSE(tweens.IsTweening(&owner));
    EXPECT_EQ(a.Count("kill"), 1);
    EXPECT_EQ(tweens.CompleteById("pulse"), 1);
    EXPECT_EQ(c.value, 1.0f);
    EXPECT_EQ(c.Count("complete"), 1);
    // A completed tween is out of reach at once, with no advance in between.
    EXPECT_EQ(tweens.KillById("pulse"), 0);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

// Callbacks may make and kill tweens while the system advances them.
TEST(TweenTiming, CallbacksMayMakeAndKillTweens) {
    TweenSystem tweens;
    Probe first, second, victim;
    // Long enough to be still running at 0.5 s, so only the kill in the callback can have ended
    // it.
    TweenHandle v = victim.Tween(tweens, 10.0f, 5.0f);
    first.Tween(tweens, 1.0f, 0.5f).OnComplete([&] {
        second.Tween(tweens, 2.0f, 0.5f).SetEase(Ease::Linear);
        v.Kill();
    });
    tweens.Advance(0.5f, 0.5f);
    EXPECT_EQ(first.value, 1.0f);
    EXPECT_FALSE(v.IsActive());
    EXPECT_EQ(second.getterCalls, 0);  // made during the pass: moves from the next one
    tweens.Advance(0.25f, 0.25f);
    // 0.25 s of 0.5 s towards 2: the new tween's time starts at 0 and gets nothing of the step
    // that created it.
    EXPECT_NEAR(second.value, 1.0f, 1e-5f);
}

TEST(TweenTiming, GameAndRealClocksAndPause) {
    TweenSystem tweens;
    Probe game, real, paused;
    game.Tween(tweens, 10.0f, 1.0f).SetEase(Ease::Linear);
    real.Tween(tweens, 10.0f, 1.0f).SetEase(Ease::Linear).SetRealTime();
    auto& p = paused.Tween(tweens, 10.0f, 1.0f).SetEase(Ease::Linear);
    p.Pause();
    // Only the real clock moves, so the other two stay at 0, one for want of game time and one
    // because it is paused.
    tweens.Advance(0.0f, 0.5f);  // the game is paused (time scale 0)
    EXPECT_EQ(game.value, 0.0f);
    EXPECT_NEAR(real.value, 5.0f, 1e-5f);
    EXPECT_EQ(paused.value, 0.0f);
    p.Play();
    tweens.Advance(0.5f, 0.5f);
    EXPECT_NEAR(game.value, 5.0f, 1e-5f);
    // The time spent paused is not made up for: after Play the tween has moved by this step alone.
    EXPECT_NEAR(paused.value, 5.0f, 1e-5f);
}

TEST(TweenTiming, ColoursVectorsAndRotationsBlend) {
    TweenSystem tweens;
    Rgba colour = Rgba::Black();
    Vec2 v{0, 0};
    Quat q{1, 0, 0, 0};
    // Alpha is blended like the other channels: from opaque black to 0 it is 0.5 at half time,
    // beside 0.5 for red and 0.25 for green.
    tweens.To<Rgba>([&] { return colour; }, [&](const Rgba& c) { colour = c; }, Rgba{1, 0.5f, 0, 0}, 1.0f)
        .SetEase(Ease::Linear);
    tweens.To<Vec2>([&] { return v; }, [&](const Vec2& x) { v = x; }, Vec2{4, -2}, 1.0f).SetEase(Ease::Linear);
    tweens.To<Quat>([&] { return q; }, [&](const Quat& x) { q = x; }, Math::Euler(0, 90, 0), 1.0f)
        .SetEase(Ease::Linear);
    tweens.Advance(0.5f, 0.5f);
    EXPECT_NEAR(colour.r, 0.5f, 1e-5f);
    EXPECT_NEAR(colour.g, 0.25f, 1e-5f);
    EXPECT_NEAR(colour.a, 0.5f, 1e-5f);
    EXPECT_NEAR(v.x, 2.0f, 1e-5f);
    EXPECT_NEAR(v.y, -1.0f, 1e-5f);
    // Half of a quarter turn about y is 45 degrees. Comparing the angle between the rotations
    // avoids relying on the single components, since q and -q are the same rotation.
    EXPECT_NEAR(Math::Angle(q, Math::Euler(0, 45, 0)), 0.0f, 0.05f);
}

// Overshooting curves pass the end before they settle on it.
TEST(TweenTiming, OutBackOvershootsThenSettles) {
    TweenSystem tweens;
    Probe p;
    p.Tween(tweens, 1.0f, 0.5f).SetEase(Ease::OutBack);
    float highest = 0;
    // 50 steps of 0.01 s are exactly the 0.5 s of the tween, so the highest value is taken over
    // the whole curve and the last one is the settled end.
    for (int i = 0; i < 50; ++i) {
        tweens.Advance(0.01f, 0.01f);
        highest = std::max(highest, p.value);
    }
    EXPECT_GT(highest, 1.05f);
    EXPECT_EQ(p.value, 1.0f);
}
