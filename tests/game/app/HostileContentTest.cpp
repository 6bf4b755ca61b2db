// Broken or hostile content files give one located error each, whatever their
// size or shape, and never take the checker's memory or stack.
#include "tests/game/app/GameContentCheck.h"

#include "engine/bt/TaskRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "game/bots/BotTypes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Loops instead of recursing, so even 30000 levels cost only string length here. Depth 2 with
// `{"children": [`, `]}` and leaf `{}` gives `{"children": [{"children": [{}]}]}`. The text is
// valid JSON only if `close` ends exactly what `open` starts.
std::string Nested(int depth, const std::string& open, const std::string& close, const std::string& leaf) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    s += leaf;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
}

/// Templates level0.json .. levelN.json, each holding two of the next: 2^N entities.
std::vector<std::pair<std::string, std::string>> Doubling(int levels) {
    std::vector<std::pair<std::string, std::string>> files;
    // Each file names the next one twice, so the files grow by one per level while the entities
    // double: `Doubling(22)` writes 23 short files whose expansion from level0 would hold 2^22 =
    // 4194304 leaves, far past the limit of 50000.
    for (int i = 0; i < levels; ++i) {
        std::string next = "{\"template\": \"level" + std::to_string(i + 1) + ".json\"}";
        files.push_back({"level" + std::to_string(i) + ".json", "{\"children\": [" + next + ", " + next + "]}"});
    }
    // The leaf ends the chain. Without it the last doubled file would name a template that does
    // not exist, a different error from the one wanted.
    files.push_back({"level" + std::to_string(levels) + ".json", R"({"name": "leaf"})"});
    return files;
}

/// A template of one entity with one component and its settings.
std::string Component(const std::string& type, const std::string& settings) {
    // `settings` is pasted in as raw JSON members, so it must not be empty or carry its own
    // braces. The component is the first in its array, which is why the paths expected below start
    // with `/components/0/`.
    return R"({"name": "x", "components": [{"type": ")" + type + "\", " + settings + "}]}";
}

struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    // Compared as a prefix, so "level" accepts an error in any of the levelN.json files.
    const char* file;  // where the error is
    const char* what;
    const char* path = nullptr;  // the JSON path in it, when the case names one
    // GoogleTest finds this by argument-dependent lookup and prints the case's name for the
    // parameter.
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

// Each name serves as both a folder and a test name, so it must be unique and made of letters and
// digits. In BotsThatWrapToThree, 4294967299 is 2^32 + 3: cut to 32 bits it would become 3, which
// is within 0 to 100, so the range has to be checked before narrowing.
const Case CASES[] = {
    {"TemplateUsingItselfTwice",
     {{"self.json", R"({"children": [{"template": "self.json"}, {"template": "self.json"}]})"}},
     "self.json",
     "instantiates itself"},
    {"TemplatesThroughEachOther",
     {{"a.json", R"({"children": [{"template": "b.json"}]})"}, {"b.json", R"({"children": [{"template": "a.json"}]})"}},
     "b.json",
     "'a.json' -> 'b.json' -> 'a.json'"},
    {"TemplateBuildingMillions", Doubling(22), "level", "more than 50000 entities"},
    {"NumberTooLargeForADouble", {{"huge.json", R"({"name": "x", "position": [1e999, 0, 0]})"}}, "huge.json",
     "not valid JSON"},
    {"ChildrenVeryDeep", {{"deep.json", Nested(30000, R"({"children": [)", "]}", "{}")}}, "deep.json",
     "nest more than 256 deep"},
    {"TreeVeryDeep",
     {{"tree.json", R"({"behaviourTree": "T", "root": )" +
                        Nested(30000, R"({"type": "Inverter", "children": [)", "]}", R"({"type": "Wait"})") + "}"}},
     "tree.json",
     "nest more than 128 deep"},
    {"LayersInATemplate", {{"stray.json", R"({"name": "x", "layers": ["Default"]})"}}, "stray.json",
     "unknown entity key 'layers'"},
    // Numbers the types alone would take, that crash the game or are undefined behaviour.
    {"NegativeBots", {{"arena.json", Component("LevelInfo", R"("_botsAmount": -1)")}}, "arena.json",
     "expected a whole number from 0 to 100, found a number (-1)", "/components/0/_botsAmount"},
    {"BotsThatWrapToThree", {{"arena.json", Component("LevelInfo", R"("_botsAmount": 4294967299)")}}, "arena.json",
     "expected a whole number from -2147483648 to 2147483647", "/components/0/_botsAmount"},
    {"WholeNumberPastAnInt", {{"arena.json", Component("LevelInfo", R"("_zombiesAmount": 1e20)")}}, "arena.json",
     "expected a whole number from -2147483648 to 2147483647", "/components/0/_zombiesAmount"},
    {"HealthPastAFloat", {{"car.json", Component("Health", R"("_maxAmount": 1e308)")}}, "car.json",
     "expected a finite number within a float's range", "/components/0/_maxAmount"},
    {"PositionPastAFloat", {{"far.json", R"({"name": "x", "position": [1e300, 0, 0]})"}}, "far.json",
     "of finite numbers", "/position"},
    {"NegativeItemWeight",
     {{"items.json", R"({"asset": "CarItemsConfig", "_items": [{"CarItem": "items.json", "Weight": -5}]})"}}, "items.json",
     "expected a number of 0 or more", "/_items/0/Weight"},
    {"NegativePickupRadius", {{"stand.json", Component("ItemSpawnPoint", R"("_pickupRadius": -1)")}}, "stand.json",
     "expected a number more than 0", "/components/0/_pickupRadius"},
    {"NegativeRestoreAmount", {{"aid.json", Component("AidItemSpawner", R"("_restoreAmount": -500)")}}, "aid.json",
     "expected a number from 0 to 1000000, found a number (-500)", "/components/0/_restoreAmount"},
};

class HostileContent : public testing::TestWithParam<Case> {};

TEST_P(HostileContent, GivesALocatedError) {
    const fs::path root = fs::path(WY_BIN_DIR) / "hostile-content" / GetParam().name;
    // Files left by an interrupted run would otherwise be checked along with this case's own.
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy_file(fs::path(WY_SOURCE_DIR) / "content" / Game::PHYSICS_SETTINGS, root / Game::PHYSICS_SETTINGS);
    // The temporary stream closes at the end of the statement, so each text is on disk before the
    // check reads it.
    for (const auto& [name, text] : GetParam().files) std::ofstream(root / name) << text;

    Engine::ContentErrors errors = WyTest::CheckWithTheGamesRules(root, "");

    bool found = false;
    // One matching error is enough, and others may stand beside it, except in the copied physics
    // settings, where any error fails the test.
    for (const auto& e : errors.items) {
        // The null test on `path` must come before the comparison, since a case without a path
        // accepts the error wherever it is in the file.
        found |= e.file.find(GetParam().file) == 0 && e.message.find(GetParam().what) != std::string::npos &&
                 (!GetParam().path || e.path == GetParam().path);
        EXPECT_NE(e.file, Game::PHYSICS_SETTINGS) << e.ToString();
    }
    // EXPECT lets the test go on after a failure, so the folder is still removed.
    EXPECT_TRUE(found) << errors.ToString();
    fs::remove_all(root);
}

// Names each test after its case instead of its index, as in
// `Files/HostileContent.GivesALocatedError/NegativeBots`, so reordering the table renames nothing.
INSTANTIATE_TEST_SUITE_P(Files, HostileContent, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
