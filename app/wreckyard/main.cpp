// The game's executable: the windowed game, the headless runner and the
// content check, chosen by the command line.
#include "app/wreckyard/AppPaths.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/FileProblem.h"
#include "engine/log/Log.h"
#include "engine/log/LogFile.h"
#include "engine/scene/Scene.h"
#include "engine/prefs/PrefsStore.h"
#include "game/app/BuildInfo.h"
#include "game/app/GameApp.h"
#include "game/tooling/SaveReport.h"
#include "game/tooling/BalanceReport.h"
#include "game/tooling/TraceCompare.h"
#include "game/tooling/Tuner.h"
#include "game/flow/LevelSystem.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstring>
#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace Engine;

namespace {

// Set once in main after parsing, for helpers such as WriteReport that don't receive the options.
bool g_quiet = false;  // --quiet: nothing on stdout, only errors on stderr
constexpr int EXIT_REFUSED = 6;  // the command line was refused

// The exit codes listed here must stay in step with main. It sets 0, 1, 3 and 6 itself, while 2, 4
// and 5 can only reach the shell through the value that GameApp::Run or Tuner::Run returns.
constexpr const char* HELP_FOOTER = R"(Keys in a window:
  arrow keys, A/D      steer (or hold the mouse left or right of the centre)
  Escape, Backspace    in a match: the pause panel (again: resume); elsewhere: back a screen,
                       on the menu the exit prompt
  F11, Alt+Enter       desktop fullscreen on and off (also in the settings)
Exit codes:
  0  done
  1  a bad script, content or data folder; a headless run that played fewer matches than asked
  2  no display for a window (run with --headless)
  3  --expect-trace: the replay's trace differs from the recorded one
  4  another Wreckyard is using the data folder
  5  the data folder was saved by a newer Wreckyard (nothing is read or written)
  6  the command line was refused (an unknown option, a value out of range)
The log of every run is DATA_DIR/logs/wreckyard.log (the last runs beside it).)";

// A whole number within [min, max], with the bounds in the words of the option.
CLI::Validator WholeAtLeast(long long min) {
    // CLI11 takes an empty string from a validator as acceptance and any other text as the error
    // to print. The text is parsed as long long so that a value too big for an int is still seen:
    // "3000000000" parses without ERANGE but fails the INT_MAX test, and "12x" fails because
    // parsing stops at the x.
    return CLI::Validator(
        [min](std::string& text) -> std::string {
            // strtoll sets errno on overflow but never clears it, so an old ERANGE would make a
            // good number look too large.
            errno = 0;
            char* end = nullptr;
            const long long v = std::strtoll(text.c_str(), &end, 10);
            if (end == text.c_str() || *end != '\0') return "expected a whole number, got '" + text + "'";
            if (errno == ERANGE || v > INT_MAX) return "'" + text + "' is too large (at most " + std::to_string(INT_MAX) + ")";
            if (v < min) return "'" + text + "' is below " + std::to_string(min) + " (expected " + std::to_string(min) + " or more)";
            return "";
        },
        min == 0 ? "N >= 0" : "N >= " + std::to_string(min));
}

// A number of seconds: 0 or more, or above 0.
CLI::Validator Seconds(bool zeroAllowed) {
    // strtod also accepts "inf" and "nan". Both are refused as not finite, which matters for NaN
    // because it compares false with 0 and would pass the range test below.
    return CLI::Validator(
        [zeroAllowed](std::string& text) -> std::string {
            char* end = nullptr;
            const double v = std::strtod(text.c_str(), &end);
            if (end == text.c_str() || *end != '\0' || !std::isfinite(v)) return "expected a number of seconds, got '" + text + "'";
            // With zeroAllowed, "0" passes and "-0.5" fails; without it, "0" fails too.
            if (zeroAllowed ? v < 0 : v <= 0)
                return "'" + text + "' is " + (zeroAllowed ? "below 0 (expected 0 or more seconds)" : "not above 0 (expected more than 0 seconds)");
            return "";
        },
        zeroAllowed ? "SECONDS >= 0" : "SECONDS > 0");
}

// What a crash leaves for the player: where the run's log is. Only what is safe in a signal handler.
extern "C" void OnCrash(int signal) {
    // The message goes out in pieces through write(2), with no formatting, string building or
    // stdio buffer. A failed write is ignored since nothing more could be done about it here.
    const char* head = "wreckyard crashed (";
    const char* name = strsignal(signal);
    const char* mid = "); the log of this run is ";
    const char* path = LogFile::PathForCrash();
    auto put = [](const char* text) { [[maybe_unused]] auto n = ::write(2, text, std::strlen(text)); };
    put(head);
    put(name ? name : "signal");
    put(mid);
    put(path && *path ? path : "not open yet");
    put("\n");
    // The default action is restored before the signal is raised again, so the process still ends
    // by the original signal and its parent sees that. Without the reset the raise would lead back
    // into this handler.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void CatchCrashes() {
#if defined(__SANITIZE_ADDRESS__)
    return;  // the sanitizer's own report says more
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
    return;
#endif
#endif
    // SIGABRT also covers an uncaught exception, because std::terminate calls abort by default.
    for (int s : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS}) std::signal(s, OnCrash);
}

// Checks one folder, or a part of the game's content, and prints one line per error followed by a
// total. The result is the exit code, 0 only when the list is empty.
int CheckContent(const std::string& folderArg, const std::string& contentArg) {
    ComponentRegistry registry;
    App::RegisterAllTypes(registry);
    fs::path folder = folderArg;
    // A relative folder is tried from the working directory first and then inside the content
    // folder: "levels" means ./levels if that exists, else the levels folder of the content.
    fs::path root = folder.is_absolute() || fs::exists(folder) ? fs::absolute(folder)
                                                               : App::FindContentDir(contentArg) / folder;
    // A sub-folder of the game's content still resolves paths from the content root.
    fs::path contentRoot = App::FindContentDir(contentArg);
    std::error_code ec;
    // Both paths are made canonical so that symbolic links and ".." cannot hide that one lies
    // within the other.
    fs::path canonRoot = fs::weakly_canonical(contentRoot, ec), canonFolder = fs::weakly_canonical(root, ec);
    // The folder is inside when every component of the root matches its start. With the root
    // /game/content, /game/content/ui is inside, but /game/content2 is not, though a plain
    // comparison of the text would accept it. The root itself counts as inside.
    bool inside = std::mismatch(canonRoot.begin(), canonRoot.end(), canonFolder.begin(), canonFolder.end()).first ==
                  canonRoot.end();
    // Inside the content, the library is rooted at the content and only the sub-folder is checked.
    // Elsewhere the folder becomes the library's root and CheckFolder gets an empty path.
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
    // DataDirFor only names the folder. PrepareDataDir would create it, which a command that
    // changes nothing must not do.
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
    // Used both for --report-from, on an existing trace, and after a run, on the trace just
    // written. Returns 0, or 1 when the trace can't be opened or the report can't be written.
    std::ifstream trace(traceFile);
    if (!trace) {
        Log::Error("wreckyard", "Cannot read the trace '" + traceFile + "': " + WhyUnreadable(traceFile));
        return 1;
    }
    const Game::BalanceReport report = Game::BalanceReport::FromTrace(trace);
    if (report.badLines > 0)
        std::printf("%d line%s of the trace skipped as damaged\n", report.badLines, report.badLines == 1 ? "" : "s");
    // Only an exact ".json" selects JSON; the rest becomes HTML. Main has already turned away
    // endings other than .html, .htm and .json.
    const bool json = fs::path(reportFile).extension() == ".json";
    std::ofstream out(reportFile, std::ios::trunc);
    out << (json ? report.ToJson().dump(1) + "\n" : report.ToHtml());
    // Flushing here pushes the buffered text out while the result can still be tested, so a full
    // disk is reported instead of being lost in the destructor. A file that failed to open ends up
    // in the same branch, because the stream is already in a failed state.
    if (!out.flush()) {
        Log::Error("wreckyard", "Cannot write the report '" + reportFile + "': " + WhyUnwritable(reportFile));
        return 1;
    }
    if (!g_quiet) std::printf("the balance report of %zu matches is in %s\n", report.matchSeconds.size(), reportFile.c_str());
    return 0;
}

// A file the run writes must go into a folder that is there: a run never makes folders where it was told to write.
const CLI::Validator IN_EXISTING_FOLDER(
    [](std::string& file) {
        // A bare name such as "shot.png" has an empty parent, means the working directory and is
        // accepted. "shots/" has no file name and is refused.
        const fs::path parent = fs::path(file).parent_path();
        std::error_code ec;
        if (fs::path(file).filename().empty()) return "'" + file + "' names no file";
        if (!parent.empty() && !fs::is_directory(parent, ec)) return "no folder '" + parent.string() + "' to write '" + file + "' in";
        return std::string();
    },
    "FILE IN AN EXISTING FOLDER");

}  // namespace

// Parses the command line, then tries the modes that end without a game in a fixed order: version,
// content check, tuning, stored progress, report from a trace. The first one asked for wins and
// returns before the data folder is prepared. Only then are the remaining options filled in and
// GameApp run, after which its trace is compared and reported on. The first nonzero code is the
// one the process returns.
int main(int argc, char** argv) {
    CLI::App cli{"Wreckyard " + Game::BuildInfo::VersionLine() + ": a car-battle arena game"};
    cli.footer(HELP_FOOTER);
    Game::GameOptions o;
    bool version = false, verbose = false, quiet = false;
    bool showSave = false;
    std::string checkContent, contentDir, dataDir;
    // Without --seed each run gets the seed 1 rather than a varying one.
    long long seed = 1;
    int matches = 1;
    float maxMatchSeconds = 180;
    cli.add_flag("--version", version, "Print the version and the commit it was built from, and exit");
    auto* verboseFlag = cli.add_flag("--verbose", verbose, "Print every log line, the frame times too");
    // Giving --quiet and --verbose together is a parse error, so the console level never has to
    // choose between them.
    cli.add_flag("--quiet", quiet, "Print only errors (the log file has every line)")->excludes(verboseFlag);

    const std::string PLAY = "Play";
    cli.add_option("--data-dir", dataDir, "Folder of the saved progress, analytics and logs (default: the user's data folder)")
        ->group(PLAY);
    cli.add_option("--content", contentDir, "The content folder (default: the installed one, or the one next to the build)")
        ->group(PLAY);
    cli.add_flag("--touch", o.touch, "In a window, the mouse plays a finger: presses arrive as touches")->group(PLAY);
    cli.add_option("--seed", seed, "The random seed of the run")->group(PLAY);
    cli.add_flag("--debug-panel", o.debugPanel, "Show the on-device debug panel (always on in debug builds)")->group(PLAY);

    const std::string TOOLS = "Headless and tools";
    cli.add_flag("--headless", o.headless, "Run without a window on the virtual clock; without --script, play matches on the autopilot")
        ->group(TOOLS);
    // Kept in a local and copied into the options further down, only for the kind of run it
    // applies to.
    cli.add_option("--matches", matches, "Headless, without a script: matches to play (default 1)")->check(WholeAtLeast(1))->group(TOOLS);
    // Both validators must pass: the first words the message for text that is not a whole number,
    // the second adds the upper bound that stored levels have.
    cli.add_option("--level", o.level, "Headless, without a script: play this level (1 the first) in every match")
        ->check(WholeAtLeast(1) & CLI::Range(1, Game::LevelSystem::MAX_STORED_LEVEL_NUM))->group(TOOLS);
    cli.add_option("--max-match-seconds", maxMatchSeconds, "Headless: give a match up after this much game time (default 180)")
        ->check(Seconds(false))->group(TOOLS);
    cli.add_option("--frames", o.frames, "Quit after this many frames")->check(WholeAtLeast(0))->group(TOOLS);
    cli.add_option("--quit-after", o.quitAfter, "Quit after this many seconds of game time")->check(Seconds(true))->group(TOOLS);
    cli.add_option("--script", o.scriptFile, "Drive the game with a scenario file (JSON: timed sends, presses, releases)")
        ->group(TOOLS);
    auto* traceOption = cli.add_option("--trace", o.traceFile, "Write a JSON Lines trace of the run to this file")->group(TOOLS);
    std::string expectTrace, reportFile, reportFrom;
    // The folder is checked while parsing, so a wrong path is refused before the run rather than
    // after it has been played.
    cli.add_option("--record", o.recordFile, "Write the run as a script that replays it (--script FILE)")
        ->check(IN_EXISTING_FOLDER)->group(TOOLS);
    // The comparison reads the file named by --trace, so that option has to be given as well. The
    // default trace that --report picks later does not satisfy this, because it is set after
    // parsing.
    cli.add_option("--expect-trace", expectTrace,
                   "After the run, compare its --trace to this recorded trace and report the first line that differs")
        ->needs(traceOption)->group(TOOLS);
    cli.add_option("--player", o.player,
                   "Headless on the autopilot: who plays the player's car: expert (the autopilot), average or novice (the "
                   "autopilot with a reaction delay, steering noise and wasted items), idle (nobody steers)")
        ->check(CLI::IsMember({"expert", "average", "novice", "idle"}))->group(TOOLS);
    cli.add_option("--report", reportFile, "After the run (or from --report-from), write the balance report: FILE.html or FILE.json")
        ->group(TOOLS);
    cli.add_option("--report-from", reportFrom, "Report on this trace instead of playing (with --report)")->group(TOOLS);
    cli.add_flag("--show-save", showSave, "Print the stored progress of --data-dir as JSON and exit (changes nothing)")->group(TOOLS);
    cli.add_option("--check-content", checkContent, "Load every template and asset under DIR, print every fault, exit 1 on any")
        ->group(TOOLS);
    // The tuner's settings are bound straight into its own options struct; the seed, the match
    // limit and the folders are shared with the other modes and copied in after parsing.
    bool tune = false;
    Game::Tuner::Options tuning;
    cli.add_flag("--tune", tune,
                 "Fit each level's numbers by self-play (headless matches of every player model, a few at a time) and "
                 "write them into the level files of --content; prints the win curve before and after")
        ->group(TOOLS);
    cli.add_option("--tune-matches", tuning.matches, "With --tune: matches per level and player model each round (default 12)")
        ->check(WholeAtLeast(1))->group(TOOLS);
    cli.add_option("--tune-rounds", tuning.rounds, "With --tune: fitting rounds (default 2)")->check(WholeAtLeast(0))->group(TOOLS);
    cli.add_option("--tune-jobs", tuning.jobs, "With --tune: matches played at once (default 6)")->check(WholeAtLeast(1))->group(TOOLS);
    cli.add_option("--tune-levels", tuning.levels, "With --tune: the curve's length in levels (default 10)")
        ->check(WholeAtLeast(1))->group(TOOLS);

    const std::string RENDERING = "Rendering";
    cli.add_option("--quality", o.quality,
                   "Render quality for this run: low (lit per vertex, blob shadows, coarser round shapes, fewer "
                   "particles), medium or high (default: the settings' choice, else picked from the first seconds' "
                   "frame times)")
        ->check(CLI::IsMember({"low", "medium", "high"}))->group(RENDERING);
    cli.add_flag("--gles", o.gles, "Render on an OpenGL ES 3.0 context, as on a phone (also WY_GLES=1)")->group(RENDERING);
    cli.add_option("--screenshot", o.screenshotFile, "Write a PNG of the frame at --screenshot-at")
        ->check(IN_EXISTING_FOLDER)->group(RENDERING);
    cli.add_option("--screenshot-at", o.screenshotAt, "Seconds of game time at which to take the screenshot")
        ->check(Seconds(true))->group(RENDERING);

    const std::string PHONE = "Phone sizes";
    // The option pointers are kept so that, after parsing, a size that was typed can be told from
    // a default.
    auto* widthOption = cli.add_option("--width", o.width, "Window or off-screen frame width in px, 64 to 8192 (default: the last window's)")
        ->check(CLI::Range(64, 8192))->group(PHONE);
    auto* heightOption = cli.add_option("--height", o.height, "Window or off-screen frame height in px, 64 to 8192")
        ->check(CLI::Range(64, 8192))->group(PHONE);
    cli.add_option("--safe-area", o.safeArea,
                   "Screen edges the UI keeps clear of, px: TOP,RIGHT,BOTTOM,LEFT or one number (a phone's notch and home bar)")
        ->group(PHONE);
    // CallForHelp derives from ParseError, so it must be caught first; otherwise --help would end
    // with the code for a refused command line.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        // Called for the message it prints. CLI11's own exit code is dropped in favour of the one
        // the help text documents.
        cli.exit(e);
        return EXIT_REFUSED;
    }
    // Counting occurrences works even when the typed size equals the default, and either dimension
    // alone is enough.
    o.sizeGiven = widthOption->count() > 0 || heightOption->count() > 0;
    g_quiet = quiet;
    // The console level is set before any mode starts, so the tool modes obey it too.
    if (quiet) LogFile::SetConsoleLevel(LogLevel::Error);
    LogFile::SetVerbose(verbose);
    o.quiet = quiet;

    // Only the exact value "1" switches this on, and the variable cannot undo --gles.
    if (const char* gles = std::getenv("WY_GLES"); gles && std::string(gles) == "1") o.gles = true;
    if (version) {
        std::printf("Wreckyard %s\n", Game::BuildInfo::VersionLine().c_str());
        return 0;
    }
    if (!checkContent.empty()) return CheckContent(checkContent, contentDir);
    if (tune) {
        std::error_code error;
        tuning.executable = fs::canonical("/proc/self/exe", error).string();
        tuning.contentDir = App::FindContentDir(contentDir).string();
        // Without --data-dir the tuner works in a temporary folder, which keeps its files out of
        // the player's own data folder.
        tuning.workDir = (dataDir.empty() ? fs::temp_directory_path() / "wreckyard-tune" : fs::path(dataDir)).string();
        tuning.seed = seed;
        tuning.maxMatchSeconds = maxMatchSeconds;
        return Game::Tuner(tuning).Run();
    }
    if (showSave) return ShowSave(dataDir);
    // The ending is tested before anything is played, so a long run is not wasted on a report that
    // can't be written. The test is case-sensitive: "balance.HTML" is refused.
    if (const std::string ext = fs::path(reportFile).extension().string();
        !reportFile.empty() && ext != ".html" && ext != ".htm" && ext != ".json") {
        Log::Error("wreckyard", "The report '" + reportFile + "' must end in .html or .json");
        return 1;
    }
    // Reporting on an existing trace returns here, before a data folder is created or a game
    // started.
    if (!reportFrom.empty()) {
        if (reportFile.empty()) {
            Log::Error("wreckyard", "--report-from needs --report FILE.html or FILE.json");
            return 1;
        }
        return WriteReport(reportFrom, reportFile);
    }

    fs::path data = App::PrepareDataDir(dataDir);
    // PrepareDataDir has already logged the reason when it returns an empty path.
    if (data.empty()) return 1;
    CatchCrashes();
    o.contentDir = App::FindContentDir(contentDir).string();
    o.dataDir = data.string();
    // The game opens the log once the data folder is its own (another game's log is left alone).
    o.logFile = (data / "logs" / "wreckyard.log").string();
    // The command goes into the log header with the program's plain name in place of argv[0], so a
    // log shows which options produced it.
    std::string command = "wreckyard";
    for (int i = 1; i < argc; ++i) command += std::string(" ") + argv[i];
    o.logHeader = {"Wreckyard " + Game::BuildInfo::VersionLine() + ": " + command, "Data in " + o.dataDir,
                   "Content from " + o.contentDir};
    o.seed = seed;
    // The report is read from the run's trace: one is kept beside the last replay when none was asked for.
    if (!reportFile.empty() && o.traceFile.empty()) o.traceFile = (data / "replays" / "last-trace.jsonl").string();
    // The default trace path lies in this folder, which has to exist before the trace can be
    // opened. An existing folder is left as it is.
    if (!reportFile.empty()) fs::create_directories(data / "replays");
    // A script or a frame count decides the length of the run by itself, so --matches is passed on
    // only without them. With --headless --frames 600 --matches 5, the 5 is ignored.
    if (o.headless && o.scriptFile.empty() && o.frames == 0) o.matches = matches;
    if (o.headless) o.maxMatchSeconds = maxMatchSeconds;

    // The options must be complete by this point. The app stays in scope to the end of main
    // because its scene is asked for the game time after the run.
    Game::GameApp app(o);
    int code = app.Run();
    if (!expectTrace.empty()) {
        std::ifstream expected(expectTrace), actual(o.traceFile);
        if (!expected) {
            Log::Error("wreckyard", "Cannot read the expected trace '" + expectTrace + "': " + WhyUnreadable(expectTrace));
            // A failure of the run itself takes precedence: if Run returned 1 and the traces
            // differ too, the exit code stays 1. The code 3 therefore means that the run was fine
            // and only the comparison failed.
            code = code ? code : 1;
        } else if (auto d = Game::TraceCompare::FirstDifference(expected, actual, {})) {
            Log::Error("wreckyard", "The replay diverged: " + d->Describe());
            code = code ? code : 3;
        } else if (!quiet) {
            std::printf("the trace matches %s\n", expectTrace.c_str());
        }
    }
    if (!reportFile.empty()) {
        // The report is written before the codes are combined. Calling WriteReport inside the
        // conditional would skip the report whenever the run had failed.
        const int reported = WriteReport(o.traceFile, reportFile);
        code = code ? code : reported;
    }
    if (o.frames > 0 && app.GetScene() && !quiet)
        std::printf("ran %d frames (%.3f s of game time)\n", o.frames, app.GetScene()->GetTime().Now());
    // The path is empty when no log was opened, and then there is nothing to point to. This has to
    // come before the log is closed for the line to reach the file as well.
    if (code != 0 && !LogFile::Path().empty())
        Log::Error("wreckyard", "Stopped with exit code " + std::to_string(code) + "; the log of this run is " +
                                    LogFile::Path().string());
    LogFile::Close();
    return code;
}
