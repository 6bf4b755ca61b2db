// The balance report of a trace the game itself just wrote agrees with the trace's own lines.
#include "game/app/GameApp.h"

#include "engine/log/LogCapture.h"
#include "engine/prefs/PrefsStore.h"
#include "game/tooling/BalanceReport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

using Game::BalanceReport;

namespace {

// Plays two short matches, tallies the trace line by line, then has BalanceReport read the same
// file and compares the two sets of figures.
TEST(BalanceReport, AReportOfARealRunAgreesWithItsTracesOwnCounts) {
    namespace fs = std::filesystem;
    Engine::LogCapture log(false);
    const fs::path data = fs::temp_directory_path() / ("wy-report-real-" + std::to_string(::getpid()));
    // A process id can come round again, so a folder left by an earlier run is removed before this
    // one starts.
    fs::remove_all(data);
    fs::create_directories(data);
    Engine::PrefsStore::Open(data / "prefs.sqlite")->SetInt("privacy_viewed", 1);
    Game::GameOptions o;
    o.headless = true;
    o.contentDir = WY_SOURCE_DIR "/content";
    o.dataDir = data.string();
    o.traceFile = (data / "trace.jsonl").string();
    // The fixed seed, match count and time limit keep the run short and its setup the same each
    // time.
    o.seed = 11;
    o.matches = 2;
    o.maxMatchSeconds = 40;
    o.debugPanel = false;
    ASSERT_EQ(Game::GameApp(o).Run(), 0);
    int finishes = 0, wins = 0, byPlayer = 0, died = 0, stalls = 0, falls = 0;
    double earned = 0, coins = 0, coinsAtLastFinish = 0;
    std::set<std::string> arenas;
    std::ifstream lines(o.traceFile);
    for (std::string line; std::getline(lines, line);) {
        const auto j = nlohmann::json::parse(line);
        const std::string kind = j["kind"];
        if (kind == "analytics" && j["name"] == "level_finish") {
            ++finishes;
            // The comparison adds 1 for a win and 0 for any other result.
            wins += j["params"]["result"] == "win";
            // Keeps the balance as it stood at the finish: if it is 120 there and a later line
            // raises it to 150, the report's last balance must still be 120.
            coinsAtLastFinish = coins;
        } else if (kind == "match" && j["state"] == "running") {
            arenas.insert(j["content"].get<std::string>());
        } else if (kind == "zombie") {
            byPlayer += j["by_player"].get<bool>();
        } else if (kind == "player_died") {
            ++died;
        } else if (kind == "car_stall") {
            stalls += j["player"].get<bool>();
        } else if (kind == "car_destroyed" && j["cause"] == "fall") {
            ++falls;
        } else if (kind == "currency" && j["type"] == "Soft") {
            // Spending is left out of the sum: changes of +50, -30 and +20 count as 70 earned,
            // though the balance rose by only 40.
            earned += std::max(0.0, j["delta"].get<double>());
            coins = j["amount"];
        }
    }
    // Stops here if too few matches finished, which also keeps the division by finishes below from
    // being by zero.
    ASSERT_GE(finishes, 2);
    // A second stream is opened because the first has been read to its end.
    std::ifstream in(o.traceFile);
    const auto r = BalanceReport::FromTrace(in).ToJson();
    EXPECT_EQ(r["matches"], finishes);
    EXPECT_EQ(r["player"]["lives_won"], wins);
    EXPECT_EQ(r["player"]["lives_lost"], finishes - wins);
    int deaths = 0;
    // The report splits deaths by cause, so the parts are added up to compare with the trace's
    // single count.
    for (const auto& [cause, n] : r["player"]["deaths"].items()) deaths += n.get<int>();
    EXPECT_EQ(deaths, died);
    int lives = 0;
    // Each arena must be one the trace showed running, and wins plus losses over all arenas and
    // passes must add up to the finishes.
    for (const auto& [arena, passes] : r["arenas"].items()) {
        EXPECT_TRUE(arenas.count(arena)) << arena;
        for (const auto& [pass, l] : passes.items()) lives += l["wins"].get<int>() + l["losses"].get<int>();
    }
    EXPECT_EQ(lives, finishes);
    EXPECT_EQ(r["zombies_killed"]["by_player"], byPlayer);
    EXPECT_EQ(r["player"]["stalls"], stalls);
    EXPECT_EQ(r["hits"]["falls"], falls);
    ASSERT_GT(earned, 0) << "the run earned coins: the report must see them";
    EXPECT_NEAR(r["currencies"]["Soft"]["earned"].get<double>(), earned, 0.01);
    EXPECT_NEAR(r["currencies"]["Soft"]["balances"].back().get<double>(), coinsAtLastFinish, 0.01);
    EXPECT_NEAR(r["per_match"]["coins"].get<double>(), earned / finishes, 0.01);
    fs::remove_all(data);
}

}  // namespace
