// The game's executable: the windowed game, the headless runner and the
// content check, chosen by the command line.
#include "app/wreckyard/AppPaths.h"
#include "engine/content/ContentLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/prefs/PrefsStore.h"
#include "game/app/GameApp.h"
#include "game/tooling/SaveReport.h"
#include "game/tooling/BalanceReport.h"
#include "game/tooling/TraceCompare.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using namespace Engine;

namespace {

int CheckContent(const std::string& folderArg, const std::string& contentArg) {
    ComponentRegistry registry;
    App::RegisterAllTypes(registry);
    fs::path folder = folderArg;
    fs::path root = folder.is_absolute() || fs::exists(folder) ? fs::absolute(folder)
                                                               : App::FindContentDir(contentArg) / folder;
    // A sub-folder of the game's content still resolves paths from the content root.
    fs::path contentRoot = App::FindContentDir(contentArg);
    std::error_code ec;
    fs::path canonRoot = fs::weakly_canonical(contentRoot, ec), canonFolder = fs::weakly_canonical(root, ec);
    bool inside = std::mismatch(canonRoot.begin(), canonRoot.end(), canonFolder.begin(), canonFolder.end()).first ==
                  canonRoot.end();
    ContentLibrary library(inside ? canonRoot : canonFolder, registry);
    App::RegisterContentKinds(library);
    ContentErrors errors = library.CheckFolder(inside ? canonFolder : fs::path());
    for (const ContentError& e : errors.items) std::printf("%s\n", e.ToString().c_str());
    std::printf("%zu error%s in %s\n", errors.Count(), errors.Count() == 1 ? "" : "s", canonFolder.string().c_str());
    return errors.Empty() ? 0 : 1;
}

// Prints the stored progress without touching it: the store is opened read-only
// and a missing one is reported, not created.
int ShowSave(const std::string& dataArg) {
    fs::path file = App::DataDirFor(dataArg) / "prefs.sqlite";
    std::string error;
    auto prefs = PrefsStore::OpenReadOnly(file, &error);
    if (!prefs) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", Game::SaveReport::Build(*prefs).dump(2).c_str());
    return 0;
}

/// The balance report of a trace, as HTML or JSON by the file's extension.
int WriteReport(const std::string& traceFile, const std::string& reportFile) {
    std::ifstream trace(traceFile);
    if (!trace) {
        Log::Error("wreckyard", "Cannot read the trace '" + traceFile + "'");
        return 1;
    }
    const Game::BalanceReport report = Game::BalanceReport::FromTrace(trace);
    const bool json = fs::path(reportFile).extension() == ".json";
    std::ofstream out(reportFile, std::ios::trunc);
    out << (json ? report.ToJson().dump(1) + "\n" : report.ToHtml());
    if (!out.flush()) {
        Log::Error("wreckyard", "Cannot write the report '" + reportFile + "'");
        return 1;
    }
    std::printf("the balance report of %zu matches is in %s\n", report.matchSeconds.size(), reportFile.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Wreckyard: a car-battle arena game"};
    Game::GameOptions o;
    bool version = false;
    bool showSave = false;
    std::string checkContent, contentDir, dataDir;
    long long seed = 1;
    int matches = 1;
    float maxMatchSeconds = 180;
    cli.add_flag("--version", version, "Print the version and exit");
    cli.add_flag("--headless", o.headless, "Run without a window on the virtual clock; without --script, play matches on the autopilot");
    cli.add_option("--frames", o.frames, "Quit after this many frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--data-dir", dataDir, "Folder of the saved progress and analytics (default: the user's data folder)");
    cli.add_option("--content", contentDir, "The content folder (default: the one next to the build)");
    cli.add_flag("--show-save", showSave, "Print the stored progress of --data-dir as JSON and exit (changes nothing)");
    cli.add_option("--check-content", checkContent, "Load every template and asset under DIR, print every fault, exit 1 on any");
    cli.add_option("--seed", seed, "The random seed of the run");
    cli.add_option("--script", o.scriptFile, "Drive the game with a scenario file (JSON: timed sends, presses, releases)");
    auto* traceOption = cli.add_option("--trace", o.traceFile, "Write a JSON Lines trace of the run to this file");
    std::string expectTrace, reportFile, reportFrom;
    cli.add_option("--report", reportFile, "After the run (or from --report-from), write the balance report: FILE.html or FILE.json");
    cli.add_option("--report-from", reportFrom, "Report on this trace instead of playing (with --report)")->check(CLI::ExistingFile);
    cli.add_option("--record", o.recordFile, "Write the run as a script that replays it (--script FILE)");
    cli.add_option("--expect-trace", expectTrace,
                   "After the run, compare its --trace to this recorded trace and report the first line that differs")
        ->needs(traceOption);
    cli.add_option("--matches", matches, "Headless, without a script: matches to play (default 1)")->check(CLI::PositiveNumber);
    cli.add_option("--level", o.level, "Headless, without a script: play this level (1 the first) in every match")
        ->check(CLI::PositiveNumber);
    cli.add_option("--max-match-seconds", maxMatchSeconds, "Headless: give a match up after this much game time (default 180)")
        ->check(CLI::PositiveNumber);
    cli.add_option("--screenshot", o.screenshotFile, "Write a PNG of the frame at --screenshot-at");
    cli.add_option("--screenshot-at", o.screenshotAt, "Seconds of game time at which to take the screenshot")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--quit-after", o.quitAfter, "Quit after this many seconds")->check(CLI::NonNegativeNumber);
    cli.add_option("--width", o.width, "Window or off-screen frame width in pixels")->check(CLI::Range(64, 8192));
    cli.add_option("--height", o.height, "Window or off-screen frame height in pixels")->check(CLI::Range(64, 8192));
    cli.add_option("--quality", o.quality,
                   "Render quality for this run: low (lit per vertex, blob shadows, coarser round shapes, fewer "
                   "particles), medium or high (default: the "
                   "settings' choice, else picked from the first seconds' frame times)")
        ->check(CLI::IsMember({"low", "medium", "high"}));
    cli.add_flag("--gles", o.gles, "Render on an OpenGL ES 3.0 context, as on a phone (also WY_GLES=1)");
    cli.add_flag("--touch", o.touch, "In a window, the mouse plays a finger: presses arrive as touches");
    cli.add_option("--safe-area", o.safeArea,
                   "Screen edges the UI keeps clear of, px: TOP,RIGHT,BOTTOM,LEFT or one number (a phone's notch and home bar)");
    cli.add_flag("--debug-panel", o.debugPanel, "Show the on-device debug panel (always on in debug builds)");
    CLI11_PARSE(cli, argc, argv);

    if (const char* gles = std::getenv("WY_GLES"); gles && std::string(gles) == "1") o.gles = true;
    if (version) {
        std::printf("Wreckyard %s\n", WY_VERSION);
        return 0;
    }
    if (!checkContent.empty()) return CheckContent(checkContent, contentDir);
    if (showSave) return ShowSave(dataDir);
    if (const std::string ext = fs::path(reportFile).extension().string();
        !reportFile.empty() && ext != ".html" && ext != ".htm" && ext != ".json") {
        Log::Error("wreckyard", "The report '" + reportFile + "' must end in .html or .json");
        return 1;
    }
    if (!reportFrom.empty()) {
        if (reportFile.empty()) {
            Log::Error("wreckyard", "--report-from needs --report FILE.html or FILE.json");
            return 1;
        }
        return WriteReport(reportFrom, reportFile);
    }

    fs::path data = App::PrepareDataDir(dataDir);
    if (data.empty()) return 1;
    o.contentDir = App::FindContentDir(contentDir).string();
    o.dataDir = data.string();
    o.seed = seed;
    // The report is read from the run's trace: one is kept beside the last replay when none was asked for.
    if (!reportFile.empty() && o.traceFile.empty()) o.traceFile = (data / "replays" / "last-trace.jsonl").string();
    if (!reportFile.empty()) fs::create_directories(data / "replays");
    if (o.headless && o.scriptFile.empty() && o.frames == 0) o.matches = matches;
    if (o.headless) o.maxMatchSeconds = maxMatchSeconds;

    Game::GameApp app(o);
    int code = app.Run();
    if (!expectTrace.empty()) {
        std::ifstream expected(expectTrace), actual(o.traceFile);
        if (!expected) {
            Log::Error("wreckyard", "Cannot read the expected trace '" + expectTrace + "'");
            code = code ? code : 1;
        } else if (auto d = Game::TraceCompare::FirstDifference(expected, actual, {})) {
            Log::Error("wreckyard", "The replay diverged: " + d->Describe());
            code = code ? code : 3;
        } else {
            std::printf("the trace matches %s\n", expectTrace.c_str());
        }
    }
    if (!reportFile.empty()) {
        const int reported = WriteReport(o.traceFile, reportFile);
        code = code ? code : reported;
    }
    if (o.frames > 0 && app.GetScene())
        std::printf("ran %d frames (%.3f s of game time)\n", o.frames, app.GetScene()->GetTime().Now());
    return code;
}
