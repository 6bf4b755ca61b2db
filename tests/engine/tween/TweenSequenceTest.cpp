// Sequences: the time line built by Append, Join, Insert, intervals and
// callbacks, their loops, and what is refused.
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenSystem.h"

#include "engine/log/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

// GoogleTest builds a new fixture for each test, so every test starts with an empty system, all
// three floats at 0 and no recorded calls. The tweens write into the floats and the callbacks into
// `calls`, so a test can check both the values and the order of events.
class SequenceTest : public testing::Test {
protected:
    TweenSystem tweens;
    float x = 0, y = 0, z = 0;
    std::vector<std::string> calls;

    // Both lambdas hold `v` by reference, so it must outlive the tween; the tests pass members of
    // the fixture. A linear ease keeps the value proportional to time, which lets the expected
    // numbers be worked out by hand: 0 to 10 in 1 s is 2.5 after 0.25 s.
    ValueTween<float>& Linear(float& v, float end, float duration) {
        auto& t = tweens.To<float>([&v] { return v; }, [&v](float n) { v = n; }, end, duration);
        t.SetEase(Ease::Linear);
        return t;
    }
    // The name is captured by copy because the callback runs long after the argument is gone. All
    // callbacks append to the one list, so its order is the order in which they ran.
    std::function<void()> Call(std::string name) {
        return [this, name] { calls.push_back(name); };
    }
    /// Advances to absolute time `to` (s) from `from`.
    void Step(float& now, float to) {
        // Both clocks get the same delta, so game time and real time agree here. Times are
        // absolute and must rise from call to call.
        tweens.Advance(to - now, to - now);
        now = to;
    }
};

}  // namespace

TEST_F(SequenceTest, AppendJoinInsertIntervalsAndCallbacksShareOneTimeLine) {
    TweenSequence& s = tweens.CreateSequence();
    s.Append(Linear(x, 10, 1.0f))    // 0 .. 1
        .Join(Linear(y, 5, 0.5f))     // 0 .. 0.5, with the x tween
        .AppendInterval(0.5f)         // 1 .. 1.5
        .AppendCallback(Call("after wait"))  // at 1.5
        .Append(Linear(x, 0, 1.0f))   // 1.5 .. 2.5, starts from 10
        .Insert(2.0f, Linear(z, 1, 0.5f))  // 2 .. 2.5
        .InsertCallback(0.25f, Call("early"))
        .OnComplete(Call("done"));
    // 1 s of x, 0.5 s of waiting and 1 s of x again. The joined y tween and the inserted z tween
    // (2.0 + 0.5) end no later than that, so they add nothing.
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    float now = 0;
    Step(now, 0.25f);
    // A quarter of the way to 10, while y is halfway to 5 because its tween is half as long: both
    // read 2.5.
    EXPECT_NEAR(x, 2.5f, 1e-4f);
    EXPECT_NEAR(y, 2.5f, 1e-4f);
    EXPECT_EQ(calls, std::vector<std::string>{"early"});
    Step(now, 1.0f);
    EXPECT_NEAR(x, 10.0f, 1e-4f);
    EXPECT_NEAR(y, 5.0f, 1e-4f);
    // Still inside the interval, just short of the callback at 1.5.
    Step(now, 1.4f);
    EXPECT_EQ(calls.size(), 1u);
    Step(now, 2.0f);
    EXPECT_EQ(calls.back(), "after wait");
    // Half a second into the way back from 10 to 0. This holds only if the start value is read
    // when the tween begins: x was 0 when the sequence was built, and 0 to 0 would show 0 here.
    EXPECT_NEAR(x, 5.0f, 1e-4f);
    // The z tween begins at exactly this moment, so it has not moved yet.
    EXPECT_EQ(z, 0.0f);
    Step(now, 2.5f);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(z, 1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"early", "after wait", "done"}));
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

// The punch of a counter: up to 1.1 and back to 1, each over 0.1 s; the second
// step starts from where the first one ended.
TEST_F(SequenceTest, ConsecutiveTweensOfOneValueHandOver) {
    x = 1.0f;
    tweens.CreateSequence().Append(Linear(x, 1.1f, 0.1f)).Append(Linear(x, 1.0f, 0.1f));
    std::vector<float> seen;
    for (int i = 0; i < 5; ++i) {
        tweens.Advance(0.05f, 0.05f);
        seen.push_back(x);
    }
    // The third value tells the cases apart: a second tween that had read its start at creation
    // would run from 1.0 to 1.0 and show 1.0 there. The fifth step lies after the end and must
    // change nothing.
    const float expected[] = {1.05f, 1.1f, 1.05f, 1.0f, 1.0f};
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-4f) << i;
}

// A nested tween's delay and loops are its place on the time line.
TEST_F(SequenceTest, NestedDelaysAndLoopsTakeTheirTime) {
    TweenSequence& s = tweens.CreateSequence();
    s.Append(Linear(x, 1, 0.5f).SetDelay(0.5f)).Append(Linear(y, 1, 0.25f).SetLoops(2, LoopType::Yoyo));
    s.AppendCallback(Call("end"));
    // 0.5 s of delay and 0.5 s of x, then two loops of 0.25 s for y.
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    float now = 0;
    Step(now, 0.5f);
    EXPECT_EQ(x, 0.0f);
    Step(now, 1.0f);
    EXPECT_EQ(x, 1.0f);
    Step(now, 1.25f);
    // The first loop of y ends here at its top; the yoyo loop then brings it back to 0 by 1.5.
    EXPECT_NEAR(y, 1.0f, 1e-4f);
    Step(now, 1.5f);
    EXPECT_NEAR(y, 0.0f, 1e-4f);
    EXPECT_EQ(calls, std::vector<std::string>{"end"});
}

TEST_F(SequenceTest, RestartLoopsRewindAndCallAgain) {
    TweenSequence& s = tweens.CreateSequence();
    s.AppendCallback(Call("begin")).Append(Linear(x, 10, 1.0f)).AppendCallback(Call("end"));
    s.SetLoops(2, LoopType::Restart);
    float now = 0;
    Step(now, 0.5f);
    EXPECT_NEAR(x, 5.0f, 1e-4f);
    // This one step crosses the loop's end at 1.0, so it has to finish the first loop, call "end",
    // rewind and call "begin" again.
    Step(now, 1.25f);
    EXPECT_NEAR(x, 2.5f, 1e-4f);  // rewound to the start, a quarter into the second loop
    Step(now, 2.0f);
    EXPECT_EQ(x, 10.0f);
    // Callbacks at the very start and the very end of the time line belong to each loop, so both
    // are heard twice.
    EXPECT_EQ(calls, (std::vector<std::string>{"begin", "end", "begin", "end"}));
}

// Played back, a yoyo loop shows the tweens in reverse and calls nothing.
TEST_F(SequenceTest, YoyoLoopsPlayBackwardsWithoutCallbacks) {
    TweenSequence& s = tweens.CreateSequence();
    s.Append(Linear(x, 10, 1.0f)).AppendCallback(Call("middle")).Append(Linear(y, 10, 1.0f));
    // One pass takes 2 s, so the whole runs for 4 s and turns round at 2 s.
    s.SetLoops(2, LoopType::Yoyo).OnStepComplete(Call("loop"));
    float now = 0;
    Step(now, 1.5f);
    EXPECT_EQ(x, 10.0f);
    EXPECT_NEAR(y, 5.0f, 1e-4f);
    Step(now, 2.5f);  // half a second back from the end
    EXPECT_NEAR(y, 5.0f, 1e-4f);
    EXPECT_EQ(x, 10.0f);
    // 1.5 s back from the end is position 0.5 on the time line: y is back at its start and x is
    // halfway.
    Step(now, 3.5f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_NEAR(x, 5.0f, 1e-4f);
    Step(now, 4.0f);
    EXPECT_EQ(x, 0.0f);
    // Position 1.0 is passed twice, forwards at 1 s and backwards at 3 s, yet "middle" is called
    // once. The step callback still comes for both loops, at 2 s and at 4 s.
    EXPECT_EQ(calls, (std::vector<std::string>{"middle", "loop", "loop"}));
}

TEST_F(SequenceTest, KillingOrCompletingTheSequenceActsOnItsTweens) {
    TweenSequence& killed = tweens.CreateSequence();
    killed.Append(Linear(x, 10, 1.0f)).AppendCallback(Call("killed end"));
    TweenSequence& completed = tweens.CreateSequence();
    completed.Append(Linear(y, 10, 1.0f)).AppendCallback(Call("completed end")).Append(Linear(z, 3, 1.0f));
    tweens.Advance(0.5f, 0.5f);
    killed.Kill();
    // Completing carries every tween to its end, also z, whose turn had not come at 0.5 s, and
    // calls the callback that lies between them.
    completed.Complete();
    // Time goes on after the kill: x would reach 10 here, and "killed end" would be heard, if the
    // killed sequence still ran.
    tweens.Advance(2.0f, 2.0f);
    EXPECT_NEAR(x, 5.0f, 1e-4f);
    EXPECT_EQ(y, 10.0f);
    EXPECT_EQ(z, 3.0f);
    EXPECT_EQ(calls, std::vector<std::string>{"completed end"});
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

// Tweens inside a sequence are not found by id or target: their sequence is.
TEST_F(SequenceTest, NestedTweensAreControlledOnlyThroughTheirSequence) {
    int owner = 0;
    TweenSequence& s = tweens.CreateSequence();
    auto& inner = Linear(x, 10, 1.0f);
    // The inner tween gets the same target as the sequence and an id of its own, so the counts
    // returned below show which of the two was found.
    inner.SetTarget(&owner).SetId("inner");
    s.Append(inner).SetTarget(&owner);
    LogCapture log;
    // Only a warning comes of this; x moves on to 5 in the next half second.
    inner.Kill();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Tween] a tween inside a sequence is killed with its sequence"));
    EXPECT_EQ(tweens.KillById("inner"), 0);
    tweens.Advance(0.5f, 0.5f);
    EXPECT_NEAR(x, 5.0f, 1e-4f);
    EXPECT_EQ(tweens.KillByTarget(&owner), 1);  // the sequence
    tweens.Advance(0.5f, 0.5f);
    EXPECT_NEAR(x, 5.0f, 1e-4f);
}

TEST_F(SequenceTest, RefusesStartedTweensChangesAfterItsStartAndEndlessChildren) {
    auto& started = Linear(x, 10, 1.0f);
    // Half a second of running is what makes this tween no longer fresh; x stands at 5.
    tweens.Advance(0.5f, 0.5f);
    TweenSequence& s = tweens.CreateSequence();
    LogCapture log;
    s.Append(started);
    EXPECT_EQ(s.ItemCount(), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "only a fresh tween can go into a sequence"));
    s.Append(Linear(y, 1, 1.0f).SetLoops(Tween::INFINITE_LOOPS));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot loop forever"));
    // The endless tween is taken in, but counts for a single loop of 1 s, so the sequence keeps a
    // finite length.
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    // Starts the sequence, which closes it to changes, and brings the refused tween to its end at
    // 1 s.
    tweens.Advance(0.5f, 0.5f);
    s.AppendInterval(1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "a sequence cannot change once it started"));
    EXPECT_EQ(x, 10.0f);  // the refused tween ran on its own
    tweens.Advance(0.5f, 0.5f);
    EXPECT_EQ(y, 1.0f);
    // Had the late interval been added, the sequence would last 2 s and still be active now.
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(SequenceTest, SequencesNestAndRunOnRealTime) {
    TweenSequence& inner = tweens.CreateSequence();
    inner.Append(Linear(x, 1, 0.5f)).AppendCallback(Call("inner"));
    TweenSequence& outer = tweens.CreateSequence();
    // On the outer time line the wait takes 0 to 0.5, the inner sequence 0.5 to 1.0 and y 1.0 to
    // 1.5. Real time is set on the outer sequence alone and carries the inner one with it.
    outer.AppendInterval(0.5f).Append(inner).Append(Linear(y, 1, 0.5f)).SetRealTime();
    tweens.Advance(0.0f, 0.75f);  // game paused
    // 0.75 s is 0.25 s into the inner sequence, half of its x tween.
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    tweens.Advance(0.0f, 0.5f);
    EXPECT_EQ(x, 1.0f);
    EXPECT_NEAR(y, 0.5f, 1e-4f);
    EXPECT_EQ(calls, std::vector<std::string>{"inner"});
}

TEST_F(SequenceTest, PrependIntervalShiftsEverything) {
    TweenSequence& s = tweens.CreateSequence();
    // The interval is put in front of what is already placed: x moves from 0 .. 1 to 1 .. 2, and
    // the callback from 0 to 1.
    s.Append(Linear(x, 1, 1.0f)).InsertCallback(0.0f, Call("start")).PrependInterval(1.0f);
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
    tweens.Advance(0.9f, 0.9f);
    EXPECT_TRUE(calls.empty());
    tweens.Advance(0.6f, 0.6f);
    EXPECT_EQ(calls, std::vector<std::string>{"start"});
    // 1.5 s in total, which is half a second into the shifted tween.
    EXPECT_NEAR(x, 0.5f, 1e-4f);
}
