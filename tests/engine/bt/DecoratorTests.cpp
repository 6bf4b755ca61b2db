// Inverter, repeat, until-failure/success, cooldown, time limit and wait.
#include "BtFixture.h"

namespace BtTest {
namespace {

using S = TaskStatus;

// Wraps the Answer task "A" in one decorator and checks how the decorator changes its answer,
// repeats it, holds it back or cuts it short. The timed tests move game time with scene.Advance,
// which does not tick the fixture's tree; a test ticks it by hand afterwards to see the effect of
// the time passed.
std::string Decorated(const std::string& decorator, const std::string& fields = "") {
    // The fields go in right after the closing quote of the type, so they must bring their own
    // leading comma, as in , "Count": 3.
    return R"({"root": {"type": ")" + decorator + "\"" + fields + R"(, "children": [{"type": "Answer", "Id": "A"}]}})";
}

TEST_F(BtFixture, InverterSwapsSuccessAndFailureAndPassesRunning) {
    Run(Decorated("Inverter"));
    // Only the first element names std::pair; the braces after it take their type from it.
    for (auto [child, expected] : {std::pair{S::Success, S::Failure}, {S::Failure, S::Success}, {S::Running, S::Running}}) {
        Script::Results()["A"] = child;
        EXPECT_EQ(tree->Tick(), expected) << ToString(child);
    }
}

TEST_F(BtFixture, RepeaterRunsItsChildCountTimesOnePerTick) {
    Run(Decorated("Repeater", R"(, "Count": 3)"));
    EXPECT_EQ(tree->Tick(), S::Running);
    EXPECT_EQ(tree->Tick(), S::Running);
    // Third run of three: the two before answered Running although the child had succeeded, and
    // the child starts afresh each time.
    EXPECT_EQ(TickTrace(), "start:A tick:A end:A");
    EXPECT_EQ(last, S::Success);
}

TEST_F(BtFixture, RepeaterWithEndOnFailureStopsAtTheFirstFailure) {
    Run(Decorated("Repeater", R"(, "RepeatForever": true, "EndOnFailure": true)"));
    for (int i = 0; i < 10; ++i) EXPECT_EQ(tree->Tick(), S::Running);
    Script::Results()["A"] = S::Failure;
    // The child's Failure is passed on here, whereas UntilFailure below answers Success when it
    // meets one.
    EXPECT_EQ(tree->Tick(), S::Failure);
}

TEST_F(BtFixture, UntilFailureAndUntilSuccessRepeatUntilTheirAnswer) {
    for (auto [decorator, stop] : {std::pair{"UntilFailure", S::Failure}, {"UntilSuccess", S::Success}}) {
        Run(Decorated(decorator));
        // The opposite of the stopping answer, so the decorator has to keep going.
        Script::Results()["A"] = stop == S::Failure ? S::Success : S::Failure;
        EXPECT_EQ(tree->Tick(), S::Running) << decorator;
        EXPECT_EQ(tree->Tick(), S::Running) << decorator;
        Script::Results()["A"] = stop;
        EXPECT_EQ(tree->Tick(), S::Success) << decorator;
    }
}

TEST_F(BtFixture, CooldownKeepsItsChildFromRunningForItsDurationOfGameTime) {
    Run(Decorated("Cooldown", R"(, "Duration": 2.0)"));
    EXPECT_EQ(TickTrace(), "start:A tick:A end:A");
    EXPECT_EQ(last, S::Success);
    scene.Advance(1.9f);
    EXPECT_EQ(TickTrace(), "");
    EXPECT_EQ(last, S::Failure);
    scene.GetTime().SetTimeScale(0);  // a paused game does not cool down
    scene.Advance(5.0f);
    EXPECT_EQ(TickTrace(), "");
    scene.GetTime().SetTimeScale(1);
    // The pause added 5.0 × 0 = 0 s, so the total is 1.9 + 0.15 = 2.05 s, just past the duration
    // of 2.
    scene.Advance(0.15f);
    EXPECT_EQ(TickTrace(), "start:A tick:A end:A");
}

TEST_F(BtFixture, CooldownStartsWhenTheChildFinishesNotWhenItStarts) {
    Run(Decorated("Cooldown", R"(, "Duration": 1.0)"));
    Script::Results()["A"] = S::Running;
    tree->Tick();
    // Three times the duration passes while the child runs; a cooldown counted from its start
    // would be over by now.
    scene.Advance(3.0f);
    Script::Results()["A"] = S::Failure;
    EXPECT_EQ(tree->Tick(), S::Failure);  // finished now: the cooldown begins
    scene.Advance(0.5f);
    EXPECT_EQ(TickTrace(), "");
}

TEST_F(BtFixture, TimeLimitAbortsAChildThatRunsTooLong) {
    Run(Decorated("TimeLimit", R"(, "Duration": 1.0)"));
    Script::Results()["A"] = S::Running;
    EXPECT_EQ(tree->Tick(), S::Running);
    scene.Advance(0.9f);
    EXPECT_EQ(tree->Tick(), S::Running);
    scene.Advance(0.1f);
    // At 0.9 + 0.1 = 1.0 s the child is ended without another tick, so there is no "tick:A".
    EXPECT_EQ(TickTrace(), "end:A");
    EXPECT_EQ(last, S::Failure);
}

TEST_F(BtFixture, WaitRunsForItsDurationFromItsStart) {
    Run(R"({"root": {"type": "Sequence", "children": [
        {"type": "Wait", "Duration": 0.5}, {"type": "Answer", "Id": "After"}]}})");
    EXPECT_EQ(tree->Tick(), S::Running);
    scene.Advance(0.45f);
    EXPECT_EQ(tree->Tick(), S::Running);
    scene.Advance(0.05f);
    // At 0.45 + 0.05 = 0.5 s the wait succeeds, and the sequence goes on to After within the same
    // tick.
    EXPECT_EQ(TickTrace(), "start:After tick:After end:After");
}

}  // namespace
}  // namespace BtTest
