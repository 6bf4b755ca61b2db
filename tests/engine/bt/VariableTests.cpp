// Shared variables: declared values, references by name, setting by name.
#include "BtFixture.h"

#include "engine/content/ContentLibrary.h"

namespace BtTest {
namespace {

using S = TaskStatus;
using SharedVec3 = SharedVariable<Vec3>;

// Checks how a tree's named variables get their first values, how tasks share them by name, and
// how they are set from outside. Run initialises and starts a tree but does not tick it, so
// declared values can be read before a task writes to them. A later tick then shows what the tasks
// did with them.
TEST_F(BtFixture, VariablesStartWithTheirDeclaredValuesAndTasksShareThem) {
    Run(R"({"variables": {
        "Target": {"type": "Vec3", "value": [1, 2, 3]}, "Speed": {"type": "Float", "value": 2.5},
        "Go": {"type": "Bool", "value": true}, "Who": {"type": "Entity"}},
      "root": {"type": "Sequence", "children": [
        {"type": "IsFlag", "Id": "Go", "Flag": "Go"},
        {"type": "WriteVec", "Out": "Target", "Value": [7, 0, -4]}]}})");
    EXPECT_EQ(tree->Variable<SharedVec3>("Target")->Value(), Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(tree->Variable<SharedVariable<float>>("Speed")->Value(), 2.5f);
    // Declared without a value, an Entity variable holds an empty reference.
    EXPECT_FALSE(tree->Variable<SharedVariable<Ref<Entity>>>("Who")->Value());
    // Success needs both children: IsFlag reads Go as true, and only then does WriteVec overwrite
    // Target.
    EXPECT_EQ(tree->Tick(), S::Success);
    EXPECT_EQ(tree->Variable<SharedVec3>("Target")->Value(), Vec3(7, 0, -4));
}

TEST_F(BtFixture, AFieldLeftWithoutAVariableRefersToNone) {
    Run(R"({"root": {"type": "WriteVec", "Value": [1, 1, 1]}})");
    EXPECT_EQ(tree->Tick(), S::Failure);
    // An explicit null counts the same as a missing field: Out stays unbound and WriteVec fails.
    Run(R"({"root": {"type": "WriteVec", "Out": null}})");
    EXPECT_EQ(tree->Tick(), S::Failure);
}

TEST_F(BtFixture, SettingANamedVariableReachesTheTasksBoundToIt) {
    Run(R"({"variables": {"Go": {"type": "Bool"}},
      "root": {"type": "IsFlag", "Id": "Go", "Flag": "Go"}})");
    // Go has no declared value and reads as false. The tree restarts after this, so the next tick
    // checks the flag again.
    EXPECT_EQ(tree->Tick(), S::Failure);
    EXPECT_TRUE(tree->SetVariable("Go", SharedVariable<bool>(true)));
    EXPECT_EQ(tree->Tick(), S::Success);
}

TEST_F(BtFixture, SettingAVariableOfAnotherTypeIsRefusedAndLogged) {
    Run(R"({"variables": {"Go": {"type": "Bool", "value": true}}, "root": {"type": "Answer"}})");
    EXPECT_FALSE(tree->SetVariable("Go", SharedVariable<float>(3.0f)));
    // The refused Float leaves the old value in place.
    EXPECT_TRUE(tree->Variable<SharedVariable<bool>>("Go")->Value());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Go'"));
}

TEST_F(BtFixture, SettingAnUndeclaredVariableAddsIt) {
    Run(R"({"root": {"type": "Answer"}})");
    EXPECT_TRUE(tree->SetVariable("Extra", SharedVec3(Vec3(4, 5, 6))));
    ASSERT_NE(tree->Variable<SharedVec3>("Extra"), nullptr);
    EXPECT_EQ(tree->Variable<SharedVec3>("Extra")->Value(), Vec3(4, 5, 6));
}

TEST_F(BtFixture, TaskFieldsWriteBackAsTheyWereRead) {
    Run(R"({"variables": {"T": {"type": "Vec3"}}, "root": {"type": "WriteVec", "Out": "T", "Value": [1, 2, 3]}})");
    // The same Visit that read the fields now writes them, through a writing visitor.
    Json out = ContentLibrary::WriteSettings({}, [&](SettingsVisitor& v) { tree->Root()->Visit(v); });
    // A reference is written as the variable's name, not its value, and the whole numbers come out
    // as floats.
    EXPECT_EQ(out.dump(), R"({"Out":"T","Value":[1.0,2.0,3.0]})");
}

}  // namespace
}  // namespace BtTest
