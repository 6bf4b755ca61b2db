// Hooks and the abort rules of composites.
#include "BtFixture.h"

namespace BtTest {
namespace {

using S = TaskStatus;

TEST_F(BtFixture, HooksRunAwakeOnceAtInitialiseStartAtEachRunAndEndWhenFinished) {
    ContentErrors errors;
    ReadContext ctx("t.json", errors, nullptr);
    // Built, initialised and started step by step, so that the trace shows which step runs which
    // hook.
    tree = TreeLoader::Build(Json::parse(R"({"root": {"type": "Sequence", "children": [
        {"type": "Answer", "Id": "A"}, {"type": "Answer", "Id": "B"}]}})"), ctx, registry);
    ASSERT_TRUE(tree);
    tree->Initialise(entity);
    // A second call must not run the awake hooks again.
    tree->Initialise(entity);
    EXPECT_EQ(Script::Joined(), "awake:A awake:B");
    tree->Start();
    // Neither task has a scripted result, and both finish at once, so the sequence gets through
    // its two children in a single tick.
    EXPECT_EQ(TickTrace(), "start:A tick:A end:A start:B tick:B end:B");
}

// A higher branch guarded by a flag takes over from a lower one that runs.
constexpr const char* GUARDED = R"({
  "variables": {"Low": {"type": "Bool", "value": false}, "Keep": {"type": "Bool", "value": true}},
  "root": {"type": "Selector", "children": [
    {"type": "Sequence", "AbortType": "LowerPriority", "children": [
       {"type": "IsFlag", "Id": "Low", "Flag": "Low"}, {"type": "Answer", "Id": "Heal"}]},
    {"type": "Sequence", "AbortType": "Self", "children": [
       {"type": "IsFlag", "Id": "Keep", "Flag": "Keep"}, {"type": "Answer", "Id": "Roam"}]},
    {"type": "Answer", "Id": "Idle"}]}})";

TEST_F(BtFixture, LowerPriorityAbortStopsTheRunningBranchWhenItsConditionChanges) {
    Run(GUARDED);
    // Tasks that stay Running keep their branch alive between ticks, which gives an abort
    // something to stop.
    Script::Results() = {{"Heal", S::Running}, {"Roam", S::Running}, {"Idle", S::Running}};
    // Low is false, so the first sequence fails at its guard. Keep is true, so the second goes on
    // to Roam, and Idle is not reached.
    EXPECT_EQ(TickTrace(), "check:Low check:Keep start:Roam tick:Roam");
    EXPECT_EQ(TickTrace(), "check:Low check:Keep tick:Roam");  // guards asked again, Roam keeps running
    SetFlag("Low", true);
    // Low is asked twice. The first check finds that its answer has changed and ends Roam; the
    // selector then enters the first sequence from its beginning, which asks Low again before Heal
    // starts.
    EXPECT_EQ(TickTrace(), "check:Low end:Roam check:Low start:Heal tick:Heal");
    // While Heal runs, nothing below it is asked.
    SetFlag("Keep", false);
    // Not even Low is asked: its sequence has the LowerPriority rule but not Self, so it does not
    // watch its own guard while it runs.
    EXPECT_EQ(TickTrace(), "tick:Heal");

    // The rule looks at higher siblings only: running second, the branch keeps on when its own guard flips.
    Run(R"({"variables": {"Go": {"type": "Bool", "value": true}},
      "root": {"type": "Selector", "children": [
        {"type": "Answer", "Id": "First"},
        {"type": "Sequence", "AbortType": "LowerPriority", "children": [
          {"type": "IsFlag", "Id": "Go", "Flag": "Go"}, {"type": "Answer", "Id": "Act"}]},
        {"type": "Answer", "Id": "Idle"}]}})");
    // First has to fail, so that the guarded sequence runs as the second child with a sibling
    // above it.
    Script::Results() = {{"First", S::Failure}, {"Act", S::Running}, {"Idle", S::Running}};
    EXPECT_EQ(TickTrace(), "start:First tick:First end:First check:Go start:Act tick:Act");
    SetFlag("Go", false);
    EXPECT_EQ(TickTrace(), "tick:Act");
}

TEST_F(BtFixture, SelfAbortEndsItsOwnRunningChildWhenItsConditionChanges) {
    Run(GUARDED);
    Script::Results() = {{"Roam", S::Running}, {"Idle", S::Running}};
    TickTrace();
    SetFlag("Keep", false);
    // Keep's changed answer ends Roam. The sequence is then run again from its guard, fails there,
    // and the selector moves on to Idle.
    EXPECT_EQ(TickTrace(), "check:Low check:Keep end:Roam check:Keep start:Idle tick:Idle");
    // The abort does not end the tree: Idle took over within the same tick.
    EXPECT_EQ(last, S::Running);
}

TEST_F(BtFixture, AConditionThatAnswersAsBeforeAbortsNothing) {
    Run(GUARDED);
    Script::Results() = {{"Roam", S::Running}};
    TickTrace();
    // What counts is a change of answer, not success or failure: Low stays false and Keep stays
    // true, so Roam is ticked on without a new start.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(TickTrace(), "check:Low check:Keep tick:Roam");
}

TEST_F(BtFixture, ADecoratedBranchKeepsItsLowerPriorityAbortButNotWhileItCoolsDown) {
    Run(R"({"variables": {"Low": {"type": "Bool"}},
      "root": {"type": "Selector", "children": [
        {"type": "Cooldown", "Duration": 1, "children": [
          {"type": "Sequence", "AbortType": "LowerPriority", "children": [
            {"type": "IsFlag", "Id": "Low", "Flag": "Low"}, {"type": "Answer", "Id": "Heal"}]}]},
        {"type": "Answer", "Id": "Roam"}]}})");
    // Heal is left without a result, so it finishes in the tick that starts it.
    Script::Results()["Roam"] = S::Running;
    tree->Tick();  // the guarded branch failed: its cooldown runs
    SetFlag("Low", true);
    // Low is now true, but no check shows in the trace: during the cooldown the guard is not asked
    // at all, so Roam goes on.
    EXPECT_EQ(TickTrace(), "tick:Roam");
    // Just past the cooldown's duration of 1.
    scene.Advance(1.1f);
    // With the cooldown over, the guard inside the decorator is asked again, and its changed
    // answer ends Roam as it would without the decorator.
    EXPECT_EQ(TickTrace(), "check:Low end:Roam check:Low start:Heal tick:Heal end:Heal");
}

TEST_F(BtFixture, OnlyTheLeadingConditionsAreAskedAgain) {
    // The guard stops at the first condition that fails as before: B is not asked.
    Run(R"({"variables": {"F": {"type": "Bool"}, "T": {"type": "Bool", "value": true}},
      "root": {"type": "Selector", "children": [
        {"type": "Sequence", "AbortType": "LowerPriority", "children": [
          {"type": "IsFlag", "Id": "A", "Flag": "F"}, {"type": "IsFlag", "Id": "B", "Flag": "T"},
          {"type": "Answer", "Id": "Act"}]},
        {"type": "Answer", "Id": "Other"}]}})");
    Script::Results()["Other"] = S::Running;
    EXPECT_EQ(TickTrace(), "check:A start:Other tick:Other");
    // A is false as before, which already settles the sequence. B is true, but asking it could not
    // change the outcome, and Other keeps running without a new start.
    EXPECT_EQ(TickTrace(), "check:A tick:Other");
}

}  // namespace
}  // namespace BtTest
