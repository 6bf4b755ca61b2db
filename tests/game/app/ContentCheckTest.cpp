// The scenes and arenas pass the content check with every type of the game registered.
#include "game/app/GameTypes.h"

#include "engine/bt/TaskRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "game/bots/BotTypes.h"
#include "tests/common/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

TEST(GameContent, ScenesAndLevelsHaveNoFaults) {
    Engine::ComponentRegistry registry;
    Engine::TaskRegistry tasks;
    Game::RegisterGameTypes(registry);
    Game::RegisterBotTasks(tasks);
    Engine::ContentLibrary library(WY_SOURCE_DIR "/content", registry);
    Game::RegisterGameContentKinds(library, tasks);
    for (const char* folder : {"scenes", "levels"}) {
        Engine::ContentErrors errors = library.CheckFolder(folder);
        EXPECT_TRUE(errors.Empty()) << folder << ":\n" << errors.ToString();
    }
}

namespace {
// The content check of `dir/levels` with every type of the game registered.
Engine::ContentErrors CheckLevels(const std::filesystem::path& dir) {
    Engine::ComponentRegistry registry;
    Engine::TaskRegistry tasks;
    Game::RegisterGameTypes(registry);
    Game::RegisterBotTasks(tasks);
    Engine::ContentLibrary library(dir, registry);
    Game::RegisterGameContentKinds(library, tasks);
    return library.CheckFolder("levels");
}
}  // namespace

TEST(GameContent, ADoorWhoseTriggerStopsZombiesIsFlaggedWhereItStands) {
    WyTest::TestFolder folder("wy-door-check");
    const auto dir = folder.Path();
    std::filesystem::create_directories(dir / "levels");
    std::filesystem::copy_file(WY_SOURCE_DIR "/content/physics.json", dir / "physics.json");
    std::ofstream(dir / "levels" / "yard.json") << R"({"name": "Yard", "children": [
        {"name": "Fence"},
        {"name": "Door", "layer": "Default", "components": [
            {"type": "BoxCollider", "size": [4, 2, 2], "isTrigger": true}, {"type": "DoorKiller"}],
         "children": [{"name": "Leaf"}]},
        {"name": "Gate", "layer": "Ignore Raycast", "components": [
            {"type": "BoxCollider", "size": [4, 2, 2], "isTrigger": true}, {"type": "DoorKiller"}],
         "children": [{"name": "Leaf"}]}]})";
    Engine::ContentErrors errors = CheckLevels(dir);
    ASSERT_EQ(errors.Count(), 1u) << errors.ToString();
    EXPECT_EQ(errors.items[0].file, "levels/yard.json");
    EXPECT_EQ(errors.items[0].path, "/children/1/layer");
    EXPECT_NE(errors.items[0].message.find("\"Default\""), std::string::npos) << errors.items[0].message;
}

TEST(GameContent, ALevelWithoutACarSpawnPointIsFlaggedWhereThePointsBelong) {
    WyTest::TestFolder folder("wy-spawn-check");
    const auto dir = folder.Path();
    std::filesystem::create_directories(dir / "levels");
    std::filesystem::copy_file(WY_SOURCE_DIR "/content/physics.json", dir / "physics.json");
    const char* level = R"({"type": "LevelInfo"}], "children": [{"name": "HealthSpawnPoints"})";
    std::ofstream(dir / "levels" / "bare.json") << R"({"name": "Bare", "components": [)" << level << "]}";
    std::ofstream(dir / "levels" / "empty.json") << R"({"name": "Empty", "components": [)" << level
                                                 << R"(, {"name": "CarSpawnPoints"}]})";
    std::ofstream(dir / "levels" / "good.json") << R"({"name": "Good", "components": [)" << level
                                                << R"(, {"name": "CarSpawnPoints", "children": [{"name": "P0"}]}]})";
    std::ofstream(dir / "levels" / "prop.json") << R"({"name": "Prop"})";  // no level: no rule
    Engine::ContentErrors errors = CheckLevels(dir);
    ASSERT_EQ(errors.Count(), 2u) << errors.ToString();
    EXPECT_EQ(errors.items[0].file, "levels/bare.json");
    EXPECT_EQ(errors.items[0].path, "/children");
    EXPECT_EQ(errors.items[1].file, "levels/empty.json");
    EXPECT_EQ(errors.items[1].path, "/children/1/children");
    EXPECT_NE(errors.items[1].message.find("CarSpawnPoints"), std::string::npos) << errors.items[1].message;
}
