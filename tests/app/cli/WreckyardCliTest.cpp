// Runs the real executable the way a user or CI does, and reads what it prints.
#include "engine/prefs/FolderLock.h"
#include "engine/prefs/PrefsStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The exit code, or -1 when there is none to report, and the standard output and error text merged
// in one string.
struct CliRun {
    int code;
    std::string out;
};

// Runs the program through the shell and waits for it to end. The arguments are pasted in
// unquoted, so a space always separates two of them. A code of -1 means that the pipe could not be
// opened or the process did not exit normally; no test expects it, so it shows up as a failure.
CliRun Wreckyard(const std::string& args) {
    std::string cmd = std::string(WY_BIN_DIR) + "/wreckyard " + args + " 2>&1";
    CliRun r{-1, ""};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
    // The pipe is read to its end before closing. Closing earlier could break a program that is
    // still writing, and its exit status would then say nothing about the run.
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// A file that cannot be opened gives an empty string, not an error. Two missing files would
// therefore compare as equal, which matters wherever a test checks that a file stayed the same.
std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(WreckyardCli, PrintsItsVersionAndTheCommitItWasBuiltFrom) {
    CliRun r = Wreckyard("--version");
    EXPECT_EQ(r.code, 0);
    // "Wreckyard 0.9.0 (8e2065f)": the project's version and a commit (or "unknown" outside git).
    const std::string line = r.out.substr(0, r.out.find('\n'));
    EXPECT_EQ(line.rfind("Wreckyard ", 0), 0u) << r.out;
    // For "Wreckyard 0.9.0 (8e2065f)" open is 15 and close is 24, the last of 25 characters. Empty
    // brackets would put close at exactly open + 2, which the check below rejects. The version is
    // the text from 10, the length of "Wreckyard ", up to open, here "0.9.0".
    const size_t open = line.find(" ("), close = line.rfind(')');
    ASSERT_NE(open, std::string::npos) << line;
    EXPECT_EQ(close, line.size() - 1) << line;
    EXPECT_GT(close, open + 2) << "a commit in the brackets: " << line;
    EXPECT_NE(line.substr(10, open - 10), "0.1.0") << line;
}

TEST(WreckyardCli, HelpGroupsTheOptionsAndEndsWithTheKeysAndTheExitCodes) {
    CliRun r = Wreckyard("--help");
    EXPECT_EQ(r.code, 0);
    // Each search starts where the previous part was found, so the parts must appear in this order
    // and not merely somewhere. A missing part leaves the position alone, and the later ones are
    // still checked from the last good place.
    size_t at = 0;
    for (const char* part : {"Play:", "Headless and tools:", "Rendering:", "Phone sizes:", "Keys in a window:", "Escape",
                             "F11", "Exit codes:", "2  no display"}) {
        const size_t found = r.out.find(part, at);
        EXPECT_NE(found, std::string::npos) << "'" << part << "' in its place:\n" << r.out;
        if (found != std::string::npos) at = found;
    }
}

TEST(WreckyardCli, UserErrorsNameTheirCauseAndReadableBounds) {
    // The text in says must appear and the text in never must not; an empty never switches that
    // check off. For --frames -5 it keeps a bound near the limit of a double, such as 1.79e+308,
    // out of the message.
    struct Case {
        std::string args;
        int code;
        const char* says;
        const char* never;
    } cases[] = {
        {"--headless --script /nonexistent/run.json", 1, "no such file", ""},
        {"--headless --frames -5", 6, "below 0", "e+308"},
        {"--headless --frames many", 6, "expected a whole number", ""},
        {"--headless --matches 0", 6, "below 1", ""},
        {"--headless --max-match-seconds 0", 6, "not above 0", ""},
    };
    for (const Case& c : cases) {
        CliRun r = Wreckyard(c.args + " --data-dir " + (std::filesystem::temp_directory_path() / "wy-cli-errors").string());
        EXPECT_EQ(r.code, c.code) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
        if (*c.never) {
            EXPECT_EQ(r.out.find(c.never), std::string::npos) << c.args << "\n" << r.out;
        }
        // The size limit catches a complaint that drags the whole help text or a long dump behind
        // it.
        EXPECT_LT(r.out.size(), 600u) << "one readable complaint:\n" << r.out;
    }
    std::filesystem::remove_all(std::filesystem::temp_directory_path() / "wy-cli-errors");
}

// A quiet clean run prints nothing; every run leaves its log in DATA_DIR/logs, the last few kept.
TEST(WreckyardCli, EveryRunWritesItsLogAndQuietPrintsNothing) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running side by side out of each other's folders.
    // Removing the folder first clears what an interrupted run with the same id may have left.
    const fs::path dir = fs::temp_directory_path() / ("wy-cli-log-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const std::string data = " --data-dir " + dir.string();
    CliRun quiet = Wreckyard("--headless --quiet --matches 1 --max-match-seconds 5" + data);
    EXPECT_EQ(quiet.code, 0) << quiet.out;
    EXPECT_EQ(quiet.out, "");
    const std::string log = Bytes(dir / "logs" / "wreckyard.log");
    EXPECT_NE(log.find("Content from "), std::string::npos) << log;
    EXPECT_NE(log.find("--max-match-seconds 5"), std::string::npos) << "the run's command line is in the file:\n" << log;

    // With the run above this makes seven runs. Five logs are kept, so the first run's file must
    // have been pushed out by now.
    for (int run = 0; run < 6; ++run) Wreckyard("--headless --quiet --frames 2" + data);
    int files = 0;
    // The comparison counts as 1 or 0, so files ends up as the number of .log files.
    for (const auto& f : fs::directory_iterator(dir / "logs")) files += f.path().extension() == ".log";
    EXPECT_EQ(files, 5) << "the last five runs' logs are kept";
    EXPECT_TRUE(fs::exists(dir / "logs" / "wreckyard.4.log"));
    // Only the first run was given --max-match-seconds 5, so that text works as its mark: finding
    // it in none of the kept files shows that the oldest log was dropped and not a newer one.
    for (const auto& f : fs::directory_iterator(dir / "logs"))
        EXPECT_EQ(Bytes(f.path()).find("--max-match-seconds 5"), std::string::npos) << "the oldest run's file is gone";

    // A run that fails says where its log is.
    CliRun failed = Wreckyard("--headless --matches 2 --quit-after 1" + data);
    EXPECT_EQ(failed.code, 1);
    EXPECT_NE(failed.out.find("the log of this run is " + (dir / "logs" / "wreckyard.log").string()), std::string::npos)
        << failed.out;
    fs::remove_all(dir);
}

TEST(WreckyardCli, RunsFramesHeadlessIntoAFreshDataDir) {
    // The folder must not exist beforehand, because the test also checks that the program creates
    // it.
    auto dir = std::filesystem::temp_directory_path() / ("wy-cli-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    CliRun r = Wreckyard("--headless --frames 30 --data-dir " + dir.string());
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("ran 30 frames"), std::string::npos) << r.out;
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    std::filesystem::remove_all(dir);
}

TEST(WreckyardCli, ContentCheckFailsOnFaultsAndPassesOnTheGame) {
    CliRun bad = Wreckyard("--check-content " + std::string(WY_SOURCE_DIR) + "/tests/engine/core/content/broken");
    EXPECT_EQ(bad.code, 1) << bad.out;
    // The complaint has to name the file and the place inside it; /components/0/type points at the
    // type of the first component.
    EXPECT_NE(bad.out.find("four_faults.json: /components/0/type"), std::string::npos) << bad.out;

    CliRun good = Wreckyard("--check-content " + std::string(WY_SOURCE_DIR) + "/content");
    EXPECT_EQ(good.code, 0) << good.out;
    EXPECT_NE(good.out.find("0 errors"), std::string::npos) << good.out;
}

// A headless run that could not do what it was asked must not look like success to CI.
TEST(WreckyardCli, HeadlessRunsThatFallShortExitNonZero) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("wy-cli-short-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // Content whose main scene is an empty one: the loading screen builds it, yet no game ever comes.
    const fs::path content = dir / "content";
    // fs::copy creates the target folder itself but not its parents, so dir has to exist first.
    fs::create_directories(dir);
    fs::copy(WY_SOURCE_DIR "/content", content, fs::copy_options::recursive);
    // The temporary stream is closed at the end of the statement, so the replaced scene is on disk
    // before the program starts. The copy leaves the real content untouched.
    std::ofstream(content / "scenes/main.json") << "{}";

    struct Case {
        std::string args;
        const char* says;
    } cases[] = {
        {"--matches 2 --quit-after 3", "Played 0 of the 2 matches asked for"},
        {"--content " + content.string() + " --matches 1", "The main scene did not arrive"},
    };
    for (const Case& c : cases) {
        // The case's own arguments come last, and the cases share one data folder. Neither expects
        // anything from the other's run, only exit code 1 and its own message.
        CliRun r = Wreckyard("--headless --data-dir " + (dir / "data").string() + " " + c.args);
        EXPECT_EQ(r.code, 1) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
    }
    fs::remove_all(dir);
}

TEST(WreckyardCli, ShowSavePrintsTheStoreAndLeavesItAsItWas) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("wy-show-save-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        // The inner block lets go of the store before its bytes are taken and the program opens
        // the same file.
        auto prefs = Engine::PrefsStore::Open(dir / "prefs.sqlite");
        prefs->SetFloat("Currency_Soft", 31);
        prefs->SetInt("saved_level_raw", 3);
    }
    const std::string before = Bytes(dir / "prefs.sqlite");
    CliRun r = Wreckyard("--show-save --data-dir " + dir.string());
    ASSERT_EQ(r.code, 0) << r.out;
    // The output holds both streams, so parsing all of it also proves that no log line or warning
    // is mixed into the report. The ASSERT above stops first when the run failed, as an error
    // message would not parse.
    const auto report = nlohmann::json::parse(r.out);
    EXPECT_EQ(report["currencies"]["Currency_Soft"], 31);
    EXPECT_EQ(report["level"]["saved_level_raw"], 3);
    EXPECT_EQ(Bytes(dir / "prefs.sqlite"), before);

    // A folder that does not exist must be reported and not created, which an ordinary open for
    // writing could easily do.
    CliRun missing = Wreckyard("--show-save --data-dir " + (dir / "nobody").string());
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.out.find("no store file"), std::string::npos) << missing.out;
    EXPECT_FALSE(fs::exists(dir / "nobody")) << "nothing is created";
    fs::remove_all(dir);
}

// Two games on one data folder overwrite each other's progress: while one
// holds the folder a second start says so and exits 4, touching nothing of
// the first one's (its store and its analytics stay byte for byte), and
// --show-save, which only reads, still prints the progress.
TEST(WreckyardCli, ASecondGameOnOneDataFolderIsRefusedAndShowSaveStillReads) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("wy-two-games-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    CliRun first = Wreckyard("--headless --frames 30 --data-dir " + dir.string());
    ASSERT_EQ(first.code, 0) << first.out;
    // These bytes are what the refused starts are measured against. Bytes gives an empty string
    // for a missing file, so both are checked to hold something; otherwise the later comparisons
    // could pass without any store.
    const std::string prefs = Bytes(dir / "prefs.sqlite"), analytics = Bytes(dir / "analytics.sqlite");
    ASSERT_FALSE(prefs.empty());
    ASSERT_FALSE(analytics.empty());
    {
        // The test itself holds the lock in place of a running game. It lasts to the end of this
        // block, so the refused starts and --show-save fall inside it and the last run, which must
        // succeed, falls outside.
        Engine::FolderLock running(dir / "wreckyard.lock");  // the first game, still playing
        ASSERT_TRUE(running.IsHeld());
        for (const char* run : {"--headless --matches 1", "--headless --frames 30"}) {
            CliRun second = Wreckyard(std::string(run) + " --data-dir " + dir.string());
            EXPECT_EQ(second.code, 4) << run << ": " << second.out;
            EXPECT_NE(second.out.find("another Wreckyard is using " + dir.string()), std::string::npos) << second.out;
        }
        EXPECT_EQ(Bytes(dir / "prefs.sqlite"), prefs);
        EXPECT_EQ(Bytes(dir / "analytics.sqlite"), analytics);
        // Comparing bytes cannot reveal a new file beside the stores, so its absence is checked
        // separately.
        EXPECT_FALSE(fs::exists(dir / "analytics.sqlite.corrupt-1"));
        CliRun show = Wreckyard("--show-save --data-dir " + dir.string());
        EXPECT_EQ(show.code, 0) << show.out;
    }
    CliRun after = Wreckyard("--headless --frames 30 --data-dir " + dir.string());
    EXPECT_EQ(after.code, 0) << "the folder is free once the first game is gone: " << after.out;
    fs::remove_all(dir);
}

// A store a newer Wreckyard wrote (a newer layout) is never played on: the
// game says why and exits 5, and the file keeps every byte.
TEST(WreckyardCli, ASaveOfANewerLayoutIsRefusedAndLeftAsItWas) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("wy-newer-save-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // The store is a temporary that ends with this statement, so the sqlite3 tool in the next step
    // does not meet it still open.
    Engine::PrefsStore::Open(dir / "prefs.sqlite")->SetFloat("Currency_Soft", 31);
    // user_version is a number SQLite keeps in the database file for the application's own use.
    // One above LAYOUT_VERSION is newer than this build whatever its value, so the test needs no
    // change when the layout moves on. It needs the sqlite3 command on the PATH; without it the
    // result is not 0 and the test stops here.
    ASSERT_EQ(std::system(("sqlite3 " + (dir / "prefs.sqlite").string() + " 'PRAGMA user_version = " +
                           std::to_string(Engine::PrefsStore::LAYOUT_VERSION + 1) + ";'").c_str()),
              0);
    const std::string before = Bytes(dir / "prefs.sqlite");
    CliRun r = Wreckyard("--headless --matches 1 --data-dir " + dir.string());
    EXPECT_EQ(r.code, 5) << r.out;
    EXPECT_NE(r.out.find("was written by a newer Wreckyard"), std::string::npos) << r.out;
    EXPECT_EQ(Bytes(dir / "prefs.sqlite"), before);
    fs::remove_all(dir);
}

}  // namespace

// An error that leaves the run not doing what was asked ends non-zero, says why,
// and makes no folder where it was told to write.
TEST(WreckyardCli, ARunThatCannotDoWhatWasAskedExitsNonZero) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("wy-cli-asked-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // An existing folder stands where one case asks for a recording, so no file can be written
    // under that name. The folder "missing" is deliberately not created.
    fs::create_directories(dir / "a-folder");
    struct Case {
        std::string args;
        const char* says;
    } cases[] = {
        {"--record " + (dir / "missing" / "run.json").string(), "no folder"},
        {"--record " + (dir / "a-folder").string(), "The recording asked for was not saved"},
        {"--screenshot " + (dir / "missing" / "shot.png").string(), "no folder"},
        {"--max-match-seconds nan", "expected a number of seconds, got 'nan'"},
        {"--max-match-seconds inf", "expected a number of seconds, got 'inf'"},
        {"--quit-after nan", "expected a number of seconds, got 'nan'"},
        {"--level 2147483647", "--level"},
    };
    for (const Case& c : cases) {
        CliRun r = Wreckyard("--headless --frames 5 --data-dir " + (dir / "data").string() + " " + c.args);
        EXPECT_NE(r.code, 0) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
        // Checked after each case and not once at the end, so a failure names the arguments that
        // made the folder.
        EXPECT_FALSE(fs::exists(dir / "missing")) << c.args;
    }
    fs::remove_all(dir);
}

// Damaged traces are read as damaged: never a crash, and the reader says how much it passed over.
TEST(WreckyardCli, DamagedTracesAreReportedNeverACrash) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("wy-cli-traces-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // A million nested arrays are well-formed JSON, but a reader that calls itself for each level
    // could run out of stack on them.
    const std::string deep = "{\"t\":0,\"a\":" + std::string(1000000, '[') + std::string(1000000, ']') + "}\n";
    // The byte 0xff never occurs in valid UTF-8, so the line looks like an ordinary event but is
    // not valid JSON text.
    const std::string notUtf8 = "{\"t\":0,\"kind\":\"car_spawn\",\"car\":\"\xff\",\"id\":1}\n";
    // None of the three lines is usable, which gives the count of 3 expected below. The second
    // file starts with the deep line, so a replay meets each kind of damage first in one of the
    // two files.
    std::ofstream(dir / "damaged.jsonl") << notUtf8 << deep << "not json\n";
    std::ofstream(dir / "deep-first.jsonl") << deep << notUtf8;
    // Damaged lines do not make the report fail: the exit code stays 0 and the count is how the
    // user learns of them.
    CliRun report = Wreckyard("--report-from " + (dir / "damaged.jsonl").string() + " --report " + (dir / "r.json").string());
    EXPECT_EQ(report.code, 0) << report.out;
    EXPECT_NE(report.out.find("3 lines of the trace skipped as damaged"), std::string::npos) << report.out;

    for (const char* expected : {"damaged.jsonl", "deep-first.jsonl"}) {
        CliRun replay = Wreckyard("--headless --frames 5 --data-dir " + (dir / "data").string() + " --trace " +
                                  (dir / "run.jsonl").string() + " --expect-trace " + (dir / expected).string());
        EXPECT_EQ(replay.code, 3) << expected << ": a difference, not a crash";
        EXPECT_NE(replay.out.find("The replay diverged"), std::string::npos) << replay.out.substr(0, 2000);
        // The deep line alone is about two million characters, so staying under 100000 shows that
        // it was not printed whole.
        EXPECT_LT(replay.out.size(), 100000u) << expected << ": a damaged line is quoted cut";
        // The parser throws on invalid UTF-8 as well as on broken syntax, so damage from the
        // expected trace that was copied raw into the new one would show here.
        std::ifstream trace(dir / "run.jsonl");
        for (std::string line; std::getline(trace, line);)
            EXPECT_NO_THROW((void)nlohmann::json::parse(line)) << "every line the trace writer wrote is JSON: " << line.substr(0, 200);
    }
    fs::remove_all(dir);
}

// The system's SIGTERM ends the game in a window as its own quit request does:
// after a whole frame, with the quit in the trace and exit code 0.
TEST(WreckyardCli, TheWindowedGameQuitsOnSigterm) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("wy-cli-sigterm-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The strings are built before the fork, so the child only has to pass on pointers to them.
    const std::string bin = std::string(WY_BIN_DIR) + "/wreckyard", data = (dir / "data").string(),
                      trace = (dir / "run.jsonl").string();
    // Wreckyard() cannot be used here: it returns only when the program has ended and gives no
    // process id to send a signal to.
    const pid_t child = fork();
    if (child == 0) {
        // The child leaves through _exit, which skips the exit handlers and stream flushing it
        // inherited from the test process.
        if (!std::freopen("/dev/null", "w", stderr)) _exit(126);
        // The time limit of an hour is far beyond the waits below, so it cannot be what ends the
        // game in this test, yet a game left behind still stops. The argument list needs a null of
        // pointer type as its end mark, hence the cast.
        execl(bin.c_str(), bin.c_str(), "--data-dir", data.c_str(), "--trace", trace.c_str(), "--quit-after", "3600",
              static_cast<char*>(nullptr));
        // Reached only when execl fails, since on success the new program replaces this one.
        _exit(127);
    }
    ASSERT_GT(child, 0);
    // Opens the trace again for every look, so lines added since the last one are seen. A trace
    // that does not exist yet simply counts as not having the text.
    auto traceHas = [&](const std::string& text) {
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);)
            if (line.find(text) != std::string::npos) return true;
        return false;
    };
    // Up to 600 looks a tenth of a second apart, about a minute, and it goes on as soon as the
    // text appears. Waiting for the menu makes sure the signal meets a running game and not one
    // still starting.
    for (int i = 0; i < 600 && !traceHas("\"MenuView\""); ++i) usleep(100000);  // the menu is up
    ASSERT_TRUE(traceHas("\"MenuView\"")) << "the game came up";
    kill(child, SIGTERM);
    int status = 0;
    pid_t done = 0;
    // With WNOHANG waitpid returns 0 while the child is running and its id once it has ended, so
    // done stays 0 only when about 30 seconds pass without an exit.
    for (int i = 0; i < 300 && (done = waitpid(child, &status, WNOHANG)) == 0; ++i) usleep(100000);
    // SIGKILL cannot be caught or ignored, so the blocking waitpid after it returns and collects
    // the child before the test fails.
    if (done == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "SIGTERM did not end the game";
    }
    // A process that SIGTERM kills by its default action has not exited normally, so this tells
    // the game's own shutdown from a sudden end.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself, not by the game";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(traceHas("\"state\":\"quit\"")) << "quit as its own quit request does";
    fs::remove_all(dir);
}
