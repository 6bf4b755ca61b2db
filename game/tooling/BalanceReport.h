#pragma once
// The balance figures of a run, computed from its trace alone (so any
// recorded or scripted run can be reported): per arena and pass through the
// arenas the matches won and lost, the time to win or die, the player's lives
// won and lost and the second chances taken; what ended the player's lives
// (a ram, an item, a fall, giving up; by which car); the player's item uses in
// won against lost matches; per item pick-ups, uses, damage and damage per
// use; per bot temper damage dealt and taken; per car skin survival time;
// zombies killed by the player, by bots, by debris and by falls; each
// currency earned, spent and its balance after every match, and the
// milestones (each car won or bought); how often and how long the player's
// car was stuck; the hardest bursts (deaths from full health) and the fastest
// exit from an arena. Written as JSON or as one self-contained HTML page with
// inline SVG charts.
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
        int livesWon = 0, livesLost = 0;         // the player's cars: the winning one, and each one lost
        int secondChances = 0;                   // lives after the first in a match
    };
    struct ArenaPass {
        std::string arena;  // the level content's name
        int pass = 1;       // which time through the arenas
        bool operator<(const ArenaPass& o) const { return pass != o.pass ? pass < o.pass : LevelOrder{}(arena, o.arena); }
    };
    struct Currency {
        double earned = 0, spent = 0;
        std::vector<double> balances;  // the amount after each finished match
    };
    struct Milestone {
        double t = 0;   // s of game time
        int match = 0;  // the match it came after (1 the first)
        std::string what;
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
    std::map<ArenaPass, Level> levels;  // by arena and pass
    std::map<std::string, Item> items;
    std::map<std::string, Temper> tempers;  // "aggressive", "calm"
    std::map<std::string, Skin> skins;      // by the car's name
    std::vector<double> matchSeconds;       // each finished match
    int zombiesByCars = 0, zombiesByDebris = 0, zombiesByFalls = 0;
    int zombiesByPlayer = 0;                // of those by cars, the player's car's
    std::map<std::string, int> deathCauses;  // the player's lives lost: "ram", "item", "fall", "gave up", "other"
    std::map<std::string, int> killers;     // the car blamed for each life lost, by name
    std::map<std::string, std::pair<int, int>> playerItemUses;  // item: uses in won, in lost matches
    int matchesWon = 0, matchesLost = 0;
    std::map<std::string, Currency> currencies;  // by type; empty when the trace has no currency lines
    std::optional<int> fillboxRounds;       // absent when the trace has no fillbox lines
    std::vector<Milestone> milestones;
    int playerStalls = 0;                   // times the player's car drove into what it could not push
    int healthDeaths = 0;                   // cars wrecked by health
    int deathsFromFullInATenth = 0;         // of those, with no damage before their last 0.1 s
    int ramDeathsFromFullInATenth = 0;      // of those, by rams alone (no item's hit)
    double hardestTenth = 0;                // most health taken by one car within 0.1 s before its wreck
    std::vector<double> exitSpeeds;         // across the ground, of every car that fell off
    int badLines = 0;                       // not JSON objects: skipped

    /// The share of the earned currency per finished match; absent without currency lines.
    std::optional<double> EarnedPerMatch(const std::string& type) const;
    /// Reads the trace line by line; unknown kinds and missing fields are passed over.
    static BalanceReport FromTrace(std::istream& trace);
    nlohmann::ordered_json ToJson() const;
    std::string ToHtml() const;
};

}  // namespace Game
