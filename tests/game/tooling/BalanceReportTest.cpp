// The balance figures of a small trace, counted by hand.
#include "game/tooling/BalanceReport.h"

#include <gtest/gtest.h>

#include <sstream>

using Game::BalanceReport;

namespace {

// Arena01 on pass 1: a won life in 40 s, then a life lost by a fall in 20 s, a
// second chance lost to a ram; Arena02 on pass 2: a life given up after 10 s.
// The lines have the shapes the game writes (the test below reads a real one).
const char* TRACE = R"({"t":0.5,"kind":"fillbox","progress":0.0,"steps":0,"goal":3,"rounds":0}
{"t":1,"kind":"analytics","name":"level_start","params":{"level":"2","raw_level":0}}
{"t":1,"kind":"match","state":"running","level":"2","raw_level":0,"pass":1,"content":"Arena01"}
{"t":1,"kind":"car_spawn","car":"Jeep","id":1,"player":true}
{"t":1,"kind":"car_spawn","car":"Racer","id":2,"player":false,"temper":"aggressive"}
{"t":1,"kind":"car_spawn","car":"Muscle","id":3,"player":false,"temper":"calm"}
{"t":3,"kind":"item_pickup","item":"Saw","car":"Jeep","id":1,"player":true}
{"t":4,"kind":"item_activated","item":"Saw","car":"Jeep","id":1,"player":true}
{"t":4.5,"kind":"car_hit","car":"Racer","id":2,"player":false,"damage":5.5,"damager":"Jeep","damager_id":1,"by_player":true,"blocked":false}
{"t":4.5,"kind":"item_damage","item":"Saw","car":"Racer","id":2,"owner_id":1,"by_player":true,"damage":5.5,"blocked":false}
{"t":4.6,"kind":"car_hit","car":"Racer","id":2,"player":false,"damage":9,"damager":"Jeep","damager_id":1,"by_player":true,"blocked":true}
{"t":4.6,"kind":"item_damage","item":"Saw","car":"Racer","id":2,"owner_id":1,"by_player":true,"damage":9,"blocked":true}
{"t":5,"kind":"car_hit","car":"Jeep","id":1,"player":true,"damage":4,"damager":"Racer","damager_id":2,"by_player":false,"blocked":false}
{"t":6,"kind":"car_hit","car":"Muscle","id":3,"player":false,"damage":2.5,"damager":"Racer","damager_id":2,"by_player":false,"blocked":false}
{"t":6.5,"kind":"currency","type":"Soft","amount":1.0,"delta":1.0}
{"t":7,"kind":"zombie","name":"ZombieDied","killer_layer":"Killer","killer":"Jeep","by_player":true}
{"t":8,"kind":"zombie","name":"ZombieDied","killer_layer":"Crushable","killer":"","by_player":false}
{"t":9,"kind":"zombie","name":"ZombieDied","killer_layer":"ground","killer":"","by_player":false}
{"t":9,"kind":"zombie","name":"ZombieDied","killer_layer":"Killer","killer":"Racer","by_player":false}
{"t":9.5,"kind":"car_stall","car":"Jeep","id":1,"player":true}
{"t":10.95,"kind":"car_hit","car":"Racer","id":2,"player":false,"damage":30,"damager":"Muscle","damager_id":3,"by_player":false,"blocked":false}
{"t":11,"kind":"car_destroyed","car":"Racer","id":2,"player":false,"cause":"health","credit":"none"}
{"t":28,"kind":"fillbox","progress":0.3333,"steps":1,"goal":3,"rounds":0}
{"t":41,"kind":"analytics","name":"level_finish","params":{"level":"2","result":"win","raw_level":0,"time":40,"kills":0,"progress":100}}
{"t":41,"kind":"match","state":"stopped","level":"3","raw_level":1,"pass":1,"content":"Arena01"}
{"t":42,"kind":"currency","type":"Keys","amount":1.0,"delta":1.0}
{"t":43,"kind":"reward","source":"level_completed","skin":"jeep_sand"}
{"t":44,"kind":"currency","type":"Soft","amount":31.0,"delta":30.0}
{"t":45,"kind":"currency","type":"Soft","amount":19.0,"delta":-12.0}
this line is not JSON
{"t":50,"kind":"sound","name":"click"}
{"t":50,"kind":"analytics","name":"level_start","params":{"level":"3","raw_level":0}}
{"t":50,"kind":"match","state":"running","level":"3","raw_level":0,"pass":1,"content":"Arena01"}
{"t":50,"kind":"car_spawn","car":"Jeep","id":4,"player":true}
{"t":50,"kind":"car_spawn","car":"Truck","id":5,"player":false,"temper":"calm"}
{"t":52,"kind":"item_activated","item":"Minigun","car":"Jeep","id":4,"player":true}
{"t":52,"kind":"item_activated","item":"Minigun","car":"Jeep","id":4,"player":true}
{"t":53,"kind":"car_hit","car":"Truck","id":5,"player":false,"damage":3,"damager":"Jeep","damager_id":4,"by_player":true,"blocked":false}
{"t":53,"kind":"item_damage","item":"Minigun","car":"Truck","id":5,"owner_id":4,"by_player":true,"damage":3,"blocked":false}
{"t":69,"kind":"fillbox","progress":0.0,"steps":0,"goal":3,"rounds":1}
{"t":70,"kind":"car_destroyed","car":"Jeep","id":4,"player":true,"cause":"fall","credit":"none","speed":23.5}
{"t":70,"kind":"player_died","cause":"fall"}
{"t":70,"kind":"analytics","name":"level_finish","params":{"level":"3","result":"lose","raw_level":0,"time":20,"kills":0,"progress":0}}
{"t":70,"kind":"match","state":"stopped","level":"3","raw_level":0,"pass":1,"content":"Arena01"}
{"t":71,"kind":"ui","name":"second-chance","node":"Match"}
{"t":71.2,"kind":"match","state":"running","level":"3","raw_level":0,"pass":1,"content":"Arena01"}
{"t":71.2,"kind":"car_spawn","car":"Jeep","id":6,"player":true}
{"t":75,"kind":"car_hit","car":"Jeep","id":6,"player":true,"damage":60,"damager":"Truck","damager_id":5,"by_player":false,"blocked":false}
{"t":75.05,"kind":"car_hit","car":"Jeep","id":6,"player":true,"damage":40,"damager":"Truck","damager_id":5,"by_player":false,"blocked":false}
{"t":75.05,"kind":"item_damage","item":"Cannon","car":"Jeep","id":6,"owner_id":5,"by_player":false,"damage":40,"blocked":false}
{"t":75.05,"kind":"car_destroyed","car":"Jeep","id":6,"player":true,"cause":"health","credit":"none"}
{"t":75.05,"kind":"player_died","cause":"health"}
{"t":75.05,"kind":"analytics","name":"level_finish","params":{"level":"3","result":"lose","raw_level":0,"time":4,"kills":0,"progress":0}}
{"t":75.05,"kind":"match","state":"stopped","level":"3","raw_level":0,"pass":1,"content":"Arena01"}
{"t":80,"kind":"analytics","name":"level_start","params":{"level":"7","raw_level":1}}
{"t":80,"kind":"match","state":"running","level":"7","raw_level":1,"pass":2,"content":"Arena02"}
{"t":80,"kind":"car_spawn","car":"Van","id":7,"player":true}
{"t":90,"kind":"car_destroyed","car":"Van","id":7,"player":true,"cause":"exit","credit":"none"}
{"t":90,"kind":"player_died","cause":"exit"}
{"t":90,"kind":"analytics","name":"level_finish","params":{"level":"7","result":"lose","raw_level":1,"time":10,"kills":0,"progress":0}}
{"t":90,"kind":"match","state":"stopped","level":"7","raw_level":1,"pass":2,"content":"Arena02"}
)";

// The trace goes in as text and comes out as JSON, and each figure can be found again by adding up
// the lines above. A change to one trace line may move several figures at once, since lives,
// items, tempers and skins all draw on the same events.
TEST(BalanceReport, CountsEveryFigureOfAFixtureTrace) {
    std::istringstream in(TRACE);
    const auto j = BalanceReport::FromTrace(in).ToJson();
    // Four level_finish lines, at 41, 70, 75.05 and 90 s. The second chance ends a life of its
    // own, so the level begun at 50 s counts twice.
    EXPECT_EQ(j["matches"], 4) << "every life's end";
    // One win in three lives gives 0.33. The time to die is the mean of the two lost lives, (20 +
    // 4) / 2 = 12. Ordered JSON compares its keys in order as well, so the report's layout is held
    // here too.
    EXPECT_EQ(j["arenas"]["Arena01"]["pass 1"],
              (nlohmann::ordered_json{{"wins", 1}, {"losses", 2}, {"win_rate", 0.33}, {"seconds_to_win", 40.0},
                                      {"seconds_to_die", 12.0}, {"second_chances", 1}}));
    EXPECT_EQ(j["arenas"]["Arena02"]["pass 2"]["losses"], 1);
    // Arena01 is played as level 2 and as level 3, yet it makes a single entry.
    EXPECT_EQ(j["arenas"].size(), 2u) << "grouped by arena, not by level number";
    const auto& player = j["player"];
    EXPECT_EQ(player["lives_won"], 1);
    // Two in Arena01 and the one given up in Arena02, which counts as a loss like the others.
    EXPECT_EQ(player["lives_lost"], 3);
    EXPECT_EQ(player["deaths"], (nlohmann::ordered_json{{"fall", 1}, {"gave up", 1}, {"item (Cannon)", 1}}))
        << "the last blow was the Truck's cannon, after its ram";
    // The fall and the life given up have no car to blame, so one killer is left for three lost
    // lives.
    EXPECT_EQ(player["killed_by"], (nlohmann::ordered_json{{"Truck", 1}}));
    EXPECT_EQ(player["stalls"], 1);
    // Uses are split by how the life ended: the Saw was used in the life that was won, the Minigun
    // twice in one that was lost.
    EXPECT_EQ(player["item_uses"]["Saw"]["won"], 1);
    EXPECT_EQ(player["item_uses"]["Minigun"]["lost"], 2);
    // Two uses over all three lost lives, 2 / 3 = 0.67, and not just over the life in which it was
    // used.
    EXPECT_EQ(player["item_uses"]["Minigun"]["per_lost_life"], 0.67);
    EXPECT_EQ(j["items"]["Saw"], (nlohmann::ordered_json{{"pickups", 1}, {"uses", 1}, {"damage", 5.5}, {"damage_per_use", 5.5}}))
        << "a blocked hit deals nothing";
    // 3 damage over two uses. The use that hit nothing still counts in the divisor.
    EXPECT_EQ(j["items"]["Minigun"]["damage_per_use"], 1.5);
    EXPECT_EQ(j["tempers"]["aggressive"], (nlohmann::ordered_json{{"cars", 1}, {"damage_dealt", 6.5}, {"damage_taken", 44.5}}));
    // Sums all calm cars over all matches: 30 from the Muscle, then 60 + 40 from the Truck.
    EXPECT_EQ(j["tempers"]["calm"]["damage_dealt"], 130.0);
    // 2.5 on the Muscle and 3 on the Truck.
    EXPECT_EQ(j["tempers"]["calm"]["damage_taken"], 5.5);
    // The Racer lived 10 s; the first Jeep and the Muscle to the end of their match (40 s).
    EXPECT_EQ(j["skins"]["Racer"]["mean_seconds_survived"], 10.0);
    EXPECT_EQ(j["skins"]["Muscle"]["seconds_survived"], 40.0);
    // The layer of the killer sorts the deaths: Killer is a car, Crushable is debris, ground is a
    // fall. The player's kill is one of the two by cars, not a fifth death.
    EXPECT_EQ(j["zombies_killed"], (nlohmann::ordered_json{{"cars", 2}, {"by_player", 1}, {"debris", 1}, {"falls", 1}}));
    // The Racer lost 30 in its last 0.1 s but had been hurt before; the last Jeep lost its 100 in 0.05 s,
    // to a ram and a rocket: not to rams alone.
    EXPECT_EQ(j["hits"], (nlohmann::ordered_json{{"health_deaths", 2}, {"from_full_within_0_1_s", 1}, {"by_rams_alone", 0},
                                                 {"most_taken_within_0_1_s", 100.0}, {"falls", 1}, {"fastest_exit_speed", 23.5}}));
    // Earned is 1 + 30, spent is 12, and 31 / 4 lives = 7.75. The first balance is 1 because the
    // 30 coins arrive at 44 s, after the first life has ended at 41 s; from then on it stays at
    // 19.
    EXPECT_EQ(j["currencies"]["Soft"], (nlohmann::ordered_json{{"earned", 31.0}, {"spent", 12.0}, {"earned_per_match", 7.75},
                                                               {"balances", {1.0, 19.0, 19.0, 19.0}}}))
        << "spending is not earning; the balance after each life";
    // Each is divided by the four lives: one key gives 0.25, and so does the one round that the
    // fill box completes at 69 s.
    EXPECT_EQ(j["per_match"], (nlohmann::ordered_json{{"coins", 7.75}, {"keys", 0.25}, {"fillbox_rounds", 0.25}}));
    // The reward at 43 s falls after the first life's end and before the next start, so it belongs
    // to match 1.
    EXPECT_EQ(j["milestones"], (nlohmann::ordered_json::array({{{"t", 43.0}, {"match", 1}, {"what", "jeep_sand (level_completed)"}}})));
    // Just the line that is not JSON. The sound line parses, and though no figure here uses it, it
    // is not counted as skipped.
    EXPECT_EQ(j["skipped_lines"], 1);
}

// A zero would claim that the player earned nothing, while the trace merely does not say. Null
// keeps the two apart.
TEST(BalanceReport, WithoutCurrencyOrFillboxLinesTheEarningsAreAbsentNotZero) {
    std::istringstream in(R"({"t":1,"kind":"analytics","name":"level_finish","params":{"level":"2","result":"lose","time":5}})");
    const auto j = BalanceReport::FromTrace(in).ToJson();
    EXPECT_TRUE(j["per_match"]["coins"].is_null());
    EXPECT_TRUE(j["per_match"]["fillbox_rounds"].is_null());
    // The pass is missing from the trace too, and the life is then filed under pass 1.
    EXPECT_EQ(j["arenas"]["level 2"]["pass 1"]["losses"], 1) << "a trace without match lines groups by the level";
}

TEST(BalanceReport, ThePageIsSelfContainedWithItsChartsAndEscapesNames) {
    // The trace ends with a line break, so the added pickup is a line of its own. Its item name is
    // markup, which must reach the page as text.
    std::istringstream in(std::string(TRACE) + R"({"t":95,"kind":"item_pickup","item":"<script>x</script>"})" "\n");
    const std::string html = BalanceReport::FromTrace(in).ToHtml();
    for (const char* part : {"<svg", "Win rate per arena and pass", "Match lengths", "Uses per item", "Zombies killed",
                             "What ended the player", "Soft balance over the run", "jeep_sand (level_completed)", "<table>",
                             "&lt;script&gt;x&lt;/script&gt;"})
        EXPECT_NE(html.find(part), std::string::npos) << part;
    // Nothing from outside: the only address is the SVG namespace.
    std::string rest = html;
    // 26 is the length of the namespace text. Each pass removes one occurrence and searches again
    // from the start, so the loop ends when none is left.
    for (size_t at; (at = rest.find("http://www.w3.org/2000/svg")) != std::string::npos;) rest.erase(at, 26);
    // The search for a script tag does double duty: it finds a script of the page's own as well as
    // an item name that was not escaped.
    for (const char* outside : {"<script", "http", "src=", "<link"}) EXPECT_EQ(rest.find(outside), std::string::npos) << outside;
}

}  // namespace
