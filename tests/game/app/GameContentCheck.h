#pragma once
// The content check of a folder with every type, task and rule of the game, as
// `wreckyard --check-content` runs it.
#include "engine/bt/TaskRegistry.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "game/app/GameTypes.h"
#include "game/bots/BotTypes.h"

#include <filesystem>

namespace WyTest {

inline Engine::ContentErrors CheckWithTheGamesRules(const std::filesystem::path& root, const char* folder) {
    Engine::ComponentRegistry registry;
    Engine::TaskRegistry tasks;
    Game::RegisterGameTypes(registry);
    Game::RegisterBotTasks(tasks);
    Engine::ContentLibrary library(root, registry);
    Game::RegisterGameContentKinds(library, tasks);
    return library.CheckFolder(folder);
}

}  // namespace WyTest
