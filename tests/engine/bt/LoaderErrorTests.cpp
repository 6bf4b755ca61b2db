// Faults in tree files are reported at their place, all at once.
#include "BtFixture.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLibrary.h"

#include <filesystem>
#include <fstream>

namespace BtTest {
namespace {

// Feeds faulty trees to the loader and checks where each fault is reported and what the message
// says. The rows of FaultCase drive one parameterised test through BtFixture::Faults, which builds
// from text under the file name bots/bad_tree.json and expects no tree back. Two further tests
// check that one build gathers several faults, and that a folder check of the content library
// finds the fault in a tree file on disk.
struct FaultCase {
    const char* name;
    const char* json;
    const char* path;     // JSON path of the fault
    const char* message;  // part of what was expected
};

class TreeFaults : public BtFixture, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(TreeFaults, AreLocatedAndSayWhatWasExpected) {
    const FaultCase& c = GetParam();
    ContentErrors errors = Faults(c.json);
    ASSERT_FALSE(errors.Empty());
    bool found = false;
    // Any matching error will do, since a faulty tree may report more than one. File and path must
    // match exactly, while the message needs only to contain the expected part.
    for (auto& e : errors.items)
        if (e.file == "bots/bad_tree.json" && e.path == c.path && e.message.find(c.message) != std::string::npos)
            found = true;
    EXPECT_TRUE(found) << errors.ToString();
}

// Paths name the place of the fault, with children counted from 0: an unknown type points at the
// "type" key, a missing one at the task itself, /root/children/0. The "known:" parts quote just
// the start of a list that mixes the tests' own tasks with the engine's, so a change in which
// names come first breaks those rows. The lambda at the end turns each name into part of the
// test's name, so names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, TreeFaults,
    ::testing::Values(
        FaultCase{"UnknownTaskType", R"({"root": {"type": "Sequence", "children": [{"type": "Fly"}]}})",
                  "/root/children/0/type", "unknown task type 'Fly'; known: Answer, Cooldown"},
        FaultCase{"UnknownField", R"({"root": {"type": "Answer", "Id": "A", "Speed": 3}})", "/root/Speed",
                  "unknown setting 'Speed'; known: Id, Priority"},
        FaultCase{"MissingVariable",
                  R"({"variables": {"Goal": {"type": "Vec3"}}, "root": {"type": "WriteVec", "Out": "Target"}})",
                  "/root/Out", "no shared variable named 'Target' in this tree (expected a Vec3 variable; declared: Goal)"},
        FaultCase{"VariableOfAnotherType",
                  R"({"variables": {"Target": {"type": "Float"}}, "root": {"type": "WriteVec", "Out": "Target"}})",
                  "/root/Out", "the shared variable 'Target' is a Float, expected a Vec3"},
        FaultCase{"UnknownVariableType", R"({"variables": {"L": {"type": "Level"}}, "root": {"type": "Answer"}})",
                  "/variables/L/type", "unknown variable type 'Level'; known: Bool"},
        FaultCase{"BadVariableValue",
                  R"({"variables": {"T": {"type": "Vec3", "value": "up"}}, "root": {"type": "Answer"}})",
                  "/variables/T/value", "[x, y, z]"},
        FaultCase{"FieldOfTheWrongKind", R"({"root": {"type": "Answer", "Priority": "high"}})", "/root/Priority",
                  "expected a number"},
        FaultCase{"DecoratorWithTwoChildren",
                  R"({"root": {"type": "Inverter", "children": [{"type": "Answer"}, {"type": "Answer"}]}})",
                  "/root/children", "takes exactly one child, found 2"},
        FaultCase{"CompositeWithoutChildren", R"({"root": {"type": "Selector"}})", "/root/children",
                  "one child or more"},
        FaultCase{"LeafWithChildren", R"({"root": {"type": "Answer", "children": [{"type": "Answer"}]}})",
                  "/root/children", "takes no children"},
        FaultCase{"TaskWithoutType", R"({"root": {"type": "Sequence", "children": [{"Id": "A"}]}})",
                  "/root/children/0", "\"type\""},
        FaultCase{"NoRoot", R"({"behaviourTree": "Empty"})", "/root", "the root task"},
        FaultCase{"UnknownTopLevelKey", R"({"root": {"type": "Answer"}, "tasks": []})", "/tasks", "unknown key"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BtFixture, EveryFaultOfATreeIsReportedAtOnce) {
    // Each child has a different fault: an unregistered type, an unknown setting and an undeclared
    // variable. The loader must go on after each one, and a count of exactly 3 also rules out
    // follow-on errors.
    ContentErrors errors = Faults(R"({"root": {"type": "Sequence", "children": [
        {"type": "Fly"}, {"type": "Answer", "Speed": 1}, {"type": "WriteVec", "Out": "Nowhere"}]}})");
    EXPECT_EQ(errors.Count(), 3u) << errors.ToString();
}

TEST_F(BtFixture, TheContentCheckChecksTreeFiles) {
    namespace fs = std::filesystem;
    // The folder prefix differs from the one in the component tests, and the process id separates
    // parallel runs.
    fs::path root = fs::temp_directory_path() / ("wy-bt-check-" + std::to_string(::getpid()));
    fs::create_directories(root / "bots");
    std::ofstream(root / "bots/good.json") << R"({"behaviourTree": "Good", "root": {"type": "Answer"}})";
    std::ofstream(root / "bots/bad.json") << R"({"behaviourTree": "Bad", "root": {"type": "Answer", "Colour": 1}})";
    ComponentRegistry components;
    ContentLibrary library(root, components);
    // Ties tree files to the loader and this registry, so the folder check knows which settings
    // Answer has.
    TreeLoader::RegisterFileKind(library, registry);
    ContentErrors errors = library.CheckFolder("");
    // Exactly one error means good.json passed. This has to be an ASSERT, because items[0] is read
    // next.
    ASSERT_EQ(errors.Count(), 1u) << errors.ToString();
    // The reported file is relative to the library's root, not the full temporary path.
    EXPECT_EQ(errors.items[0].file, "bots/bad.json");
    EXPECT_EQ(errors.items[0].path, "/root/Colour");
    fs::remove_all(root);
}

}  // namespace
}  // namespace BtTest
