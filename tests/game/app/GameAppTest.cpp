// The whole game, headless, driven by scenarios through the runner and read
// back from its trace: the match states end to end on the real content.
#include "game/app/BuildInfo.h"
#include "game/app/GameApp.h"
#include "tests/common/HeadlessGameTest.h"
#include "game/flow/GameController.h"
#include "game/flow/LoadingScreenSystem.h"

#include "engine/log/LogCapture.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Image.h"
#include "game/tooling/SaveReport.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/UIView.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Plays whole headless games from JSON scripts and checks what each run left behind: its exit
// code, its trace, the save and the analytics files. The set-up gives a test its own copy of the
// content with the arenas' bots removed; Play then builds the options, runs the app to its end and
// hands back the trace, which the tests filter by kind, name and state. Runs within one test share
// the data folder unless the test sets another, so the order of the launches matters: levels,
// settings and an accepted privacy notice carry over from one to the next.
class GameAppTest : public WyTest::HeadlessGameTest {
protected:
    void SetUp() override {
        // The game's own content, with the arenas' bots left out: these tests follow the match states.
        content = dir / "content";
        // The copy has to be recursive: the arenas are in the "levels" subfolder, and the loop
        // below rewrites them. Working on the copy leaves the content in the source tree as it is.
        fs::copy(WY_SOURCE_DIR "/content", content, fs::copy_options::recursive);
        for (const auto& f : fs::directory_iterator(content / "levels")) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test: "arena_01.json" gives 0 and goes on, and a file without the prefix gives npos
            // and is left as copied.
            if (f.path().filename().string().rfind("arena_", 0) != 0) continue;
            // The input stream is a temporary that closes at the end of this statement, so the
            // whole file is in memory before the output stream below truncates the same path.
            Json arena = Json::parse(std::ifstream(f.path()));
            // Taken by reference, so that the zero lands in the document that is written back and
            // not in a copy of the component.
            for (Json& c : arena["components"])
                if (c["type"] == "LevelInfo") c["_botsAmount"] = 0;
            std::ofstream(f.path()) << arena.dump(1);
        }
    }

    /// Runs one headless game on the script; returns its exit code and fills `trace`.
    int Play(const std::string& script, std::vector<Json>& trace, const std::string& name = "run",
             bool debugPanel = false, const std::string& quality = "", bool captureAudio = false) {
        // The name goes both to the options and to the reading of the trace, so several runs in
        // one test can be told apart by their names while they share the saved data.
        Game::GameOptions o = Options(script, name);
        o.debugPanel = debugPanel;
        o.quality = quality;
        o.captureAudio = captureAudio;
        int code = Game::GameApp(o).Run();
        // Read whatever the exit code was, so that a test expecting a failed run can still check
        // how far it came. The caller's vector is replaced, not added to.
        trace = Trace(name);
        return code;
    }
};

// A match given up from the pause panel, then the death screen's CONTINUE back to the menu.
const char* START_THEN_MENU = R"({"seed": 3, "end_at": 7, "steps": [
    {"at": 1.0, "click": "PrivacyAcceptButton"}, {"at": 1.5, "send": "start-clicked"},
    {"at": 4.0, "press": "Backspace"}, {"at": 4.0, "release": "Backspace"},
    {"at": 4.0, "click": "GiveUpButton"}, {"at": 4.0, "click": "GiveUpYesButton"},
    {"at": 5.5, "click": "ContinueButton"}]})";
// The same on a data folder where the privacy notice was accepted before: nothing covers START.
const char* START_THEN_MENU_AGAIN = R"({"seed": 3, "end_at": 7, "steps": [
    {"at": 1.5, "send": "start-clicked"},
    {"at": 4.0, "press": "Backspace"}, {"at": 4.0, "release": "Backspace"},
    {"at": 4.0, "click": "GiveUpButton"}, {"at": 4.0, "click": "GiveUpYesButton"},
    {"at": 5.5, "click": "ContinueButton"}]})";

// Collects the states of one named thing in trace order, so a test can compare a whole history at
// once, and an extra or a missing transition fails it. A line without a name counts as having an
// empty one; a line that matches must carry a state.
std::vector<std::string> States(const std::vector<nlohmann::json>& trace, const std::string& kind, const std::string& name) {
    std::vector<std::string> states;
    for (const nlohmann::json& j : trace)
        if (j["kind"] == kind && j.value("name", "") == name) states.push_back(j["state"]);
    return states;
}

// Once the pause is up the game clock stays at 4.0, so all the steps to be played under the panel
// carry that same time and run in their written order. A step at 4.1 placed before RESUME would
// never come due.
TEST_F(GameAppTest, EscapeInAMatchPausesTheClockUntilResumeAndTheSettingsOpenOverThePanel) {
    std::vector<Json> trace;
    ASSERT_EQ(Play(R"({"seed": 7, "end_at": 8, "steps": [{"at": 1.0, "click": "PrivacyAcceptButton"},
        {"at": 1.5, "send": "start-clicked"},
        {"at": 4.0, "press": "Escape"}, {"at": 4.0, "release": "Escape"},
        {"at": 4.0, "click": "PauseSettingsButton"},
        {"at": 4.0, "press": "Backspace"}, {"at": 4.0, "release": "Backspace"},
        {"at": 4.0, "click": "ResumeButton"},
        {"at": 6.0, "click": "PauseButton"}, {"at": 6.0, "press": "Escape"}, {"at": 6.0, "release": "Escape"}]})",
                   trace),
              0);
    auto pause = Of(trace, "view", "PauseView");
    ASSERT_EQ(States(trace, "view", "PauseView"), (std::vector<std::string>{"shown", "hidden", "shown", "hidden"}));
    EXPECT_NEAR(pause[0]["t"].get<double>(), 4.0, 0.02);
    // Compared exactly, without a tolerance: a standing clock gives the identical value on both
    // lines, and even one frame's advance would show.
    EXPECT_EQ(pause[1]["t"], pause[0]["t"]) << "the game clock stood still under the panel";
    // Time cannot show that anything happened under the panel, as it stands still, so the frame
    // numbers do: the key releases and the clicks there take frames to play.
    EXPECT_GE(pause[1]["frame"].get<int>() - pause[0]["frame"].get<int>(), 6) << "frames went by meanwhile";
    // Settings over the pause: back closes them first, the pause stays up.
    auto settings = Of(trace, "view", "SettingsView");
    ASSERT_EQ(settings.size(), 2u);
    EXPECT_EQ(settings[0]["t"], pause[0]["t"]);
    // Both panels close at the same game time, so the order of the two closings can be read only
    // from the frame numbers.
    EXPECT_LT(settings[1]["frame"].get<int>(), pause[1]["frame"].get<int>());
    // Nothing moved while paused: every line between shown and hidden is at the pause's time.
    for (const Json& j : trace)
        if (j["frame"].get<int>() > pause[0]["frame"].get<int>() && j["frame"].get<int>() < pause[1]["frame"].get<int>())
            EXPECT_EQ(j["t"], pause[0]["t"]) << j.dump();
    // RESUME goes on; the HUD's button pauses again and Escape resumes.
    EXPECT_NEAR(pause[2]["t"].get<double>(), 6.0, 0.05);
    std::vector<std::string> states;
    for (const Json& j : Of(trace, "match")) states.push_back(j["state"]);
    // A pause that ended the match would add "stopped" here, as giving up does in the tests below.
    EXPECT_EQ(states, (std::vector<std::string>{"menu", "running"})) << "the match went on through both pauses";
    EXPECT_TRUE(Of(trace, "player_died").empty()) << "no key crushed the player's car";
}

// The question is opened three times at the same standing clock time and answered a different way
// each time: by NO, by the Escape key and by YES. Only the last may end the match.
TEST_F(GameAppTest, GiveUpAsksFirstThenEndsTheMatchAsExitDid) {
    std::vector<Json> trace;
    ASSERT_EQ(Play(R"({"seed": 7, "end_at": 7, "steps": [{"at": 1.0, "click": "PrivacyAcceptButton"},
        {"at": 1.5, "send": "start-clicked"}, {"at": 4.0, "press": "Escape"}, {"at": 4.0, "release": "Escape"},
        {"at": 4.0, "click": "GiveUpButton"}, {"at": 4.0, "click": "GiveUpNoButton"},
        {"at": 4.0, "click": "GiveUpButton"}, {"at": 4.0, "press": "Escape"}, {"at": 4.0, "release": "Escape"},
        {"at": 4.0, "click": "GiveUpButton"}, {"at": 4.0, "click": "GiveUpYesButton"}]})",
                   trace),
              0);
    // Three openings and three closings, one pair for each answer.
    EXPECT_EQ(States(trace, "view", "GiveUpPrompt"), (std::vector<std::string>{"shown", "hidden", "shown", "hidden", "shown", "hidden"}))
        << "NO and the back key close the question, the pause staying up";
    // A single pair shows that the Escape which closed the question was used up by it. Had the key
    // reached the pause as well, the panel would have been hidden early and the later GiveUpButton
    // click would have had nothing to tap.
    EXPECT_EQ(States(trace, "view", "PauseView"), (std::vector<std::string>{"shown", "hidden"}));
    auto died = Of(trace, "player_died");
    ASSERT_EQ(died.size(), 1u);
    EXPECT_EQ(died[0]["cause"], "exit");
    EXPECT_NEAR(died[0]["t"].get<double>(), 4.0, 0.05) << "given up at once, the clock going again";
    // Reading through at(0) throws when the list is empty, which fails this test with a message,
    // where a plain index would read past the end of the vector.
    EXPECT_EQ(Of(trace, "analytics", "level_finish").at(0)["params"]["result"], "lose");
    EXPECT_EQ(States(trace, "view", "DeathView").at(0), "shown");
    EXPECT_GT(trace.back()["t"].get<double>(), died[0]["t"].get<double>() + 0.3) << "the clock goes on after giving up";
}

// The focus is lost three times: at 1.0 in the menu, and at 4.0 and 5.0 in the match. RESUME
// follows the second loss and nothing follows the third, so the run finishes on a pause with no
// steps left, which counts as a success.
TEST_F(GameAppTest, LosingTheFocusPausesAMatchButNotTheMenu) {
    std::vector<Json> trace;
    ASSERT_EQ(Play(R"({"seed": 7, "end_at": 30, "steps": [{"at": 0.8, "click": "PrivacyAcceptButton"}, {"at": 1.0, "app": "focus_lost"},
        {"at": 1.5, "send": "start-clicked"}, {"at": 4.0, "app": "focus_lost"}, {"at": 4.0, "click": "ResumeButton"},
        {"at": 5.0, "app": "focus_lost"}]})",
                   trace),
              0);
    auto lost = Of(trace, "app", "focus_lost");
    ASSERT_EQ(lost.size(), 3u);
    auto pause = Of(trace, "view", "PauseView");
    ASSERT_EQ(States(trace, "view", "PauseView"), (std::vector<std::string>{"shown", "hidden", "shown"}))
        << "the menu has no pause; each focus loss in the match has";
    // The indexes are one apart on purpose: the first loss was in the menu and opened no panel, so
    // the first pause belongs to the second loss.
    EXPECT_EQ(pause[0]["t"], lost[1]["t"]);
    EXPECT_EQ(pause[1]["t"], pause[0]["t"]);
    // Headless, nothing resumes the last pause: the run ends there rather than at "end_at".
    EXPECT_NEAR(trace.back()["t"].get<double>(), 5.0, 0.05);
}

// The release is at 4.1, but the press at 4.0 pauses the game and the clock stops there, so that
// step cannot come due. The run must notice this and return 1. Other scripts avoid it by releasing
// the key at the time of the press.
TEST_F(GameAppTest, AScriptThatLeavesTheGamePausedWithStepsStillToComeFailsInsteadOfWaitingForever) {
    Engine::LogCapture log;
    std::vector<Json> trace;
    EXPECT_EQ(Play(R"({"seed": 7, "end_at": 30, "steps": [{"at": 1.0, "click": "PrivacyAcceptButton"},
        {"at": 1.5, "send": "start-clicked"}, {"at": 4.0, "press": "Escape"}, {"at": 4.1, "release": "Escape"}]})",
                   trace),
              1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "next step is at 4.1")) << "it says which step never comes";
    EXPECT_NEAR(trace.back()["t"].get<double>(), 4.0, 0.02);
}

// The garage is opened with "send", which posts the event without a tap, so the privacy notice of
// a first launch is not in the way and needs no step to accept it.
TEST_F(GameAppTest, OutOfAMatchTheBackKeyStepsBackAScreen) {
    std::vector<Json> trace;
    ASSERT_EQ(Play(R"({"seed": 3, "end_at": 4, "steps": [{"at": 1.5, "send": "garage-clicked"},
        {"at": 2.5, "press": "Backspace"}, {"at": 2.6, "release": "Backspace"}]})", trace), 0);
    auto garage = Of(trace, "view", "GarageView");
    // At least two lines, with only the first and the last checked: the view has to open first and
    // end up hidden, whatever it reports in between.
    ASSERT_GE(garage.size(), 2u);
    EXPECT_EQ(garage.front()["state"], "shown");
    EXPECT_EQ(garage.back()["state"], "hidden");
    EXPECT_GE(garage.back()["t"].get<double>(), 2.5);
    EXPECT_EQ(Of(trace, "view", "MenuView").back()["state"], "shown") << "back in the menu";
    EXPECT_TRUE(Of(trace, "match", "running").empty()) << "no match was started or given up";
    EXPECT_TRUE(Of(trace, "view", "ExitPromptView").empty()) << "back from the garage is not back on the menu";
}

// The menu's clock keeps running, so here the presses and releases can have times of their own.
// Two separate presses are needed, since each one closes a single layer: the prompt at 3.5, then
// the settings at 4.0.
TEST_F(GameAppTest, TheBackKeyClosesTheRatingPromptBeforeTheSettingsUnderIt) {
    std::vector<Json> trace;
    ASSERT_EQ(Play(R"({"seed": 3, "end_at": 5, "steps": [{"at": 1.0, "click": "PrivacyAcceptButton"},
        {"at": 1.5, "click": "SettingsButton"}, {"at": 2.5, "click": "RateUsButton"},
        {"at": 3.5, "press": "Backspace"}, {"at": 3.6, "release": "Backspace"},
        {"at": 4.0, "press": "Backspace"}, {"at": 4.1, "release": "Backspace"}]})", trace), 0);
    auto rateUs = Of(trace, "view", "RateUsView");
    ASSERT_EQ(rateUs.size(), 2u);
    EXPECT_EQ(rateUs[1]["state"], "hidden");
    EXPECT_NEAR(rateUs[1]["t"].get<double>(), 3.5, 0.05) << "the first back closed the prompt";
    auto settings = Of(trace, "view", "SettingsView");
    ASSERT_EQ(settings.size(), 2u);
    EXPECT_NEAR(settings[1]["t"].get<double>(), 4.0, 0.05) << "the second back closed the settings under it";
    EXPECT_TRUE(Of(trace, "view", "ExitPromptView").empty());
}

// The back key both opens the question and closes it again, and an open settings panel takes the
// key before the question does. The presses at 1.5, 2.5, 3.0, 3.5 and 3.7 therefore open, open
// after the NO, close, close the settings, and open.
TEST_F(GameAppTest, TheBackKeyOnTheMenuAsksBeforeTheGameQuits) {
    std::vector<Json> trace;
    ASSERT_EQ(Play(R"({"seed": 3, "end_at": 20, "steps": [{"at": 1.0, "click": "PrivacyAcceptButton"},
        {"at": 1.5, "press": "Backspace"}, {"at": 1.6, "release": "Backspace"},
        {"at": 2.0, "click": "ExitNoButton"},
        {"at": 2.5, "press": "Backspace"}, {"at": 2.6, "release": "Backspace"},
        {"at": 3.0, "press": "Backspace"}, {"at": 3.1, "release": "Backspace"},
        {"at": 3.3, "click": "SettingsButton"},
        {"at": 3.5, "press": "Backspace"}, {"at": 3.6, "release": "Backspace"},
        {"at": 3.7, "press": "Backspace"}, {"at": 3.8, "release": "Backspace"},
        {"at": 4.0, "click": "ExitYesButton"}]})", trace), 0);
    std::vector<std::string> prompt;
    for (const Json& j : Of(trace, "view", "ExitPromptView")) prompt.push_back(j["state"]);
    // Opened, NO, opened, back again, (the settings panel closed first) opened: YES quits with it open.
    EXPECT_EQ(prompt, (std::vector<std::string>{"shown", "hidden", "shown", "hidden", "shown"}));
    auto settings = Of(trace, "view", "SettingsView");
    ASSERT_EQ(settings.size(), 2u);
    EXPECT_NEAR(settings[1]["t"].get<double>(), 3.5, 0.05) << "the first back closed the settings";
    // The last opening must come from the press at 3.7. If it were earlier, the press at 3.5 that
    // closed the settings would have opened the question too.
    EXPECT_GT(Of(trace, "view", "ExitPromptView").back()["t"].get<double>(), 3.6);
    auto quit = Of(trace, "app", "quit");
    ASSERT_EQ(quit.size(), 1u);
    EXPECT_NEAR(quit[0]["t"].get<double>(), 4.0, 0.1);
    EXPECT_LT(trace.back()["t"].get<double>(), 4.2) << "the run ends with the quit, long before the script's end";
    EXPECT_TRUE(Of(trace, "match", "running").empty());
}

// The step's three seconds are counted off in frames while the game time holds at 4.0, so the
// checks compare the clock for equality and the frame numbers for the wait.
TEST_F(GameAppTest, InTheBackgroundTheGameClockStandsStillAndTheMatchGoesOnAfter) {
    std::vector<Json> trace;
    ASSERT_EQ(Play(R"({"seed": 7, "end_at": 7, "steps": [{"at": 1.5, "send": "start-clicked"},
        {"at": 4, "app": "background", "seconds": 3}]})", trace), 0);
    auto app = Of(trace, "app");
    ASSERT_EQ(app.size(), 2u);
    EXPECT_EQ(app[0]["state"], "background");
    EXPECT_EQ(app[1]["state"], "foreground");
    EXPECT_NEAR(app[0]["t"].get<double>(), 4.0, 0.02);
    EXPECT_EQ(app[1]["t"], app[0]["t"]) << "no game time passes off the screen";
    // At 60 frames a second three seconds are 180 frames; the bound of 175 leaves a few for the
    // switch into and out of the background.
    EXPECT_GE(app[1]["frame"].get<int>() - app[0]["frame"].get<int>(), 175) << "3 s of frames went by";
    std::vector<std::string> states;
    for (const Json& j : Of(trace, "match")) states.push_back(j["state"]);
    EXPECT_EQ(states, (std::vector<std::string>{"menu", "running"})) << "the match goes on after";
    EXPECT_GT(trace.back()["t"].get<double>(), app[1]["t"].get<double>() + 1) << "and is played on";
}

// The first warning comes at 5 in a running match and the second at 13 in the menu, because
// different things can be let go in each place. The three clicks at 9 share one time since the
// first of them pauses the clock.
TEST_F(GameAppTest, ALowMemoryWarningFreesCachesAndTheGamePlaysOn) {
    std::vector<Json> trace;
    ASSERT_EQ(Play(R"({"seed": 3, "end_at": 18, "steps": [{"at": 1.0, "click": "PrivacyAcceptButton"},
        {"at": 1.5, "click": "StartButton"}, {"at": 5, "app": "low_memory"},
        {"at": 9, "click": "PauseButton"}, {"at": 9, "click": "GiveUpButton"}, {"at": 9, "click": "GiveUpYesButton"},
        {"at": 12, "click": "ContinueButton"},
        {"at": 13, "app": "low_memory"}, {"at": 14, "click": "StartButton"}]})",
                   trace, "run", false, "", /*captureAudio*/ true),
              0);
    auto low = Of(trace, "app", "low_memory");
    ASSERT_EQ(low.size(), 2u);
    // In the match: parsed templates nobody holds and the clicks' sound, long over.
    EXPECT_GT(low[0]["templates"].get<int>(), 0);
    EXPECT_GT(low[0]["sound_buffers"].get<int>(), 0);
    EXPECT_GT(low[0]["sound_bytes"].get<int>(), 0);
    EXPECT_GT(low[1]["pooled"].get<int>(), 0) << "in the menu, the zombies the match gave back";
    std::vector<std::string> states;
    for (const Json& j : Of(trace, "match")) states.push_back(j["state"]);
    EXPECT_EQ(states, (std::vector<std::string>{"menu", "running", "stopped", "menu", "running"}))
        << "the match went on to its end, and the next one started";
    // Counts the lines of one kind later than a given time. It is used with the time of each
    // warning, to show that the game still makes sounds and opens views with its caches gone.
    auto after = [&trace](const std::string& kind, double at) {
        auto lines = Of(trace, kind);
        return std::count_if(lines.begin(), lines.end(), [&](const Json& j) { return j["t"].get<double>() > at; });
    };
    const double first = low[0]["t"], second = low[1]["t"];
    EXPECT_GT(after("sound", first), 0) << "sounds play after";
    EXPECT_GT(after("sound", second), 0);
    EXPECT_GT(after("view", first), 0) << "the death screen and the menu show after";
    EXPECT_EQ(Of(trace, "match").back()["content"], "Arena02") << "a level never loaded before builds";
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list; on a failure it prints the first unexpected log line.
    EXPECT_TRUE(Of(trace, "log").empty()) << Of(trace, "log").front().dump();
}

// Follows one lost match from launch back to the menu, and checks that the trace, the backdrops
// and the analytics files all tell the same story. It uses the script that accepts the privacy
// notice, as the data folder is new.
TEST_F(GameAppTest, AScriptedMatchStartsFromTheMenuAndEndsAsALossInTheMenu) {
    Engine::LogCapture log(false);
    std::vector<Json> trace;
    ASSERT_EQ(Play(START_THEN_MENU, trace), 0);
    auto starts = Of(trace, "analytics", "level_start");
    ASSERT_EQ(starts.size(), 1u);
    // The two numbers differ in type and by one: "level" is a string one ahead of the number
    // "raw_level". The first arena gives "2" and 1, and the second run of a later test gives "3"
    // and 2.
    EXPECT_EQ(starts[0]["params"]["level"], "2");
    EXPECT_EQ(starts[0]["params"]["raw_level"], 1);
    auto finishes = Of(trace, "analytics", "level_finish");
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0]["params"]["result"], "lose");
    EXPECT_GE(finishes[0]["t"].get<double>(), 4.0);
    std::vector<std::string> states;
    for (const Json& j : Of(trace, "match")) states.push_back(j["state"]);
    EXPECT_EQ(states, (std::vector<std::string>{"menu", "running", "stopped", "menu"}));
    // The loading screen and the menu have the next level's arena behind them; the match has only the real one.
    std::vector<std::string> backdrop;
    for (const Json& j : Of(trace, "backdrop")) backdrop.push_back(std::string(j["level"]) + " " + std::string(j["state"]));
    // Two showings but one hiding of the first arena: the menu shows it again after the loading
    // screen with no hiding in between, and it goes when the match starts. The last line already
    // has the second arena, since a lost match moves the level on too.
    EXPECT_EQ(backdrop, (std::vector<std::string>{"levels/arena_01.json shown", "levels/arena_01.json shown",
                                                  "levels/arena_01.json hidden", "levels/arena_02.json shown"}));
    EXPECT_EQ(Of(trace, "backdrop")[0]["frame"], 1);
    EXPECT_EQ(Of(trace, "match", "running")[0]["content"], "Arena01");
    EXPECT_FALSE(Of(trace, "ui", "start-clicked").empty());
    EXPECT_FALSE(Of(trace, "ui", "level-loaded").empty());
    // Both analytics back-ends have the two events.
    std::ifstream jsonl(dir / "data" / "analytics" / "events.jsonl");
    int lines = 0;
    for (std::string l; std::getline(jsonl, l);) ++lines;
    EXPECT_EQ(lines, 2);
    EXPECT_TRUE(fs::exists(dir / "data" / "analytics.sqlite"));
}

TEST_F(GameAppTest, EachMatchsStartAndFinishReachTheAnalyticsFileAtOnce) {
    Engine::LogCapture log(false);
    // The app is a named object, not a temporary, because its scene and controller are used after
    // Run returns. The script ends at 2.0 with the match still going, which lets the test stop it
    // by hand and look at the file before and after.
    Game::GameApp app(Options(R"({"seed": 3, "end_at": 2.0, "steps": [{"at": 1.5, "send": "start-clicked"}]})"));
    ASSERT_EQ(app.Run(), 0);
    auto* game = app.GetScene()->GetContainer().Resolve<Game::GameController>();
    ASSERT_TRUE(game && game->IsGameStarted());
    auto written = [&] {  // what the file holds while the game still runs, far from a full buffer
        std::vector<std::string> names;
        std::ifstream in(dir / "data" / "analytics" / "events.jsonl");
        for (std::string l; std::getline(in, l);) names.push_back(Json::parse(l)["event"]);
        return names;
    };
    // Each call opens the file anew, so the second reading below sees what was added since this
    // one. If the events waited in a buffer until the app closed, this list would be empty.
    EXPECT_EQ(written(), std::vector<std::string>{"level_start"});
    game->StopGame();
    EXPECT_EQ(written(), (std::vector<std::string>{"level_start", "level_finish"}));
}

// The runs build on each other. The first fails at 1.0, before its own step at 1.1 could accept
// the notice, so the second still finds the notice and accepts it; the last run then needs no such
// step.
TEST_F(GameAppTest, AClickStepTapsTheNamedButtonAndAMissingOneIsALocatedErrorThatEndsTheRun) {
    Engine::LogCapture log(false);
    std::vector<Json> trace;
    // A first launch opens on the privacy notice, which covers the start button until accepted.
    EXPECT_EQ(Play(R"({"seed": 3, "end_at": 3, "steps": [
        {"at": 1.0, "click": "StartButton"}, {"at": 1.1, "click": "PrivacyAcceptButton"}]})", trace, "covered"), 1);
    // Holds the trace by reference, so it searches the run played last. The level, the step's
    // place in the script and the button's name must all be on the same line. Steps are counted
    // from zero: the click on the missing button is the second step, hence "/steps/1/click".
    auto located = [&](const std::string& where, const std::string& name) {
        for (const Json& j : Of(trace, "log")) {
            const std::string line = j["line"];
            if (j["level"] == "error" && line.find(where) != std::string::npos && line.find(name) != std::string::npos)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(located("/steps/0/click", "StartButton")) << "covered by the notice";
    EXPECT_LT(trace.back()["t"].get<double>(), 1.05) << "the run ends at the step that did nothing";
    EXPECT_EQ(Play(R"({"seed": 3, "end_at": 3, "steps": [
        {"at": 1.1, "click": "PrivacyAcceptButton"}, {"at": 1.2, "click": "NoSuchButton"},
        {"at": 1.5, "click": "StartButton"}]})", trace, "missing"), 1);
    EXPECT_TRUE(located("/steps/1/click", "NoSuchButton"));
    EXPECT_TRUE(Of(trace, "match", "running").empty()) << "nothing after it was played";
    // A swipe from a button that is not there did nothing either: the same error, the same end.
    EXPECT_EQ(Play(R"({"seed": 3, "end_at": 3, "steps": [
        {"at": 1.2, "drag": "NoSuchButton", "to": 0.2}, {"at": 1.5, "click": "StartButton"}]})", trace, "missing-drag"), 1);
    EXPECT_TRUE(located("/steps/0/drag", "NoSuchButton"));
    EXPECT_TRUE(Of(trace, "match", "running").empty()) << "nothing after it was played";
    // The notice was accepted in the run before: nothing covers START now.
    ASSERT_EQ(Play(R"({"seed": 3, "end_at": 3, "steps": [{"at": 1.5, "click": "StartButton"}]})", trace, "uncovered"), 0);
    EXPECT_FALSE(located("/steps/0/click", "StartButton"));
    auto running = Of(trace, "match", "running");
    ASSERT_EQ(running.size(), 1u) << "the tap on the uncovered start button started the match";
    EXPECT_GE(running[0]["t"].get<double>(), 1.5);
    EXPECT_FALSE(Of(trace, "ui", "start-clicked").empty());
}

// Four launches on one data folder: the first changes the setting, the second reads it back, the
// third overrides it from the options, and the fourth shows that the override was not stored.
TEST_F(GameAppTest, TheGraphicsButtonCyclesTheQualityWhichIsKeptAndTheCommandLineOverridesForOneRun) {
    Engine::LogCapture log(false);
    std::vector<Json> trace;
    auto levels = [&] {
        std::vector<std::string> out;
        for (const Json& j : Of(trace, "quality")) out.push_back(j["level"]);
        return out;
    };
    ASSERT_EQ(Play(R"({"seed": 3, "end_at": 3, "steps": [
        {"at": 1.0, "click": "PrivacyAcceptButton"}, {"at": 1.2, "click": "SettingsButton"},
        {"at": 1.8, "click": "QualityButton"}, {"at": 2.0, "click": "QualityButton"}]})", trace), 0);
    // The first entry is the level the game started with, and each click adds one. Going from
    // "high" to "low" shows that the choice wraps round at the top.
    EXPECT_EQ(levels(), (std::vector<std::string>{"high", "low", "medium"}));
    ASSERT_EQ(Play(R"({"seed": 3, "end_at": 1, "steps": []})", trace, "again"), 0);
    EXPECT_EQ(levels(), std::vector<std::string>{"medium"}) << "the choice is kept";
    ASSERT_EQ(Play(R"({"seed": 3, "end_at": 1, "steps": []})", trace, "override", false, "low"), 0);
    EXPECT_EQ(levels(), std::vector<std::string>{"low"});
    ASSERT_EQ(Play(R"({"seed": 3, "end_at": 1, "steps": []})", trace, "after", false), 0);
    EXPECT_EQ(levels(), std::vector<std::string>{"medium"}) << "--quality is for its run only";
}

TEST_F(GameAppTest, TheGameOpensOnTheLoadingScreenWithItsTitleBarAndVersion) {
    Engine::LogCapture log(false);
    Game::GameOptions o = Options("");
    // Twelve frames at 60 a second end the run while the loading screen is still up, so the
    // elements below can be looked up in the live scene.
    o.frames = 12;  // 0.2 s
    Game::GameApp app(o);
    ASSERT_EQ(app.Run(), 0);
    auto* ui = Engine::UiSystem::Of(*app.GetScene());
    ASSERT_NE(ui, nullptr);
    Engine::Entity* view = ui->FindElement("LoadingView");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->GetComponent<Engine::UIView>()->IsVisible());
    auto* version = ui->FindElement("Version");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->GetComponent<Engine::Label>()->Text(), "v" + Game::LoadingScreenSystem::ApplicationVersion());
    EXPECT_EQ(Game::LoadingScreenSystem::ApplicationVersion(), Game::BuildInfo::VersionLine())
        << "the version with the commit the build came from";
    EXPECT_NE(ui->FindElement("Title")->GetComponent<Engine::Label>()->Text().find("WRECK"), std::string::npos);
    auto* bar = ui->FindElement("Bar")->GetComponent<Engine::ProgressBar>();
    ASSERT_NE(bar, nullptr);
    EXPECT_LT(bar->Value(), 1.0f) << "below full until the main scene is active";
    EXPECT_FALSE(ui->BuildDrawList().commands.empty()) << "not a blank frame";
}

TEST_F(GameAppTest, AMatchIsHeardAndItsTraceTellsWhatPlayed) {
    // This one plays with the arenas' bots, for the hits and the items.
    fs::copy(WY_SOURCE_DIR "/content/levels", content / "levels",
             fs::copy_options::overwrite_existing | fs::copy_options::recursive);
    Engine::LogCapture log(false);
    struct Heard {
        std::vector<Json> sounds;
        std::optional<float> peak;  // of the mixed output, where OpenAL renders to memory
        bool played = false;        // a match ran
    };
    // Each launch runs on the same data folder, so the settings carry over.
    auto launch = [&](const std::string& name, const std::string& script) {
        Game::GameOptions o = Options(script, name);
        o.captureAudio = true;
        Game::GameApp app(o);
        // EXPECT is used because this lambda returns a value: a fatal ASSERT does a plain return
        // and would not compile here.
        EXPECT_EQ(app.Run(), 0) << name;
        const std::vector<Json> trace = Trace(name);
        Heard h{Of(trace, "sound"), std::nullopt, !Of(trace, "match", "running").empty()};
        // A null pointer means the sound could not be rendered to memory. The peak then stays
        // empty, which the checks below tell apart from a peak of 0.0, a recording that is silent.
        if (const std::vector<float>* mix = app.CapturedAudio()) {
            h.peak = 0.0f;
            for (float v : *mix) h.peak = std::max(*h.peak, std::fabs(v));
        }
        return h;
    };

    // Two minutes of play with no further steps, so that there is time for the hits and the
    // pickups whose sounds are looked for below.
    const Heard first = launch("heard", R"({"seed": 7, "end_at": 120, "steps": [
        {"at": 1.0, "click": "PrivacyAcceptButton"}, {"at": 1.5, "click": "StartButton"}]})");
    ASSERT_TRUE(first.played);
    std::set<std::string> heard;
    for (const Json& j : first.sounds) heard.insert(j["name"].get<std::string>());
    for (const char* name : {"MainTheme", "Click", "MediumDrive", "Scoop", "Crash", "BonusGot"})
        EXPECT_TRUE(heard.count(name)) << name;
    bool carSound = false;
    for (const Json& j : first.sounds) carSound |= j["name"] == "MediumDrive" && j.contains("car") && j["id"].get<int>() > 0;
    EXPECT_TRUE(carSound) << "a car's engine names its car";
    if (first.peak) {
        EXPECT_GT(*first.peak, 0.05f) << "the mixed output is not silent";
    }

    // The settings panel's sound switch, clicked off at 2 s, silences the rest of the run ...
    const Heard switched = launch("switched", R"({"seed": 7, "end_at": 15, "steps": [
        {"at": 1.0, "click": "SettingsButton"}, {"at": 2.0, "click": "SoundToggle"},
        {"at": 2.5, "click": "SettingsCloseButton"}, {"at": 3.0, "click": "StartButton"}]})");
    EXPECT_TRUE(switched.played);
    ASSERT_FALSE(switched.sounds.empty()) << "heard until the switch";
    for (const Json& j : switched.sounds) EXPECT_LE(j["t"].get<double>(), 2.05) << j.dump();
    // ... and the next launch on the same data stays silent from its first frame.
    const Heard next = launch("next", R"({"seed": 7, "end_at": 15, "steps": [{"at": 1.0, "click": "StartButton"}]})");
    EXPECT_TRUE(next.played);
    // Every line in this list is a failure by itself, so a broken setting reports each sound that
    // was heard instead of just a count.
    for (const Json& j : next.sounds) ADD_FAILURE() << "heard with the sound off: " << j.dump();
    if (next.peak) {
        EXPECT_EQ(*next.peak, 0.0f) << "the mixed output is silent";
    }
    // Skipped at the very end, so that all the checks made from the trace have run by now, even on
    // a machine where the mixed output cannot be captured.
    if (!first.peak) GTEST_SKIP() << "OpenAL cannot render to memory here";
}

TEST_F(GameAppTest, ASecondRunOnTheSameDataPlaysTheNextLevel) {
    Engine::LogCapture log;
    std::vector<Json> first, second;
    ASSERT_EQ(Play(START_THEN_MENU, first, "first"), 0);
    // The second script leaves out the click on the privacy notice: the first run accepted it, and
    // clicking a button that is not on the screen would end this run with 1.
    ASSERT_EQ(Play(START_THEN_MENU_AGAIN, second, "second"), 0);
    auto started = Of(second, "match", "running");
    ASSERT_EQ(started.size(), 1u);
    // The first run lost its match on the first arena, and the level moved on all the same.
    EXPECT_EQ(started[0]["content"], "Arena02");
    auto starts = Of(second, "analytics", "level_start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["params"]["level"], "3");
    EXPECT_EQ(starts[0]["params"]["raw_level"], 2);
}

// The script is checked as a whole before the game opens its data, so an unknown key gives the
// exit code 1 and an error naming its place, and the preferences file is not created.
TEST_F(GameAppTest, ABadScriptIsRejectedWithItsPlaceBeforeAnythingRuns) {
    Engine::LogCapture log;
    std::vector<Json> trace;
    EXPECT_EQ(Play(R"({"end_at": 2, "steps": [{"at": 1, "press": "Hyperdrive"}]})", trace), 1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "/steps/0/press"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "unknown key \"Hyperdrive\""));
    EXPECT_FALSE(fs::exists(dir / "data" / "prefs.sqlite")) << "nothing ran";
}

// Two matches, each cut off after three seconds of play. The 60 seconds are an outer limit, so
// that a match that fails to end cannot hold the test up.
TEST_F(GameAppTest, WithoutAScriptAHeadlessRunPlaysItsMatchesByItself) {
    Engine::LogCapture log;
    Game::GameOptions o = Options("", "auto");
    o.matches = 2;
    o.maxMatchSeconds = 3;
    o.quitAfter = 60;
    Game::GameApp app(o);
    ASSERT_EQ(app.Run(), 0);
    EXPECT_EQ(app.MatchesFinished(), 2);
    const std::vector<Json> trace = Trace("auto");
    auto finishes = Of(trace, "analytics", "level_finish");
    ASSERT_EQ(finishes.size(), 2u);
    EXPECT_EQ(finishes[0]["params"]["time"], 3) << "given up after three seconds";
    auto started = Of(trace, "match", "running");
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0]["content"], "Arena01");
    // After a death the autopilot goes on to the next level, or now and then takes the second chance.
    const bool secondChance = !Of(trace, "ui", "second-chance").empty();
    EXPECT_EQ(started[1]["content"], secondChance ? "Arena01" : "Arena02");
    if (secondChance) {
        EXPECT_EQ(started[1]["level"], started[0]["level"]);
    }
    EXPECT_FALSE(Of(trace, "ui", "died").empty()) << "the player's car was crushed by \"Exit\"";
    // Each start stores its level pair, and says so, before the match runs on it.
    Json stored;
    // Walks the trace once and remembers the latest level line. When a match starts, that line
    // must exist and hold the same pair, so a start that ran before its level was stored is
    // caught. The state is read only on match lines, as the kind is tested first.
    for (const Json& line : trace) {
        if (line["kind"] == "level") stored = line;
        if (line["kind"] != "match" || line["state"] != "running") continue;
        ASSERT_FALSE(stored.is_null());
        EXPECT_EQ(stored["level"], line["level"]);
        EXPECT_EQ(stored["raw_level"], line["raw_level"]);
    }
}

TEST_F(GameAppTest, DesktopGlAndGlesDrawTheSameFrameOffScreen) {
    // The last argument 0 keeps a value that is already set, so whoever runs the test can choose
    // another video driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine::Image frames[2];
    for (bool gles : {false, true}) {
        SCOPED_TRACE(gles ? "GLES 3.0" : "GL 3.3");
        Engine::LogCapture log;
        Game::GameOptions o = Options("", gles ? "es" : "gl");
        o.gles = gles;
        if (gles) setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);  // no later GLES than a phone's 3.0
        // Each context has a data folder of its own, so that the second run does not start from
        // what the first one saved and draw something else.
        o.dataDir = (dir / (gles ? "data-es" : "data")).string();
        o.screenshotFile = (dir / (gles ? "shot-es.png" : "shot.png")).string();
        o.screenshotAt = 1.0f;
        o.quitAfter = 1.2f;
        o.width = 320;
        o.height = 180;
        ASSERT_EQ(Game::GameApp(o).Run(), 0);
        // Without a renderer the run still returns 0, as the line above requires, so the log is
        // what tells. This has to come before the picture is loaded.
        if (log.Contains(Engine::LogLevel::Error, "No off-screen renderer")) GTEST_SKIP() << "no GL on this machine";
        frames[gles] = Engine::Image::Load(o.screenshotFile);
        ASSERT_EQ(frames[gles].width, 320);
        ASSERT_EQ(frames[gles].height, 180);
    }
    // The same seeded frame: only rounding may differ between the two contexts.
    long long sum = 0, far = 0;
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 320; ++x) {
            const Engine::Rgba8 a = frames[0].Pixel(x, y), b = frames[1].Pixel(x, y);
            const int d = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            sum += d;
            // Counts the pixels whose three channel differences add up to more than 24.
            // Differences of 8, 8 and 8 make 24 and are let through; 9, 8 and 8 make 25 and are
            // counted.
            far += d > 24;
        }
    // There are 320 × 180 × 3 = 172800 channel values, so the sum has to stay below that. The mean
    // alone could hide a small area that is quite wrong, so the check after it limits the visibly
    // different pixels to fewer than 57600 / 200 = 288.
    EXPECT_LT(static_cast<double>(sum) / (320 * 180 * 3), 1.0) << "mean difference per channel";
    EXPECT_LT(far, 320 * 180 / 200) << "pixels that differ visibly";
}

TEST_F(GameAppTest, TheEconomyStartsFromTheSaveAndTheSaveAgreesWithTheTrace) {
    {
        // Opened in a block of its own, so that this handle is gone before the game opens the same
        // file.
        auto prefs = Engine::PrefsStore::Open(dir / "data" / "prefs.sqlite");
        prefs->SetFloat("Currency_Soft", 25);
        prefs->SetFloat("Currency_Keys", 2);
        prefs->SetFloat("fillbox_prefs", 2.0f / 3.0f);
        prefs->SetInt("fillbox_passed_rounds_prefs", 1);
    }
    std::vector<Json> trace;
    ASSERT_EQ(Play(START_THEN_MENU, trace), 0);
    auto currency = Of(trace, "currency");
    ASSERT_GE(currency.size(), 2u);
    EXPECT_EQ(currency[0]["type"], "Soft");
    EXPECT_EQ(currency[0]["amount"], 25) << "loaded from the save";
    EXPECT_EQ(currency[1]["type"], "Keys");
    auto fillbox = Of(trace, "fillbox");
    ASSERT_FALSE(fillbox.empty());
    EXPECT_EQ(fillbox[0]["rounds"], 1);
    EXPECT_EQ(fillbox[0]["goal"], 3);
    // The save holds the progress as a fraction of the goal: 2/3 of a goal of 3 is 2 steps.
    EXPECT_EQ(fillbox[0]["steps"], 2);

    auto prefs = Engine::PrefsStore::OpenReadOnly(dir / "data" / "prefs.sqlite");
    ASSERT_TRUE(prefs);
    Json save = Json::parse(Game::SaveReport::Build(*prefs).dump());
    double lastSoft = -1;
    // The last Soft line wins, as it has the balance at the end of the run. The starting value of
    // -1 would not match a saved balance if there were no such line.
    for (const Json& line : currency)
        if (line["type"] == "Soft") lastSoft = line["amount"];
    EXPECT_EQ(save["currencies"]["Currency_Soft"], lastSoft);
    EXPECT_EQ(save["fillbox"]["fillbox_passed_rounds_prefs"], 1);
    EXPECT_TRUE(save["level"].contains("saved_level_num"));
    EXPECT_TRUE(save["skins"].contains("current_skin"));
}

}  // namespace

// The debug panel as a developer uses it, by the pointer on a 960×540 screen:
// a long press on the bar's handle opens the full panel, its first row's
// button makes the menu offer the next level, the window tab docks the bar on the left, the
// overlay tab turns the overlay on, and the close button goes back to the bar.
TEST_F(GameAppTest, TheDebugPanelDrivesTheGameAndKeepsItsLayoutAcrossLaunches) {
    // How long the pointer is held makes the difference: the press from 1.0 to 1.8 is the long one
    // that opens the full panel, while the others last 0.05 s and are taps. The "DT" clicks name
    // an entry by its label, which the trace then gives without that prefix.
    const std::string script = R"({"seed": 3, "end_at": 8, "steps": [
        {"at": 0.9, "click": "DT Add1000Currency"},
        {"at": 1.0, "press": "pointer", "x": 480, "y": 73}, {"at": 1.8, "release": "pointer"},
        {"at": 2.5, "click": "DT Next Level"},
        {"at": 3.5, "press": "pointer", "x": 482, "y": 30}, {"at": 3.55, "release": "pointer"},
        {"at": 4.0, "press": "pointer", "x": 260, "y": 182}, {"at": 4.05, "release": "pointer"},
        {"at": 4.5, "press": "pointer", "x": 347, "y": 30}, {"at": 4.55, "release": "pointer"},
        {"at": 5.0, "press": "pointer", "x": 260, "y": 92}, {"at": 5.05, "release": "pointer"},
        {"at": 6.0, "press": "pointer", "x": 890, "y": 30}, {"at": 6.05, "release": "pointer"},
        {"at": 7.0, "click": "DT _isAdsDisabled"}]})";
    std::vector<Json> trace;
    ASSERT_EQ(Play(script, trace, "first", true), 0);
    std::vector<std::string> panel;
    for (const Json& j : Of(trace, "debug_panel")) panel.push_back(j["mode"].get<std::string>() + "/" + j["place"].get<std::string>());
    // The first entry is the bar as it starts; the long press, the docking and the close button
    // add one each. The last entry is the layout the next launch has to come back with.
    EXPECT_EQ(panel, (std::vector<std::string>{"Minimal/Up", "Full/Up", "Full/Left", "Minimal/Left"}));
    // The bar's economy and ads entries: coins at once, the ads' switch on.
    std::vector<Json> coins = Of(trace, "currency");
    EXPECT_TRUE(std::any_of(coins.begin(), coins.end(), [](const Json& j) { return j["delta"] == 1000.0; }));
    std::vector<Json> ads = Of(trace, "ui", "_isAdsDisabled");
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(ads[0]["value"], true);
    std::vector<Json> uses = Of(trace, "ui", "Next Level");
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0]["widget"], "button");
    // From the menu the button moves the level the menu offers on, and starts nothing.
    EXPECT_TRUE(Of(trace, "match", "running").empty()) << Of(trace, "match", "running").front().dump();
    EXPECT_TRUE(Of(trace, "analytics", "level_start").empty());
    std::vector<Json> levels = Of(trace, "level");
    ASSERT_FALSE(levels.empty());
    EXPECT_EQ(levels.back()["level"], "2") << "the next level, not the saved one";
    EXPECT_FALSE(Of(trace, "perf").empty()) << "the overlay samples once it is on";

    // No steps at all, so the place of the bar and the running overlay can come only from what the
    // first launch saved.
    ASSERT_EQ(Play(R"({"seed": 3, "end_at": 2.5, "steps": []})", trace, "second", true), 0);
    std::vector<Json> reopened = Of(trace, "debug_panel");
    ASSERT_FALSE(reopened.empty());
    EXPECT_EQ(reopened[0]["mode"], "Minimal");
    EXPECT_EQ(reopened[0]["place"], "Left");
    EXPECT_FALSE(Of(trace, "perf").empty()) << "the overlay is on again";

    // The same data folder again, with the saved layout still in it: what was stored must not
    // bring the panel up when the options do not ask for it.
    ASSERT_EQ(Play(R"({"seed": 3, "end_at": 1.5, "steps": []})", trace, "without", false), 0);
    EXPECT_TRUE(Of(trace, "debug_panel").empty()) << "no panel unless asked for";
}

// A won level played by script on a fresh save: the debug panel's "Win level"
// (its full panel opened by a long press on the bar's handle) ends the match
// as a win; NEXT on the won level's screen goes through the interstitial
// pacing to the menu, and START plays the next level.
TEST_F(GameAppTest, AWonLevelFlashesPaysAKeyOffersACarAndNextGoesThroughThePacingToTheNextLevel) {
    const std::string script = R"({"seed": 3, "end_at": 9, "steps": [
        {"at": 1.3, "click": "PrivacyAcceptButton"}, {"at": 1.5, "send": "start-clicked"},
        {"at": 1.7, "press": "pointer", "x": 480, "y": 73}, {"at": 2.5, "release": "pointer"},
        {"at": 3.0, "click": "DT Win level"},
        {"at": 3.1, "press": "pointer", "x": 890, "y": 30}, {"at": 3.15, "release": "pointer"},
        {"at": 7.0, "click": "WinNextButton"}, {"at": 8.0, "click": "StartButton"}]})";
    std::vector<Json> trace;
    ASSERT_EQ(Play(script, trace, "won", true), 0);
    // Finds the first line of a kind by its name or its decision, and gives the trace's size when
    // there is none. Being below the size therefore means present, and comparing two results
    // compares their order in the trace.
    auto at = [&](const std::string& kind, const std::string& name) {
        for (size_t i = 0; i < trace.size(); ++i)
            if (trace[i]["kind"] == kind && (trace[i].value("name", "") == name || trace[i].value("decision", "") == name)) return i;
        return trace.size();
    };
    const size_t won = at("ui", "level-completed"), photo = at("sound", "Photo");
    ASSERT_LT(won, trace.size());
    ASSERT_LT(photo, trace.size());
    EXPECT_LT(won, photo);
    EXPECT_NEAR(trace[photo]["t"].get<double>() - trace[won]["t"].get<double>(), 1.0, 0.02) << "a second after the win";
    EXPECT_LT(at("view", "Flash"), trace.size());
    std::vector<Json> keys;
    for (const Json& j : Of(trace, "currency"))
        if (j["type"] == "Keys") keys.push_back(j);
    // A fresh save has no keys to report at the start, so the single line is the key paid for the
    // win. With keys already saved there would be a line for the loaded balance as well.
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0]["delta"], 1.0);
    EXPECT_LT(at("view", "TimerView"), at("interstitial", "early")) << "the car's countdown before leaving";
    // Needed beside the check above: a missing break would give the trace's size, which is greater
    // than any index, and the order check would pass without it.
    ASSERT_LT(at("interstitial", "early"), trace.size()) << "the first levels show no ad, but the break is counted";
    std::vector<Json> starts = Of(trace, "analytics", "level_start");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1]["params"]["raw_level"].get<int>(), starts[0]["params"]["raw_level"].get<int>() + 1);
    size_t secondStart = trace.size();
    // Starts just after the first level_start and stops at the next one, as the search above can
    // find only the first.
    for (size_t i = at("analytics", "level_start") + 1; i < trace.size() && secondStart == trace.size(); ++i)
        if (trace[i]["kind"] == "analytics" && trace[i]["name"] == "level_start") secondStart = i;
    EXPECT_LT(at("interstitial", "early"), secondStart) << "the break before the next level";
}

// Two keys saved, a win: the third key opens the chests; every chest is
// opened with the keys and the two extra-key videos (the stand-in network's
// rewarded video closed at its end), and the save holds what the trace paid.
TEST_F(GameAppTest, TwoSavedKeysAndAWinOpenAllNineChestsWithTwoVideosAndTheSaveHoldsThePay) {
    {
        auto prefs = Engine::PrefsStore::Open(dir / "data" / "prefs.sqlite");
        prefs->SetFloat("Currency_Keys", 2);
        prefs->SetInt("privacy_viewed", 1);
    }
    Json steps = WonLevel();
    steps.push_back(Json{{"at", 5.5}, {"click", "OpenChestsButton"}});
    // The times worked out: chests 1 to 3 at 6.5, 7.0 and 7.5, a video from 8.0 closed at 16.5,
    // chests 4 to 6 from 17.5, a video from 19.0 closed at 27.5, and chests 7 to 9 from 28.5. The
    // two NEXT clicks then come at 30.5 and 31.5, and the run ends at 32.5.
    double t = 6.5;
    for (int chest = 1; chest <= 9; ++chest) {
        steps.push_back({{"at", t}, {"click", "Chest" + std::to_string(chest)}});
        t += 0.5;
        // A video is due after the third and the sixth chest, when the keys have run out: two
        // saved and one won open three chests, and each video pays for three more. After the ninth
        // nothing is left to open.
        if (chest % 3 == 0 && chest < 9) {
            steps.push_back({{"at", t}, {"click", "ExtraKeysButton"}});
            steps.push_back({{"at", t + 8.5}, {"click", "AdCloseButton"}});
            t += 9.5;
        }
    }
    steps.push_back({{"at", t + 0.5}, {"click", "ChestsNextButton"}});
    steps.push_back({{"at", t + 1.5}, {"click", "SummaryNextButton"}});
    const Json script{{"seed", 3}, {"end_at", t + 2.5}, {"steps", steps}};
    std::vector<Json> trace;
    ASSERT_EQ(Play(script.dump(), trace, "chests", true), 0);
    int chests = 0;
    std::string car;
    for (const Json& j : Of(trace, "reward"))
        if (j["source"] == "chest") {
            ++chests;
            if (j.contains("skin")) car = j["skin"];
        }
    EXPECT_EQ(chests, 9);
    ASSERT_FALSE(car.empty()) << "one chest held a car";
    int videos = 0;
    for (const Json& j : Of(trace, "ad"))
        if (j["placement"] == "receive_extra_keys" && j["event"] == "finished") ++videos;
    EXPECT_EQ(videos, 2);
    double soft = -1, keys = -1;
    // The conditional picks the variable to assign to, so each type keeps the amount of its last
    // line. These final balances are compared with the save below, and -1 would mean that no line
    // was seen.
    for (const Json& j : Of(trace, "currency")) (j["type"] == "Soft" ? soft : keys) = j["amount"];
    EXPECT_EQ(keys, 0);
    ASSERT_FALSE(Of(trace, "view", "AfterChests").empty()) << "the summary after both videos";

    auto prefs = Engine::PrefsStore::OpenReadOnly(dir / "data" / "prefs.sqlite");
    ASSERT_TRUE(prefs);
    Json save = Json::parse(Game::SaveReport::Build(*prefs).dump());
    EXPECT_EQ(save["currencies"]["Currency_Keys"], 0.0);
    EXPECT_EQ(save["currencies"]["Currency_Soft"], soft);
    EXPECT_EQ(save["skins"]["Skin_" + car], "IsAvailable#True|");
    // The car from the chest is not just unlocked but also becomes the current one.
    EXPECT_EQ(save["skins"]["current_skin"], car);
}

// On the autopilot a won level's screens are played through: with two keys
// saved the win opens the chests, every key is spent, and the next match starts.
TEST_F(GameAppTest, TheAutopilotPlaysTheChestsAfterAWinAndGoesOn) {
    {
        auto prefs = Engine::PrefsStore::Open(dir / "data" / "prefs.sqlite");
        prefs->SetFloat("Currency_Keys", 2);
    }
    std::vector<Json> trace;
    // No steps, so the autopilot does all the playing. The long limits, 240 s for a match and 400
    // s for the run, are there to give it time for a win and the screens that follow.
    ASSERT_EQ(Play(R"({"seed": 5, "end_at": 400, "autopilot": true, "max_match_seconds": 240, "steps": []})", trace), 0);
    size_t won = trace.size();
    for (size_t i = 0; i < trace.size() && won == trace.size(); ++i)
        if (trace[i]["kind"] == "ui" && trace[i]["name"] == "level-completed") won = i;
    ASSERT_LT(won, trace.size()) << "a level won within the run";
    int chests = 0;
    bool next = false, spent = false;
    // Looks only at the stretch from the win to the next level_start, so that rewards from later
    // matches are not counted. The loop ends after the line that sets the flag.
    for (size_t i = won; i < trace.size() && !next; ++i) {
        const Json& j = trace[i];
        if (j["kind"] == "reward" && j["source"] == "chest") ++chests;
        if (j["kind"] == "currency" && j["type"] == "Keys" && j["amount"] == 0.0) spent = true;
        next = j["kind"] == "analytics" && j["name"] == "level_start";
    }
    // The two saved keys and the one for the win open three chests; more are possible if the
    // autopilot earns extra keys.
    EXPECT_GE(chests, 3);
    EXPECT_TRUE(spent) << "every key opened a chest";
    EXPECT_TRUE(next) << "the next match after the screens";
}
