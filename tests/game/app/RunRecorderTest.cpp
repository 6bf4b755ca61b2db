// A run recorded as a script replays to the same trace, line for line: a
// scripted match on the game's own content (bots, items, zombies), the
// pointer steering with a held press that moves, keys, and the autopilot.
#include "game/app/GameApp.h"
#include "game/tooling/Scenario.h"
#include "game/tooling/TraceCompare.h"
#include "tests/common/HeadlessGameTest.h"

#include "engine/log/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class RunRecorderTest : public WyTest::HeadlessGameTest {
protected:
    /// A headless run on a fresh data folder; the script may be empty (the autopilot).
    int Run(const std::string& name, const std::string& script, const std::string& record = "", const std::string& player = "expert") {
        Game::GameOptions o = Options("", name);
        o.player = player;
        o.dataDir = (dir / ("data-" + name)).string();
        if (!script.empty()) o.scriptFile = script;
        o.recordFile = record;
        o.seed = 8;
        o.matches = script.empty() ? 1 : 0;
        o.maxMatchSeconds = 30;
        return Game::GameApp(o).Run();
    }
    std::string Read(const std::string& file) const {
        std::stringstream s;
        s << std::ifstream(dir / file).rdbuf();
        return s.str();
    }
    /// Records `script` (none: the autopilot), replays the recording, and checks both traces agree.
    void RecordAndReplay(const std::string& script, const std::string& player = "expert") {
        const std::string recording = (dir / "recorded.json").string();
        ASSERT_EQ(Run("recorded", script, recording, player), 0);
        EXPECT_EQ(Read("recorded.json"), Read("data-recorded/replays/last.json"));
        ASSERT_EQ(Run("replayed", recording), 0);
        std::istringstream a(Read("recorded.jsonl")), b(Read("replayed.jsonl"));
        auto d = Game::TraceCompare::FirstDifference(a, b, {});
        EXPECT_FALSE(d) << d->Describe();
        for (const char* kind : {"\"item_activated\"", "\"zombie\"", "\"car_destroyed\"", "\"analytics\""})
            EXPECT_NE(Read("recorded.jsonl").find(kind), std::string::npos) << "the run shows no " << kind;
    }
};

TEST_F(RunRecorderTest, AScriptedMatchWithAHeldPointerThatMovesReplaysToTheSameTrace) {
    Engine::LogCapture log(false);
    std::ofstream(dir / "match.json") << R"({"seed": 14, "end_at": 45, "steps": [
        {"at": 1.0, "send": "start-clicked"},
        {"at": 3.0, "press": "pointer", "x": 700, "y": 300},
        {"at": 4.0, "move": "pointer", "x": 300, "y": 320},
        {"at": 6.0, "release": "pointer", "x": 320, "y": 330},
        {"at": 7.0, "press": 0.85}, {"at": 9.0, "release": true},
        {"at": 10.0, "press": "Space"}, {"at": 10.2, "release": "Space"}]})";
    RecordAndReplay((dir / "match.json").string());
    Engine::ContentErrors errors;
    auto recorded = Game::Scenario::Load((dir / "recorded.json").string(), errors);
    ASSERT_TRUE(recorded) << errors.ToString();
    EXPECT_EQ(recorded->seed, 14);
    EXPECT_FALSE(recorded->autopilot);
    std::string kinds;
    for (const auto& s : recorded->steps) kinds += std::to_string(static_cast<int>(s.kind));
    using K = Game::ScenarioStep::Kind;
    const std::string expected = {char('0' + int(K::Send)),    char('0' + int(K::Press)),   char('0' + int(K::Move)),
                                  char('0' + int(K::Release)), char('0' + int(K::Press)),   char('0' + int(K::Release)),
                                  char('0' + int(K::Press)),   char('0' + int(K::Release))};
    EXPECT_EQ(kinds, expected) << "the press at a fraction of the width comes back in px";
}

TEST_F(RunRecorderTest, AnAutopilotMatchReplaysFromItsSeedToTheSameTrace) {
    Engine::LogCapture log(false);
    RecordAndReplay("");
    EXPECT_NE(Read("recorded.json").find("\"autopilot\": true"), std::string::npos);
}

// A run by a model of a player says who played: its replay plays with the same hands.
TEST_F(RunRecorderTest, AModelPlayersMatchReplaysWithTheSameHands) {
    Engine::LogCapture log(false);
    RecordAndReplay("", "novice");
    EXPECT_NE(Read("recorded.json").find("\"player\": \"novice\""), std::string::npos);
}

}  // namespace
