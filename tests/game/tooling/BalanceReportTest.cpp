// The balance figures of a small trace, counted by hand.
#include "game/tooling/BalanceReport.h"

#include <gtest/gtest.h>

#include <sstream>

using Game::BalanceReport;

namespace {

// Two matches on level 2 (a win in 40 s, a loss in 20 s) and one on level 3 (a loss in 10 s).
const char* TRACE = R"({"t":1,"kind":"match","state":"running","level":"2"}
{"t":1,"kind":"car_spawn","car":"Jeep","id":1,"player":true}
{"t":1,"kind":"car_spawn","car":"Racer","id":2,"player":false,"temper":"aggressive"}
{"t":1,"kind":"car_spawn","car":"Muscle","id":3,"player":false,"temper":"calm"}
{"t":3,"kind":"item_pickup","item":"Saw","car":"Jeep","id":1,"player":true}
{"t":4,"kind":"item_activated","item":"Saw","car":"Jeep","id":1,"player":true}
{"t":4.5,"kind":"item_damage","item":"Saw","car":"Racer","id":2,"owner_id":1,"damage":5.5,"blocked":false}
{"t":4.6,"kind":"item_damage","item":"Saw","car":"Racer","id":2,"owner_id":1,"damage":9,"blocked":true}
{"t":5,"kind":"car_hit","car":"Jeep","id":1,"damage":4,"damager":"Racer","damager_id":2}
{"t":6,"kind":"car_hit","car":"Muscle","id":3,"damage":2.5,"damager":"Racer","damager_id":2}
{"t":7,"kind":"zombie","name":"ZombieDied","killer_layer":"Killer"}
{"t":8,"kind":"zombie","name":"ZombieDied","killer_layer":"Crushable"}
{"t":9,"kind":"zombie","name":"ZombieDied","killer_layer":"ground"}
{"t":9,"kind":"zombie","name":"ZombieDied","killer_layer":"Killer"}
{"t":11,"kind":"car_destroyed","car":"Racer","id":2,"cause":"health"}
{"t":41,"kind":"analytics","name":"level_finish","params":{"level":"2","result":"win","time":40}}
{"t":41,"kind":"match","state":"stopped","level":"2"}
this line is not JSON
{"t":50,"kind":"sound","name":"click"}
{"t":50,"kind":"match","state":"running","level":"2"}
{"t":50,"kind":"car_spawn","car":"Jeep","id":4,"player":true}
{"t":52,"kind":"item_activated","item":"Minigun","id":4}
{"t":52,"kind":"item_activated","item":"Minigun","id":4}
{"t":53,"kind":"item_damage","item":"Minigun","id":9,"owner_id":4,"damage":3}
{"t":70,"kind":"car_destroyed","car":"Jeep","id":4,"cause":"fall"}
{"t":70,"kind":"analytics","name":"level_finish","params":{"level":"2","result":"lose","time":20}}
{"t":80,"kind":"analytics","name":"level_finish","params":{"level":"3","result":"lose","time":10}}
)";

TEST(BalanceReport, CountsEveryFigureOfAFixtureTrace) {
    std::istringstream in(TRACE);
    const auto j = BalanceReport::FromTrace(in).ToJson();
    EXPECT_EQ(j["matches"], 3);
    EXPECT_EQ(j["levels"]["2"], (nlohmann::ordered_json{{"wins", 1}, {"losses", 1}, {"win_rate", 0.5},
                                                         {"seconds_to_win", 40.0}, {"seconds_to_die", 20.0}}));
    EXPECT_EQ(j["levels"]["3"]["win_rate"], 0.0);
    EXPECT_EQ(j["levels"]["3"]["seconds_to_die"], 10.0);
    EXPECT_EQ(j["items"]["Saw"], (nlohmann::ordered_json{{"pickups", 1}, {"uses", 1}, {"damage", 5.5}, {"damage_per_use", 5.5}}))
        << "a blocked hit deals nothing";
    EXPECT_EQ(j["items"]["Minigun"]["damage_per_use"], 1.5);
    EXPECT_EQ(j["tempers"]["aggressive"], (nlohmann::ordered_json{{"cars", 1}, {"damage_dealt", 6.5}, {"damage_taken", 0.0}}));
    EXPECT_EQ(j["tempers"]["calm"]["damage_taken"], 2.5);
    // The Racer lived 10 s; the first Jeep and the Muscle to the end of their match (40 s); the second Jeep 20 s.
    EXPECT_EQ(j["skins"]["Racer"]["mean_seconds_survived"], 10.0);
    EXPECT_EQ(j["skins"]["Jeep"]["mean_seconds_survived"], 30.0);
    EXPECT_EQ(j["skins"]["Muscle"]["seconds_survived"], 40.0);
    EXPECT_EQ(j["zombies_killed"], (nlohmann::ordered_json{{"cars", 2}, {"debris", 1}, {"falls", 1}}));
    EXPECT_EQ(j["match_seconds"], (nlohmann::ordered_json{40.0, 20.0, 10.0}));
    EXPECT_TRUE(j["per_match"]["coins"].is_null()) << "no currency lines: absent, not zero";
    EXPECT_TRUE(j["per_match"]["fillbox_rounds"].is_null());
    EXPECT_EQ(j["skipped_lines"], 1);
}

TEST(BalanceReport, EarningsArePerMatchWhenTheTraceHasThem) {
    std::istringstream in(std::string(TRACE) + R"({"t":90,"kind":"currency","currency":"coins","amount":30}
{"t":91,"kind":"currency","currency":"coins","amount":-12}
{"t":92,"kind":"currency","currency":"keys","amount":3}
{"t":93,"kind":"fillbox","event":"round"}
)");
    const auto j = BalanceReport::FromTrace(in).ToJson();
    EXPECT_EQ(j["per_match"], (nlohmann::ordered_json{{"coins", 10.0}, {"keys", 1.0}, {"fillbox_rounds", 0.33}}))
        << "spending is not earning";
}

TEST(BalanceReport, ThePageIsSelfContainedWithItsChartsAndEscapesNames) {
    std::istringstream in(std::string(TRACE) + R"({"t":95,"kind":"item_pickup","item":"<script>x</script>"})" "\n");
    const std::string html = BalanceReport::FromTrace(in).ToHtml();
    for (const char* part : {"<svg", "Win rate per level", "Match lengths", "Uses per item", "Zombies killed", "<table>",
                             "&lt;script&gt;x&lt;/script&gt;", "not in this trace"})
        EXPECT_NE(html.find(part), std::string::npos) << part;
    // Nothing from outside: the only address is the SVG namespace.
    std::string rest = html;
    for (size_t at; (at = rest.find("http://www.w3.org/2000/svg")) != std::string::npos;) rest.erase(at, 26);
    for (const char* outside : {"<script", "http", "src=", "<link"}) EXPECT_EQ(rest.find(outside), std::string::npos) << outside;
}

}  // namespace
