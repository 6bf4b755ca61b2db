/*
 * Drives the fit as a loop over files and child processes. Run loads the starting numbers once
 * with ReadNumbers, measures them, then repeats Adjust, WriteNumbers and Measure for the given
 * rounds. The numbers carry over from round to round in _numbers, but the child games get them
 * through the level files, so a write has to come before the next measure. LevelList::Place turns
 * a level into a file and a pass for reading and writing alike, which keeps both on the same slot.
 */
#include "game/tooling/Tuner.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>

// POSIX leaves this declaration to the program; posix_spawn takes it below so that the child games
// inherit this process's environment.
extern char** environ;

namespace Game {
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// A file that cannot be opened and one that does not parse both give nullopt: the false argument
// turns the parser's exceptions off, and a failed parse yields a discarded value instead.
std::optional<Json> ReadJson(const fs::path& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    Json j = Json::parse(in, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

// The first component of `type` anywhere in a template tree.
const Json* FindComponent(const Json& node, const std::string& type) {
    // A node's own components come before its children, depth first. The result points into the
    // caller's tree, so that tree has to outlive it.
    if (node.contains("components") && node["components"].is_array())
        for (const Json& c : node["components"])
            if (c.value("type", "") == type) return &c;
    if (node.contains("children") && node["children"].is_array())
        for (const Json& child : node["children"])
            if (const Json* found = FindComponent(child, type)) return found;
    return nullptr;
}

struct LevelList {
    std::vector<std::string> files;  // content paths of the Level assets
    bool repeatLast = true;          // "Last": the last `window` levels come round again
    int window = 5;
    /// The level file index and the pass of level `level` (1 the first).
    std::pair<int, int> Place(int level) const {
        const int n = level - 1, count = int(files.size());
        if (n < count) return {n, 1};
        const int w = repeatLast ? std::clamp(window, 1, count) : count;
        // With 8 files and a window of 5, level 9 has n = 8 and gives file 3, pass 2; level 13
        // gives file 7, still pass 2; level 14 starts the window again at file 3, pass 3.
        return {count - w + (n - count) % w, 2 + (n - count) / w};
    }
};

std::optional<LevelList> ReadLevelList(const fs::path& content) {
    auto scene = ReadJson(content / "scenes" / "main.json");
    if (!scene) return std::nullopt;
    const Json* system = FindComponent(*scene, "LevelSystem");
    if (!system || !system->contains("_levels")) return std::nullopt;
    LevelList list;
    for (const Json& f : (*system)["_levels"]) list.files.push_back(f.get<std::string>());
    // A value other than "Last" makes the entire list come round again, and the window is then
    // ignored.
    list.repeatLast = system->value("_levelRepeating", "Last") == "Last";
    list.window = system->value("_repeatLast", 5);
    // Place needs at least one file: with none, its clamp bounds would cross and its modulo would
    // divide by zero.
    if (list.files.empty()) return std::nullopt;
    return list;
}

double Rate(int wins, int losses) { return wins + losses > 0 ? double(wins) / (wins + losses) : 0.0; }

}  // namespace

double Tuner::NoviceTarget(int level) {
    const double t = std::clamp((level - 1) / 9.0, 0.0, 1.0);
    // Level 4 gives t = 3/9 and a target of about 0.67.
    return 0.8 - 0.4 * t;
}

Tuner::Numbers Tuner::Adjust(const Numbers& now, int level, double novice, double expert) {
    Numbers n = now;
    double error = novice - NoviceTarget(level);  // > 0: too easy
    // A weak expert can only pull the error down. With the novice 0.2 above target but the expert
    // at 0.6, the error becomes -0.2 and the level gets easier.
    if (expert < EXPERT_FLOOR) error = std::min(error, expert - EXPERT_FLOOR);  // the expert's floor comes first
    // Misses under five points count as noise and leave the numbers alone.
    if (std::fabs(error) < 0.05) return n;
    // The goal moves by up to a third; the bots, their tempers and their arrival follow larger misses.
    const double step = std::clamp(error, -0.5, 0.5);
    // 45 zombies and an error of 0.2 give 45 * 1.12 = 50.4, so 50; the capped step limits one
    // round's change to 30%.
    n.zombies = std::clamp(int(std::lround(now.zombies * (1.0 + 0.6 * step))), 10, 120);
    if (std::fabs(error) >= 0.15) {
        const int more = error > 0 ? 1 : -1;
        n.bots = std::clamp(now.bots + more, 1, 8);
        n.minAggressive = std::clamp(now.minAggressive + 0.1f * float(more), 0.0f, 1.0f);
        // The lower bound is the minimum just moved, so the range cannot turn inside out; this has
        // to follow the line above.
        n.maxAggressive = std::clamp(now.maxAggressive + 0.1f * float(more), n.minAggressive, 1.0f);
        n.botsStartDelay = std::clamp(now.botsStartDelay - 1.5f * float(more), 0.0f, 10.0f);
    }
    return n;
}

std::string Tuner::LevelFile(int index) const {
    auto list = ReadLevelList(_o.contentDir);
    return list && index < int(list->files.size()) ? (fs::path(_o.contentDir) / list->files[size_t(index)]).string() : "";
}

bool Tuner::ReadNumbers() {
    auto list = ReadLevelList(_o.contentDir);
    if (!list) {
        std::fprintf(_out, "tune: no level list in %s/scenes/main.json\n", _o.contentDir.c_str());
        return false;
    }
    _arenas = int(list->files.size());
    for (int level = 1; level <= _o.levels; ++level) {
        const auto [index, pass] = list->Place(level);
        const fs::path file = fs::path(_o.contentDir) / list->files[size_t(index)];
        auto asset = ReadJson(file);
        auto arena = asset ? ReadJson(fs::path(_o.contentDir) / asset->value("_reference", "")) : std::nullopt;
        const Json* info = arena ? FindComponent(*arena, "LevelInfo") : nullptr;
        // A missing level file, a missing arena and an arena without the component all end here as
        // null, so past this check asset is known to hold a value.
        if (!info) {
            std::fprintf(_out, "tune: %s names no arena with a LevelInfo\n", file.c_str());
            return false;
        }
        Numbers n;
        n.bots = info->value("_botsAmount", n.bots);
        n.zombies = info->value("_zombiesAmount", n.zombies);
        n.minAggressive = info->value("_minChanceToSpawnAggressiveBot", n.minAggressive);
        n.maxAggressive = info->value("_maxChanceToSpawnAggressiveBot", n.maxAggressive);
        n.botsStartDelay = info->value("_botsStartDelay", n.botsStartDelay);
        // The pass's entry (else the last one) over the arena's own.
        if (asset->contains("_passes") && (*asset)["_passes"].is_array() && !(*asset)["_passes"].empty()) {
            const Json& passes = (*asset)["_passes"];
            // Pass 3 of a level file with a single entry reads entry 0.
            const Json& p = passes[size_t(std::min<int>(pass - 1, int(passes.size()) - 1))];
            auto over = [&](const char* key, auto& value) {
                // A missing, non-numeric or negative entry leaves the arena's number in place. The
                // decay strips the reference from value's type, so get reads a plain int or float.
                if (p.contains(key) && p[key].is_number() && p[key].get<double>() >= 0) value = p[key].get<std::decay_t<decltype(value)>>();
            };
            over("_botsAmount", n.bots);
            over("_zombiesAmount", n.zombies);
            over("_minChanceToSpawnAggressiveBot", n.minAggressive);
            over("_maxChanceToSpawnAggressiveBot", n.maxAggressive);
            over("_botsStartDelay", n.botsStartDelay);
        }
        _numbers[level] = n;
    }
    return true;
}

bool Tuner::WriteNumbers() const {
    auto list = ReadLevelList(_o.contentDir);
    if (!list) return false;
    for (const auto& [level, n] : _numbers) {
        const auto [index, pass] = list->Place(level);
        const fs::path file = fs::path(_o.contentDir) / list->files[size_t(index)];
        // Read afresh for each level, since two levels can share a file under different passes and
        // the later one must keep what the earlier one wrote.
        auto asset = ReadJson(file);
        if (!asset) return false;
        // The lookup adds a null when the key is absent, which the next line turns into an array.
        // Missing passes before this one are then filled with copies of the last entry.
        Json& passes = (*asset)["_passes"];
        if (!passes.is_array()) passes = Json::array();
        while (int(passes.size()) < pass) passes.push_back(passes.empty() ? Json::object() : passes.back());
        auto round2 = [](float v) { return std::round(double(v) * 100.0) / 100.0; };
        // The entry is replaced as a whole, leaving just these five keys. Rounding to two decimals
        // keeps float noise such as 0.4000000059 out of the file.
        passes[size_t(pass - 1)] = {{"_botsAmount", n.bots},
                                    {"_zombiesAmount", n.zombies},
                                    {"_minChanceToSpawnAggressiveBot", round2(n.minAggressive)},
                                    {"_maxChanceToSpawnAggressiveBot", round2(n.maxAggressive)},
                                    {"_botsStartDelay", round2(n.botsStartDelay)}};
        // The temporary stream closes at the end of this statement, so the next level's read finds
        // the finished text.
        std::ofstream(file, std::ios::trunc) << asset->dump(1) << "\n";
    }
    return true;
}

Tuner::Curve Tuner::Measure(int round) {
    struct Cell {
        int level;
        std::string model;
        fs::path dir;
    };
    std::vector<Cell> cells;
    for (int level = 1; level <= _o.levels; ++level)
        for (const std::string& model : _o.models)
            cells.push_back({level, model, fs::path(_o.workDir) / ("r" + std::to_string(round) + "-l" + std::to_string(level) + "-" + model)});
    std::map<pid_t, size_t> running;
    size_t next = 0;
    auto start = [&](size_t i) {
        const Cell& c = cells[i];
        // Clearing the folder also removes an old report.json, so a run that fails cannot be
        // credited with an earlier result.
        fs::remove_all(c.dir);
        fs::create_directories(c.dir);
        // With seed 1, round 1, level 3 and the third model this is 1 + 1000 + 30 + 2 = 1033. The
        // steps of ten leave room for ten models per level.
        const long long seed = _o.seed + 1000LL * round + 10LL * c.level + long(std::find(_o.models.begin(), _o.models.end(), c.model) - _o.models.begin());
        std::vector<std::string> args{_o.executable, "--headless", "--content", _o.contentDir, "--data-dir", c.dir.string(),
                                      "--seed", std::to_string(seed), "--level", std::to_string(c.level), "--player", c.model,
                                      "--matches", std::to_string(_o.matches), "--max-match-seconds", std::to_string(_o.maxMatchSeconds),
                                      "--report", (c.dir / "report.json").string()};
        std::vector<char*> argv;
        // argv borrows the strings' buffers, so args must not change from here until the spawn.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's stdout and stderr go to files in its own folder, which keeps parallel runs
        // from mixing their output with the tables.
        posix_spawn_file_actions_addopen(&actions, 1, (c.dir / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, (c.dir / "err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        // posix_spawn returns 0 on success and does not search PATH. A run that fails to start is
        // not entered in running and shows up later as a missing report.
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) running[pid] = i;
        posix_spawn_file_actions_destroy(&actions);
    };
    // Keeps up to jobs children going, at least one even for a setting of 0, and starts the next
    // as soon as any of them ends.
    while (next < cells.size() || !running.empty()) {
        while (next < cells.size() && int(running.size()) < std::max(1, _o.jobs)) start(next++);
        // Reached when the remaining cells were all tried and none started; there would be no
        // child to wait for.
        if (running.empty()) break;
        int status = 0;
        pid_t done = waitpid(-1, &status, 0);
        if (done > 0) running.erase(done);
    }
    Curve curve;
    for (const Cell& c : cells) {
        int wins = 0, losses = 0;
        // The report decides, not the exit status. Wins and losses are pooled over its arenas and
        // passes before dividing: 7 of 10 and 1 of 2 make 8 of 12, about 0.67.
        if (auto report = ReadJson(c.dir / "report.json"); report && report->contains("arenas"))
            for (const auto& [arena, passes] : (*report)["arenas"].items())
                for (const auto& [pass, l] : passes.items()) {
                    wins += l.value("wins", 0);
                    losses += l.value("losses", 0);
                }
        else
            std::fprintf(_out, "tune: no report from level %d, %s (see %s)\n", c.level, c.model.c_str(), c.dir.c_str());
        curve[c.level][c.model] = Rate(wins, losses);
    }
    return curve;
}

void Tuner::Print(const char* title, const Curve& curve) const {
    std::fprintf(_out, "%s (win %% of the player's lives, %d matches a cell)\nlevel  target", title, _o.matches);
    for (const std::string& m : _o.models) std::fprintf(_out, " %8s", m.c_str());
    std::fprintf(_out, "   bots zombies aggressive  delay\n");
    for (const auto& [level, rates] : curve) {
        std::fprintf(_out, "%5d  %5.0f%%", level, NoviceTarget(level) * 100);
        for (const std::string& m : _o.models) std::fprintf(_out, " %7.0f%%", rates.count(m) ? rates.at(m) * 100 : 0.0);
        // Run prints before it adjusts again, so the numbers in a row are the ones its rates were
        // played with.
        const Numbers& n = _numbers.at(level);
        std::fprintf(_out, "   %4d %7d  %.2f-%.2f %5.1fs\n", n.bots, n.zombies, n.minAggressive, n.maxAggressive, n.botsStartDelay);
    }
    // Flushed because the next round can take long, and redirected output would otherwise sit in
    // the buffer.
    std::fflush(_out);
}

int Tuner::Run() {
    if (!ReadNumbers()) return 1;
    fs::create_directories(_o.workDir);
    Curve curve = Measure(0);
    Print("before", curve);
    for (int round = 1; round <= _o.rounds; ++round) {
        for (auto& [level, n] : _numbers) {
            auto& rates = curve[level];
            // A model left out of the options has no effect on the fit: the novice falls back to
            // its target, an error of 0, and the expert to 1.0, above the floor. Other models are
            // measured and printed but do not steer.
            n = Adjust(n, level, rates.count("novice") ? rates["novice"] : NoviceTarget(level),
                       rates.count("expert") ? rates["expert"] : 1.0);
        }
        if (!WriteNumbers()) {
            std::fprintf(_out, "tune: cannot write the level files under %s\n", _o.contentDir.c_str());
            return 1;
        }
        curve = Measure(round);
        Print(round == _o.rounds ? "after" : "fitting", curve);
    }
    return 0;
}

}  // namespace Game
