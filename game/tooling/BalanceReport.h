#pragma once
// The balance figures of a run, computed from its trace alone (so any
// recorded or scripted run can be reported): per level wins, losses and time
// to win or die; per item pick-ups, uses, damage and damage per use; per bot
// temper damage dealt and taken; per car skin survival time; zombies killed by
// cars, debris and falls; coins, keys and fillbox rounds per match. Written as
// JSON or as one self-contained HTML page with inline SVG charts.
//   std::ifstream trace("run.jsonl");
//   auto report = BalanceReport::FromTrace(trace);
//   std::ofstream("r.html") << report.ToHtml();
#include <nlohmann/json.hpp>

#include <istream>
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Game {

/// Orders "2" before "10": level numbers by their value, other names alphabetically.
struct LevelOrder {
    bool operator()(const std::string& a, const std::string& b) const {
        auto number = [](const std::string& s) {
            return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
        };
        if (number(a) && number(b) && a.size() != b.size()) return a.size() < b.size();
        return a < b;
    }
};

struct BalanceReport {
    struct Level {
        int wins = 0, losses = 0;
        double winSeconds = 0, loseSeconds = 0;  // summed
    };
    struct Item {
        int pickups = 0, uses = 0;
        double damage = 0;
    };
    struct Temper {
        double dealt = 0, taken = 0;
        int cars = 0;
    };
    struct Skin {
        int cars = 0;
        double seconds = 0;  // summed survival
    };
    std::map<std::string, Level, LevelOrder> levels;  // by the level shown to the player
    std::map<std::string, Item> items;
    std::map<std::string, Temper> tempers;  // "aggressive", "calm"
    std::map<std::string, Skin> skins;      // by the car's name
    std::vector<double> matchSeconds;       // each finished match
    int zombiesByCars = 0, zombiesByDebris = 0, zombiesByFalls = 0;
    std::optional<double> coins, keys;      // summed; absent when the trace has no currency lines
    std::optional<int> fillboxRounds;       // absent when the trace has no fillbox lines
    int badLines = 0;                       // not JSON objects: skipped

    /// Reads the trace line by line; unknown kinds and missing fields are passed over.
    static BalanceReport FromTrace(std::istream& trace);
    nlohmann::ordered_json ToJson() const;
    std::string ToHtml() const;
};

}  // namespace Game
