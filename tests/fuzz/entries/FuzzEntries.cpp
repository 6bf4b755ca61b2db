/*
 * Feeds raw bytes to the game's parsers and loaders, one function per input format, and drops the
 * results, since coming back at all is what counts. Scripts, skin records and WAV images are
 * parsed from memory as a string; content, prefs and trees are first written to a folder under the
 * system's temp directory, because their loaders read from disk. The content and tree entries
 * share one set of registries, and ByName turns a target's name into its function.
 */
#include "tests/fuzz/entries/FuzzEntries.h"

#include "engine/audio/WavFile.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/bt/TreeLoader.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "game/app/GameTypes.h"
#include "game/tooling/Scenario.h"
#include "game/bots/BotTypes.h"
#include "libs/skinsystem/Skin.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace Fuzz {
namespace {

// The explicit size keeps NUL bytes inside the input; building from the pointer alone would stop
// at the first one.
std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

/// A fresh, empty folder of this process for one input; the process's folder goes when it exits.
fs::path FreshFolder(const char* name) {
    struct ProcessFolder {
        // The process id keeps fuzzers running side by side out of each other's folders.
        fs::path path = fs::temp_directory_path() / ("wy-fuzz-" + std::to_string(::getpid()));
        ~ProcessFolder() {
            // The error_code overload does not throw on a filesystem error; an exception leaving a
            // destructor would end the process.
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    };
    static const ProcessFolder base;
    fs::path dir = base.path / name;
    // Clears what the previous input left, so a result depends on the current bytes alone.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void WriteFile(const fs::path& file, const uint8_t* data, size_t size) {
    // The temporary stream closes at the end of this statement, so the file is written out before
    // the caller opens it.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

/// Thousands of inputs a second: the game's warnings would drown the fuzzer's own output.
void Quiet() {
    static const bool once = [] {
        Engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)once;
}

struct Registries {
    Engine::ComponentRegistry types;
    Engine::TaskRegistry tasks;
    Registries() {
        Game::RegisterGameTypes(types);
        Game::RegisterBotTasks(tasks);
    }
};
const Registries& Registered() {
    // Built on the first call and reused, which spares each input the cost of registering every
    // type and task again.
    static const Registries r;
    return r;
}

}  // namespace

void Scenario(const uint8_t* data, size_t size) {
    Quiet();
    Engine::ContentErrors errors;
    (void)Game::Scenario::Parse(Text(data, size), "fuzz.json", errors);
}

void Content(const uint8_t* data, size_t size) {
    Quiet();
    const fs::path root = FreshFolder("content");
    WriteFile(root / "self.json", data, size);
    Engine::ContentLibrary library(root, Registered().types);
    Game::RegisterGameContentKinds(library, Registered().tasks);
    (void)library.CheckFolder(fs::path());
}

void SkinRecord(const uint8_t* data, size_t size) {
    Quiet();
    using Velmor::SkinSystem::Skin;
    // The parsed state is written and read once more, so the writer also runs on whatever state
    // odd bytes produce.
    const Velmor::SkinSystem::SkinState state = Skin::DeserializeInfo(Text(data, size));
    (void)Skin::DeserializeInfo(Skin::SerializeInfo(state));
}

void Prefs(const uint8_t* data, size_t size) {
    Quiet();
    const fs::path dir = FreshFolder("prefs");
    WriteFile(dir / "prefs.sqlite", data, size);
    auto store = Engine::PrefsStore::Open(dir / "prefs.sqlite");
    (void)store->GetInt("saved_level_num");
    (void)store->GetString("current_skin");
    (void)store->GetFloat("volume");
    // Values are set after the reads so that Save has changes to write to a store that may have
    // started out damaged.
    store->SetInt("saved_level_num", 1);
    store->SetString("current_skin", "jeep");
    (void)store->Save();
}

void Wav(const uint8_t* data, size_t size) {
    Quiet();
    std::string error;
    (void)Engine::WavFile::Parse(Text(data, size), "fuzz", error);
}

void Tree(const uint8_t* data, size_t size) {
    Quiet();
    const fs::path root = FreshFolder("tree");
    WriteFile(root / "tree.json", data, size);
    Engine::ContentLibrary library(root, Registered().types);
    Engine::ContentErrors errors;
    (void)Engine::TreeLoader::Load(library, "tree.json", Registered().tasks, errors);
}

Entry ByName(std::string_view target) {
    struct Named {
        std::string_view name;
        Entry entry;
    };
    static constexpr Named ENTRIES[] = {{"scenario", Scenario}, {"content", Content}, {"skin_record", SkinRecord},
                                        {"prefs", Prefs},       {"wav", Wav},         {"tree", Tree}};
    for (const Named& n : ENTRIES)
        if (n.name == target) return n.entry;
    return nullptr;
}

}  // namespace Fuzz
