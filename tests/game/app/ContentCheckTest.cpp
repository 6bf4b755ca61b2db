// The scenes and arenas pass the content check with every type of the game registered.
#include "game/app/GameTypes.h"

#include "engine/bt/TaskRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "game/bots/BotTypes.h"

#include <gtest/gtest.h>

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
