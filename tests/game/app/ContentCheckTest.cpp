// The scenes and arenas pass the content check with every type of the game registered.
#include "tests/game/app/GameContentCheck.h"

#include "engine/bt/TaskRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "game/bots/BotTypes.h"
#include "tests/common/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using WyTest::CheckWithTheGamesRules;

}  // namespace

// Types and tasks are registered first, then the content kinds that use the tasks, and only then
// are the folders checked.
TEST(GameContent, ScenesAndLevelsHaveNoFaults) {
    // The registries are declared before the library, so they are destroyed after it.
    Engine::ComponentRegistry registry;
    Engine::TaskRegistry tasks;
    Game::RegisterGameTypes(registry);
    Game::RegisterBotTasks(tasks);
    Engine::ContentLibrary library(WY_SOURCE_DIR "/content", registry);
    Game::RegisterGameContentKinds(library, tasks);
    for (const char* folder : {"scenes", "levels"}) {
        Engine::ContentErrors errors = library.CheckFolder(folder);
        // EXPECT rather than ASSERT, so a fault in the scenes does not keep the levels from being
        // checked.
        EXPECT_TRUE(errors.Empty()) << folder << ":\n" << errors.ToString();
    }
}

// Six colliders, three faults: Fence is no trigger, Gate and Puddle are on "Ignore Raycast", while
// Door, Pack and Pond are triggers on other layers.
TEST(GameContent, ATriggerVolumeOnALayerThatStopsZombiesIsFlaggedWhereItStands) {
    WyTest::TestFolder folder("wy-trigger-check");
    const auto dir = folder.Path();
    std::filesystem::create_directories(dir / "levels");
    // The temporary folder gets the game's own physics.json, so the check runs against the real
    // settings.
    std::filesystem::copy_file(WY_SOURCE_DIR "/content/physics.json", dir / "physics.json");
    std::ofstream(dir / "levels" / "yard.json") << R"({"name": "Yard", "children": [
        {"name": "Fence", "components": [{"type": "BoxCollider", "size": [4, 2, 2]}]},
        {"name": "Door", "layer": "Default", "components": [
            {"type": "BoxCollider", "size": [4, 2, 2], "isTrigger": true}, {"type": "DoorKiller"}],
         "children": [{"name": "Leaf"}]},
        {"name": "Gate", "layer": "Ignore Raycast", "components": [
            {"type": "BoxCollider", "size": [4, 2, 2], "isTrigger": true}, {"type": "DoorKiller"}],
         "children": [{"name": "Leaf"}]},
        {"name": "Stand", "children": [
            {"name": "Pack", "components": [{"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true}]}]},
        {"name": "Pond", "layer": "Crushable", "components": [{"type": "BoxCollider", "size": [9, 1, 9], "isTrigger": true}]},
        {"name": "Puddle", "layer": "Ignore Raycast", "components": [{"type": "BoxCollider", "size": [3, 1, 3], "isTrigger": true}]}]})";
    Engine::ContentErrors errors = CheckWithTheGamesRules(dir, "levels");
    // ASSERT, because the loop below indexes three items and must not run past a shorter list.
    ASSERT_EQ(errors.Count(), 3u) << errors.ToString();
    // Paths count children from 0, so /children/3/children/0 is Pack inside Stand. Pack names no
    // layer, yet is reported as "Default" at the place where the key would stand.
    struct Flagged {
        const char* path;
        const char* layer;
    } flagged[] = {{"/children/1/layer", "\"Default\""}, {"/children/3/children/0/layer", "\"Default\""},
                   {"/children/4/layer", "\"Crushable\""}};
    // Faults are expected in the order the objects appear in the file.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(errors.items[i].file, "levels/yard.json");
        EXPECT_EQ(errors.items[i].path, flagged[i].path);
        EXPECT_NE(errors.items[i].message.find(flagged[i].layer), std::string::npos) << errors.items[i].message;
        // The message must name the layer to move to as well as the wrong one.
        EXPECT_NE(errors.items[i].message.find("\"Ignore Raycast\""), std::string::npos) << errors.items[i].message;
    }
}

// The store's price curve: a factor of 1000 prices the fourth of four cars at
// 1e8 coins, past what a price may be; a start below 1 or a factor of 0 gives
// cars away. The check names the setting in the scene that holds both the
// economy and the catalogue.
TEST(GameContent, APriceCurveCoinsCannotPayIsFlaggedAtItsSetting) {
    // The fourth car costs the start price times the factor squared: 100 * 1000 * 1000 is
    // 100000000, above the limit of 16777216, while the game's curve gives 100 * 1.5 * 1.5 = 225.
    struct Case {
        const char* name;
        double start, mult;
        std::string path, message;  // none: passes
    } cases[] = {
        {"the game's curve", 100, 1.5, "", ""},
        {"a factor of 1000", 100, 1000, "/children/0/components/0/_newCarCostMult", "car 4 of the 4 would cost 100000000 coins"},
        {"a negative start", -100, 1.5, "/children/0/components/0/_startCarCost", "expected a price from 1 to 16777216"},
        {"a factor of 0", 100, 0, "/children/0/components/0/_newCarCostMult", "expected a finite factor above 0"},
    };
    for (const Case& c : cases) {
        // Each case gets a folder of its own, so no files carry over from the case before.
        WyTest::TestFolder folder("wy-price-check");
        const auto dir = folder.Path();
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::create_directories(dir / "cars");
        std::filesystem::copy_file(WY_SOURCE_DIR "/content/physics.json", dir / "physics.json");
        // Four catalogue entries, which is where "car 4 of the 4" in the expected message comes
        // from.
        for (const char* car : {"a", "b", "c", "d"})
            std::ofstream(dir / "cars" / (std::string(car) + ".json")) << R"({"asset": "CarSkin", "_id": ")" << car << R"("})";
        // The case's numbers are streamed straight into the JSON. Economy is the first child and
        // EconomyManager its first component, hence the /children/0/components/0 in the expected
        // paths.
        std::ofstream(dir / "scenes" / "shop.json") << R"({"name": "Shop", "children": [
            {"name": "Economy", "components": [{"type": "EconomyManager", "_startCarCost": )"
                                                    << c.start << R"(, "_newCarCostMult": )" << c.mult << R"(}]},
            {"name": "Garage", "components": [{"type": "SkinSystem", "_skinsResourcesPath": "cars"}]}]})";
        Engine::ContentErrors errors = CheckWithTheGamesRules(dir, "scenes");
        // An empty path marks a case that must pass; it has no fault to look at, so the checks
        // below are skipped.
        if (c.path.empty()) {
            EXPECT_TRUE(errors.Empty()) << c.name << ": " << errors.ToString();
            continue;
        }
        // Exactly one fault: a bad curve is reported once at its setting, not once for each car it
        // misprices.
        ASSERT_EQ(errors.Count(), 1u) << c.name << ": " << errors.ToString();
        EXPECT_EQ(errors.items[0].file, "scenes/shop.json") << c.name;
        EXPECT_EQ(errors.items[0].path, c.path) << c.name;
        EXPECT_NE(errors.items[0].message.find(c.message), std::string::npos) << c.name << ": " << errors.items[0].message;
    }
}

// Four files, two faults: one level lacks the CarSpawnPoints object, one has it without any
// points, one is complete, and one is not a level.
TEST(GameContent, ALevelWithoutACarSpawnPointIsFlaggedWhereThePointsBelong) {
    WyTest::TestFolder folder("wy-spawn-check");
    const auto dir = folder.Path();
    std::filesystem::create_directories(dir / "levels");
    std::filesystem::copy_file(WY_SOURCE_DIR "/content/physics.json", dir / "physics.json");
    // An unbalanced fragment: it closes the components array and leaves the children array open
    // after its first entry, so each file below can add its own children and the closing brackets.
    const char* level = R"({"type": "LevelInfo"}], "children": [{"name": "HealthSpawnPoints"})";
    std::ofstream(dir / "levels" / "bare.json") << R"({"name": "Bare", "components": [)" << level << "]}";
    std::ofstream(dir / "levels" / "empty.json") << R"({"name": "Empty", "components": [)" << level
                                                 << R"(, {"name": "CarSpawnPoints"}]})";
    // A single point is enough to pass.
    std::ofstream(dir / "levels" / "good.json") << R"({"name": "Good", "components": [)" << level
                                                << R"(, {"name": "CarSpawnPoints", "children": [{"name": "P0"}]}]})";
    std::ofstream(dir / "levels" / "prop.json") << R"({"name": "Prop"})";  // no level: no rule
    Engine::ContentErrors errors = CheckWithTheGamesRules(dir, "levels");
    ASSERT_EQ(errors.Count(), 2u) << errors.ToString();
    EXPECT_EQ(errors.items[0].file, "levels/bare.json");
    // With no CarSpawnPoints object to point at, the fault names the list it should be in.
    EXPECT_EQ(errors.items[0].path, "/children");
    EXPECT_EQ(errors.items[1].file, "levels/empty.json");
    // Here the object exists as the second child, after HealthSpawnPoints, so the fault points at
    // its own absent child list.
    EXPECT_EQ(errors.items[1].path, "/children/1/children");
    EXPECT_NE(errors.items[1].message.find("CarSpawnPoints"), std::string::npos) << errors.items[1].message;
}
