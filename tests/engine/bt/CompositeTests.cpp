// Sequence, selector, priority selector and parallel.
#include "BtFixture.h"

namespace BtTest {
namespace {

using S = TaskStatus;

// Pins the order in which composites ask their children and the answer they give back, using small
// trees of Answer tasks. A test builds a tree with Run, sets the children's answers in
// Script::Results, ticks, and compares the trace or the status. Answers are looked up at each
// tick, so changing one between ticks finishes or fails a running child. Ids without an entry
// answer Success.
std::string Tree3(const char* composite) {
    return std::string(R"({"root": {"type": ")") + composite + R"(", "children": [
        {"type": "Answer", "Id": "A"}, {"type": "Answer", "Id": "B"}, {"type": "Answer", "Id": "C"}]}})";
}

struct OrderCase {
    const char* composite;
    S a, b, c;
    S expected;
    const char* ticked;  // the children ticked, in order
};

class CompositeOrder : public BtFixture, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(CompositeOrder, RunsChildrenUntilTheAnswerThatEndsIt) {
    const OrderCase& c = GetParam();
    Run(Tree3(c.composite));
    // The keys must match the Ids that Tree3 writes; a child without an entry would succeed.
    Script::Results() = {{"A", c.a}, {"B", c.b}, {"C", c.c}};
    Script::Trace().clear();
    EXPECT_EQ(tree->Tick(), c.expected);
    std::string ticked;
    // "tick:" is five characters, so "start:A tick:A end:A" adds just "A".
    for (auto& t : Script::Trace())
        if (t.starts_with("tick:")) ticked += t.substr(5);
    EXPECT_EQ(ticked, c.ticked);
}

// Answers after the deciding child show that it really stops there: in the second row C would
// succeed but is not asked. Running stops the pass too, so a Selector whose A runs ticks "A" alone
// though B would succeed. The PrioritySelector row sets no priorities, so all tie at 0 and keep
// their declared order.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompositeOrder,
    ::testing::Values(OrderCase{"Sequence", S::Success, S::Success, S::Success, S::Success, "ABC"},
                      OrderCase{"Sequence", S::Success, S::Failure, S::Success, S::Failure, "AB"},
                      OrderCase{"Sequence", S::Success, S::Running, S::Success, S::Running, "AB"},
                      OrderCase{"Selector", S::Failure, S::Failure, S::Failure, S::Failure, "ABC"},
                      OrderCase{"Selector", S::Failure, S::Success, S::Failure, S::Success, "AB"},
                      OrderCase{"Selector", S::Running, S::Success, S::Success, S::Running, "A"},
                      OrderCase{"PrioritySelector", S::Failure, S::Failure, S::Success, S::Success, "ABC"}));

TEST_F(BtFixture, SequenceResumesAtItsRunningChildAndRestartsWhenDone) {
    Run(Tree3("Sequence"));
    // A running child gets no "end:" entry, and the sequence keeps its place there for the next
    // tick.
    Script::Results()["B"] = S::Running;
    EXPECT_EQ(TickTrace(), "start:A tick:A end:A start:B tick:B");
    EXPECT_EQ(TickTrace(), "tick:B");  // A is not asked again while B runs
    Script::Results()["B"] = S::Success;
    EXPECT_EQ(TickTrace(), "tick:B end:B start:C tick:C end:C");
    EXPECT_EQ(last, S::Success);
    EXPECT_EQ(TickTrace(), "start:A tick:A end:A start:B tick:B end:B start:C tick:C end:C");  // whole again
}

TEST_F(BtFixture, PrioritySelectorTriesTheHighestPriorityFirstAndKeepsOrderOnTies) {
    Run(R"({"root": {"type": "PrioritySelector", "children": [
        {"type": "Answer", "Id": "Low", "Priority": 1}, {"type": "Answer", "Id": "TieA", "Priority": 4},
        {"type": "Answer", "Id": "High", "Priority": 9}, {"type": "Answer", "Id": "TieB", "Priority": 4}]}})");
    // All four fail, so the selector has to go through every child and shows its full order: 9,
    // then the two 4s as declared, then 1.
    Script::Results() = {{"Low", S::Failure}, {"TieA", S::Failure}, {"High", S::Failure}, {"TieB", S::Failure}};
    TickTrace();
    std::string ticked;
    for (auto& t : Script::Trace())
        if (t.starts_with("tick:")) ticked += t.substr(5) + ",";
    EXPECT_EQ(ticked, "High,TieA,TieB,Low,");
    EXPECT_EQ(last, S::Failure);
}

TEST_F(BtFixture, PrioritySelectorHearsItsChildrenThroughDecorators) {
    Run(R"({"root": {"type": "PrioritySelector", "children": [
        {"type": "Answer", "Id": "Plain", "Priority": 1},
        {"type": "Inverter", "children": [{"type": "Answer", "Id": "Wrapped", "Priority": 4}]}]}})");
    // The Inverter has to pass on its child's priority 4 to be tried before Plain with 1. It turns
    // the Failure into Success, which ends the selector before Plain starts.
    Script::Results()["Wrapped"] = S::Failure;
    EXPECT_EQ(TickTrace(), "start:Wrapped tick:Wrapped end:Wrapped");
    EXPECT_EQ(last, S::Success);
}

TEST_F(BtFixture, ParallelTicksAllUntilEachSucceedsAndFailsFastAbortingTheOthers) {
    Run(Tree3("Parallel"));
    // A running child does not hold back the ones after it: B starts and ends in the same tick in
    // which A and C begin to run.
    Script::Results() = {{"A", S::Running}, {"B", S::Success}, {"C", S::Running}};
    EXPECT_EQ(TickTrace(), "start:A tick:A start:B tick:B end:B start:C tick:C");
    EXPECT_EQ(last, S::Running);
    Script::Results()["A"] = S::Success;
    EXPECT_EQ(TickTrace(), "tick:A end:A tick:C");  // B succeeded: not ticked again
    EXPECT_EQ(last, S::Running);
    Script::Results()["C"] = S::Success;
    TickTrace();
    EXPECT_EQ(last, S::Success);

    // A new run: C fails while A runs, and A is aborted.
    Script::Results() = {{"A", S::Running}, {"B", S::Success}, {"C", S::Failure}};
    EXPECT_EQ(TickTrace(), "start:A tick:A start:B tick:B end:B start:C tick:C end:C end:A");
    EXPECT_EQ(last, S::Failure);
}

TEST_F(BtFixture, TreeStopsAfterOneRunWhenItDoesNotRestart) {
    Run(Tree3("Sequence"));
    // Without this call the tree would start over on the next tick, as the sequence test above
    // shows; with it, the tick after completion answers Inactive.
    tree->SetRestartWhenComplete(false);
    EXPECT_EQ(tree->Tick(), S::Success);
    EXPECT_FALSE(tree->IsRunning());
    EXPECT_EQ(tree->Tick(), S::Inactive);
}

TEST_F(BtFixture, StoppingATreeEndsItsRunningTasks) {
    Run(Tree3("Sequence"));
    Script::Results()["A"] = S::Running;
    tree->Tick();
    // A's start and tick are dropped, so the trace holds only what Stop causes.
    Script::Trace().clear();
    tree->Stop();
    EXPECT_EQ(Script::Joined(), "end:A");
    EXPECT_EQ(tree->Tick(), S::Inactive);
}

}  // namespace
}  // namespace BtTest
