/*
 * Works out the content folder and the data folder a run uses, and hands the game's type lists to
 * the engine. Each folder search takes an explicit path first and then falls through its
 * candidates in order, the first match winning. Only PrepareDataDir creates anything on disk; the
 * other lookups just answer. The content kinds share one process-wide task registry across calls.
 */
#include "app/wreckyard/AppPaths.h"

#include "engine/content/ContentLibrary.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/log/Log.h"
#include "game/app/GameTypes.h"
#include "game/bots/BotTypes.h"

#include <cstdlib>
#include <unistd.h>

namespace fs = std::filesystem;

namespace App {

// An unreadable link gives the working directory instead, so callers always have a base to search
// from.
static fs::path ExeDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

fs::path FindContentDir(const std::string& given) {
    // An explicit folder is not checked for existence, so a mistyped one is not replaced by a
    // fallback.
    if (!given.empty()) return fs::absolute(given);
    // Installed (or unpacked from the package anywhere): bin/wreckyard beside share/wreckyard.
    if (std::error_code ec; fs::is_regular_file(ExeDir() / "../share/wreckyard/scenes/main.json", ec))
        return fs::weakly_canonical(ExeDir() / "../share/wreckyard");
    // A build tree (build/bin/wreckyard) or a folder with the content beside the binary.
    for (fs::path candidate : {ExeDir() / "../../content", ExeDir() / "../content", ExeDir() / "content"}) {
        std::error_code ec;
        if (fs::is_directory(candidate, ec)) return fs::weakly_canonical(candidate);
    }
    return fs::path(WY_SOURCE_DIR) / "content";
}

fs::path DataDirFor(const std::string& given) {
    if (!given.empty()) return given;
    // A variable set to an empty string counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "wreckyard";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/wreckyard";
    return fs::current_path() / "wreckyard-data";
}

fs::path PrepareDataDir(const std::string& given) {
    fs::path dir = DataDirFor(given);
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        Engine::Log::Error("wreckyard", "cannot create the data folder " + dir.string() + ": " + ec.message());
        return {};
    }
    return fs::absolute(dir);
}

void RegisterAllTypes(Engine::ComponentRegistry& registry) { Game::RegisterGameTypes(registry); }

void RegisterContentKinds(Engine::ContentLibrary& library) {
    // The checkers keep the task registry: it lives as long as the process.
    static Engine::TaskRegistry tasks;
    // Registering another library reuses the same tasks without adding them twice.
    static bool registered = false;
    if (!registered) {
        Game::RegisterBotTasks(tasks);
        registered = true;
    }
    Game::RegisterGameContentKinds(library, tasks);
}

}  // namespace App
