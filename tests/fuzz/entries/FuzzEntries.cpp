#include "tests/fuzz/entries/FuzzEntries.h"

#include "engine/audio/WavFile.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/bt/TreeLoader.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "game/app/GameApp.h"
#include "game/app/GameTypes.h"
#include "game/tooling/BalanceReport.h"
#include "game/tooling/Scenario.h"
#include "game/tooling/TraceCompare.h"
#include "game/tooling/TraceLine.h"
#include "game/bots/BotTypes.h"
#include "libs/skinsystem/Skin.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace Fuzz {
namespace {

std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

/// A fresh, empty folder of this process for one input; the process's folder goes when it exits.
fs::path FreshFolder(const char* name) {
    struct ProcessFolder {
        fs::path path = fs::temp_directory_path() / ("wy-fuzz-" + std::to_string(::getpid()));
        ~ProcessFolder() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    };
    static const ProcessFolder base;
    fs::path dir = base.path / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void WriteFile(const fs::path& file, const uint8_t* data, size_t size) {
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
    const bool wrote = store->SetInt("saved_level_num", 1) && store->SetString("current_skin", "jeep") &&
                       store->SetFloat("volume", 0.5f);
    (void)store->Save();
    const bool inMemory = store->IsInMemory();
    store.reset();
    // What a store said it kept is there when it is opened again.
    if (!wrote || inMemory) return;
    auto again = Engine::PrefsStore::Open(dir / "prefs.sqlite");
    if (again->GetInt("saved_level_num") != 1 || again->GetString("current_skin") != "jeep" ||
        again->GetFloat("volume") != 0.5f)
        __builtin_trap();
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

void ReportFrom(const uint8_t* data, size_t size) {
    Quiet();
    std::istringstream trace(Text(data, size));
    const Game::BalanceReport report = Game::BalanceReport::FromTrace(trace);
    (void)report.ToJson().dump(1);
    (void)report.ToHtml();
}

void ExpectTrace(const uint8_t* data, size_t size) {
    Quiet();
    const std::string text = Text(data, size);
    const size_t cut = text.find('\0');
    std::istringstream expected(text.substr(0, cut)), actual(cut == std::string::npos ? text : text.substr(cut + 1));
    if (auto d = Game::TraceCompare::FirstDifference(expected, actual, {"t", "frame"}))
        (void)nlohmann::json(d->Describe()).dump();  // throws (a finding) on text that is not UTF-8
}

namespace {
// Sets the patch's settings on every component of the types it names, through the
// whole tree, and on an asset of a type it names.
void Patch(nlohmann::ordered_json& entity, const nlohmann::ordered_json& patch) {
    if (!entity.is_object()) return;
    if (auto a = entity.find("asset"); a != entity.end() && a->is_string())
        if (auto p = patch.find(a->get<std::string>()); p != patch.end() && p->is_object())
            for (auto it = p->begin(); it != p->end(); ++it) entity[it.key()] = it.value();
    if (auto c = entity.find("components"); c != entity.end() && c->is_array())
        for (auto& component : *c)
            if (component.is_object() && component.contains("type") && component["type"].is_string())
                if (auto p = patch.find(component["type"].get<std::string>()); p != patch.end() && p->is_object())
                    for (auto it = p->begin(); it != p->end(); ++it) component[it.key()] = it.value();
    if (auto c = entity.find("children"); c != entity.end() && c->is_array())
        for (auto& child : *c) Patch(child, patch);
}
}  // namespace

void ContentPlay(const uint8_t* data, size_t size) {
    Quiet();
    // The game's content, copied once a process; each input changes the first arena.
    static const fs::path content = [] {
        const fs::path copy = FreshFolder("content-play") / "content";
        fs::copy(WY_SOURCE_DIR "/content", copy, fs::copy_options::recursive);
        return copy;
    }();
    // What the first match plays: its arena, the crate stands, the aid packs, the items, the cars and the zombies.
    static const char* const EDITED[] = {"levels/arena_01.json", "items/item_spawn_point.json", "items/aid_spawner.json",
                                         "items/car_items_config.json", "items/minigun.json", "items/cannon.json",
                                         "items/saw.json", "items/bomb.json", "cars/jeep.json", "cars/racer.json",
                                         "cars/van.json", "zombies/zombie.json"};
    static const std::vector<nlohmann::ordered_json> originals = [] {
        std::vector<nlohmann::ordered_json> files;
        for (const char* f : EDITED) files.push_back(nlohmann::ordered_json::parse(std::ifstream(content / f)));
        return files;
    }();
    nlohmann::ordered_json patch;
    if (!Game::TraceLine::Parse(Text(data, size), patch)) return;
    for (size_t i = 0; i < originals.size(); ++i) {
        nlohmann::ordered_json edited = originals[i];
        Patch(edited, patch);
        std::ofstream(content / EDITED[i], std::ios::trunc) << Game::TraceLine::Dump(edited);
    }
    {
        Engine::ContentLibrary library(content, Registered().types);
        Game::RegisterGameContentKinds(library, Registered().tasks);
        for (const char* folder : {"levels", "items", "cars", "zombies"})
            if (!library.CheckFolder(folder).Empty()) return;
    }
    Game::GameOptions o;
    o.headless = true;
    o.contentDir = content.string();
    o.dataDir = FreshFolder("content-play-data").string();
    o.quitAfter = 4;  // s of game time: the loading screen, then the arena on the autopilot
    (void)Game::GameApp(o).Run();
}

Entry ByName(std::string_view target) {
    struct Named {
        std::string_view name;
        Entry entry;
    };
    static constexpr Named ENTRIES[] = {{"scenario", Scenario}, {"content", Content}, {"skin_record", SkinRecord},
                                        {"prefs", Prefs},       {"wav", Wav},         {"tree", Tree},
                                        {"report_from", ReportFrom}, {"expect_trace", ExpectTrace},
                                        {"content_play", ContentPlay}};
    for (const Named& n : ENTRIES)
        if (n.name == target) return n.entry;
    return nullptr;
}

}  // namespace Fuzz
