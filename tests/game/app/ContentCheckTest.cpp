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

TEST(GameContent, ATriggerVolumeOnALayerThatStopsZombiesIsFlaggedWhereItStands) {
    WyTest::TestFolder folder("wy-trigger-check");
    const auto dir = folder.Path();
    std::filesystem::create_directories(dir / "levels");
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
    Engine::ComponentRegistry registry;
    Engine::TaskRegistry tasks;
    Game::RegisterGameTypes(registry);
    Game::RegisterBotTasks(tasks);
    Engine::ContentLibrary library(dir, registry);
    Game::RegisterGameContentKinds(library, tasks);
    Engine::ContentErrors errors = library.CheckFolder("levels");
    ASSERT_EQ(errors.Count(), 3u) << errors.ToString();
    struct Flagged {
        const char* path;
        const char* layer;
    } flagged[] = {{"/children/1/layer", "\"Default\""}, {"/children/3/children/0/layer", "\"Default\""},
                   {"/children/4/layer", "\"Crushable\""}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(errors.items[i].file, "levels/yard.json");
        EXPECT_EQ(errors.items[i].path, flagged[i].path);
        EXPECT_NE(errors.items[i].message.find(flagged[i].layer), std::string::npos) << errors.items[i].message;
        EXPECT_NE(errors.items[i].message.find("\"Ignore Raycast\""), std::string::npos) << errors.items[i].message;
    }
}
