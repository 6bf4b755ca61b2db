/*
 * Turns a game trace, one JSON object per line, into balance figures and renders them as JSON and
 * as an HTML page. FromTrace goes through the stream once and adds each event to the report's
 * totals, while the lives of the cars, the last hit on the player and the running arena sit in
 * locals that later lines refer back to. The order of the lines therefore counts: a hit only finds
 * cars whose spawn came before it. ToJson derives the rates and means from the raw sums. ToHtml
 * draws its tables and bars from ToJson's result, so both outputs show the same rounded numbers.
 */
#include "game/tooling/BalanceReport.h"

#include "game/tooling/TraceLine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>

namespace Game {
namespace {

using Json = nlohmann::json;

// A missing key and a value of another type both read as the empty string. `contains` has to come
// first, because reading an absent key of a const object is undefined.
std::string Str(const Json& j, const char* key) {
    return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
}
double Num(const Json& j, const char* key) {
    return j.contains(key) && j[key].is_number() ? j[key].get<double>() : 0.0;
}
// A missing or non-integer id reads as 0, which can't be told apart from a real id 0.
int Id(const Json& j, const char* key) { return j.contains(key) && j[key].is_number_integer() ? j[key].get<int>() : 0; }
// A flag of a line; anything but true (missing, another type) reads as false.
bool Flag(const Json& j, const char* key) { return j.contains(key) && j[key].is_boolean() && j[key].get<bool>(); }
double Round(double v, double unit = 100.0) { return std::round(v * unit) / unit; }
// A mean over nothing is 0 instead of a division by zero; 7 over 3 gives 2.33.
double Per(double total, double count) { return count > 0 ? Round(total / count) : 0.0; }

// One life of a car. A new spawn line with the same id replaces the whole entry, so hits and spawn
// time never carry over into the next life.
struct Car {
    std::string name, temper;
    double spawnedAt = 0;
    bool alive = true;
    bool player = false;
    struct Hit {
        double t, damage;
        bool item;  // an item's hit (its item_damage line follows the car_hit), else a ram
    };
    // In trace order, and only unblocked hits with damage above 0; read when the car dies of
    // health.
    std::vector<Hit> hits;
};

// What last hurt the player's car: a ram or an item, and whose.
struct Blame {
    // Below zero means nobody is to blame yet; player_died tests for that before it compares
    // times.
    double t = -1;
    std::string how;  // "ram" or "item (Saw)"
    std::string by;   // the car's name
};

constexpr double BLAME_SECONDS = 2.0;  // a hit this long before the end still takes the blame
// Hits no older than this at a death by health count as one burst.
constexpr double BURST_SECONDS = 0.1;

}  // namespace

// Tells "not traced" from "nothing earned": no value when the trace had no currency line, 0 when
// it had some but none of this type. The divisor is the number of level_finish lines, so 150
// earned over 4 of them gives 37.5.
std::optional<double> BalanceReport::EarnedPerMatch(const std::string& type) const {
    if (currencies.empty()) return std::nullopt;
    auto it = currencies.find(type);
    const double matches = static_cast<double>(matchSeconds.size());
    return it == currencies.end() ? 0.0 : Per(it->second.earned, matches);
}

BalanceReport BalanceReport::FromTrace(std::istream& trace) {
    BalanceReport r;
    std::map<int, Car> cars;  // by trace id
    std::map<std::string, double> amounts;  // each currency's latest amount
    std::map<std::string, int> lifeItems;   // the player's uses during the running life
    std::optional<int> rounds;              // the fillbox's rounds as last written
    // An empty arena means that no running line has named one yet; a finish then falls back to the
    // level's name.
    ArenaPass current{"", 1};
    Blame blame;
    // Set by the second-chance line and used up by the next running line, so the chance is counted
    // for the arena and pass in which play resumes.
    bool secondChance = false;
    // Level starts so far; a milestone takes it as its match number, which is 0 before the first
    // start.
    int started = 0;
    std::set<int> alive;  // the ids of the cars alive now: a match's end visits only these
    double now = 0;
    // Adds the life's length to its skin, never less than 0. It leaves `alive` untouched because
    // endLives calls it while walking that set; a caller ending a single car has to erase the id
    // itself.
    auto endLife = [&](Car& car, double at) {
        car.alive = false;
        r.skins[car.name].seconds += std::max(0.0, at - car.spawnedAt);
    };
    auto endLives = [&](double at) {
        for (int id : alive) endLife(cars[id], at);
        alive.clear();
    };
    for (std::string line; std::getline(trace, line);) {
        if (line.empty()) continue;
        Json j;
        // Lines that don't parse are counted and skipped, so a damaged line doesn't end the
        // report; blank lines aren't counted.
        if (!TraceLine::Parse(line, j)) {
            ++r.badLines;
            continue;
        }
        now = Num(j, "t");
        const std::string kind = Str(j, "kind");
        if (kind == "analytics" && Str(j, "name") == "level_start") {
            ++started;
        } else if (kind == "analytics" && Str(j, "name") == "level_finish" && j.contains("params") && j["params"].is_object()) {
            // One finish closes one life of the player, won or lost. A level_finish without a
            // params object never gets here and counts nowhere.
            const Json& p = j["params"];
            if (current.arena.empty()) current.arena = "level " + Str(p, "level");
            Level& level = r.levels[current];
            const double seconds = Num(p, "time");
            // Any result other than "win", a missing one included, is a loss.
            const bool won = Str(p, "result") == "win";
            if (won) {
                ++level.wins;
                level.winSeconds += seconds;
                ++r.matchesWon;
            } else {
                ++level.losses;
                level.loseSeconds += seconds;
                ++r.matchesLost;
            }
            // The uses gathered since the last finish go to the won or the lost side as a whole,
            // then the tally starts anew. Two uses in a lost life and one in a won life leave the
            // item at first 1, second 2.
            for (const auto& [item, n] : lifeItems) (won ? r.playerItemUses[item].first : r.playerItemUses[item].second) += n;
            lifeItems.clear();
            r.matchSeconds.push_back(seconds);
            // Takes a snapshot of the latest amount of each currency seen so far, so a currency's
            // list begins at the first finish after its first line.
            for (auto& [type, c] : r.currencies) c.balances.push_back(amounts[type]);
        } else if (kind == "match" && Str(j, "state") == "running") {
            // Replaces the arena before anything is counted for it; without an integer pass it is
            // pass 1.
            current = {Str(j, "content"), j.contains("pass") && j["pass"].is_number_integer() ? j["pass"].get<int>() : 1};
            if (current.arena.empty() && !Str(j, "level").empty()) current.arena = "level " + Str(j, "level");
            if (secondChance) ++r.levels[current].secondChances;
            secondChance = false;
            // A hit from before this start must not take the blame for a death after it.
            blame = {};
        } else if (kind == "match" && Str(j, "state") == "stopped") {
            endLives(now);  // the survivors' lives end with the match
        } else if (kind == "ui" && Str(j, "name") == "second-chance") {
            secondChance = true;
        } else if (kind == "car_spawn") {
            Car& car = cars[Id(j, "id")];
            car = {Str(j, "car"), Str(j, "temper"), now, true, Flag(j, "player"), {}};
            alive.insert(Id(j, "id"));
            ++r.skins[car.name].cars;
            // Only cars with a temper enter the temper table; an empty one would otherwise become
            // a nameless row.
            if (!car.temper.empty()) ++r.tempers[car.temper].cars;
        } else if (kind == "car_destroyed") {
            auto it = cars.find(Id(j, "id"));
            const std::string cause = Str(j, "cause");
            // A life ends once: a second car_destroyed for the same id, or one after the match's
            // stop has already closed the life, adds no seconds and no death.
            if (it != cars.end() && it->second.alive) {
                Car& car = it->second;
                endLife(car, now);
                alive.erase(it->first);
                if (cause == "health") {
                    ++r.healthDeaths;
                    // Splits the hits of this life at 0.1 s before the death. For a death at 10.0,
                    // a ram of 30 at 9.95 and an item's 50 at 9.98 make `tenth` 80 with `rams`
                    // false; one more hit at 9.0 would set `before`, and the car no longer counts
                    // as wrecked from full health.
                    double tenth = 0;
                    bool before = false, rams = true;
                    for (const Car::Hit& h : car.hits) {
                        if (now - h.t > BURST_SECONDS) {
                            before = true;
                            continue;
                        }
                        tenth += h.damage;
                        rams = rams && !h.item;
                    }
                    // Taken for every death by health, also when the car had been hit earlier.
                    r.hardestTenth = std::max(r.hardestTenth, tenth);
                    // No earlier hit in this life stands for full health. The test for `tenth`
                    // leaves out deaths with no recorded hit at all.
                    if (!before && tenth > 0) {
                        ++r.deathsFromFullInATenth;
                        if (rams) ++r.ramDeathsFromFullInATenth;
                    }
                }
            }
            // Sits outside the check for a living car, so each fall that carries a speed is
            // recorded. ToJson reports the length of this list as the number of falls.
            if (cause == "fall" && j.contains("speed")) r.exitSpeeds.push_back(Num(j, "speed"));
        } else if (kind == "player_died") {
            const std::string cause = Str(j, "cause");
            // The limit itself still counts. A hit at 30.0 is to blame for a death at 31.5, but
            // not for one at 32.5.
            const bool blamed = blame.t >= 0 && now - blame.t <= BLAME_SECONDS;
            // Only a death by health takes the name of the hit. A fall stays "fall" here, yet the
            // line after next still credits the car that hit the player shortly before; giving up
            // credits nobody.
            std::string what = cause == "exit" ? "gave up" : cause == "fall" ? "fall" : cause == "health" ? (blamed ? blame.how : "other") : "other";
            ++r.deathCauses[what];
            if (blamed && cause != "exit") ++r.killers[blame.by];
        } else if (kind == "car_hit" || kind == "item_damage") {
            // Every hit is a car_hit; an item's hit is followed by its item_damage line.
            const double damage = Num(j, "damage");
            const bool blocked = j.contains("blocked") && j["blocked"] == true;
            auto target = cars.find(Id(j, "id"));
            const bool ram = kind == "car_hit";
            // The two kinds name the car behind the hit under different keys: a car_hit has its
            // damager, an item_damage the item's owner.
            auto damager = cars.find(Id(j, ram ? "damager_id" : "owner_id"));
            if (!blocked && damage > 0 && target != cars.end()) {
                Car& hit = target->second;
                if (ram) hit.hits.push_back({now, damage, false});
                else if (!hit.hits.empty() && hit.hits.back().t == now) hit.hits.back().item = true;
                // For an item this runs twice, and the item_damage line overwrites the "ram" that
                // its car_hit has just set. A hit whose source isn't a known car leaves the
                // earlier blame standing.
                if (hit.player && damager != cars.end())
                    blame = {now, ram ? "ram" : "item (" + Str(j, "item") + ")", damager->second.name};
            }
            // Tempers add up from the car_hit lines alone and items from the item_damage lines
            // alone. Adding both to the tempers would count an item's hit twice.
            if (ram) {
                if (target != cars.end() && !target->second.temper.empty()) r.tempers[target->second.temper].taken += damage;
                if (damager != cars.end() && !damager->second.temper.empty()) r.tempers[damager->second.temper].dealt += damage;
            } else if (!blocked) {
                r.items[Str(j, "item")].damage += damage;
            }
        } else if (kind == "item_pickup") {
            ++r.items[Str(j, "item")].pickups;
        } else if (kind == "item_activated") {
            ++r.items[Str(j, "item")].uses;
            // Uses by the player also go to the running life, where the next finish files them as
            // won or lost.
            if (Flag(j, "player")) ++lifeItems[Str(j, "item")];
        } else if (kind == "zombie" && Str(j, "name") == "ZombieDied") {
            const std::string killer = Str(j, "killer_layer");
            if (killer == "Killer") ++r.zombiesByCars;
            else if (killer == "Crushable") ++r.zombiesByDebris;
            else if (killer == "ground") ++r.zombiesByFalls;
            // Counted beside the killer's layer, not instead of it, so one zombie can raise two of
            // these counters.
            if (Flag(j, "by_player")) ++r.zombiesByPlayer;
        } else if (kind == "currency") {
            // {"type": "Soft", "amount": the new amount, "delta": the change}: a gain is earned, a loss spent.
            const std::string type = Str(j, "type");
            if (type.empty()) continue;
            Currency& c = r.currencies[type];
            // A missing delta reads as 0: it changes no sum but still makes the currency known and
            // updates its amount.
            const double delta = Num(j, "delta");
            (delta >= 0 ? c.earned : c.spent) += std::fabs(delta);
            amounts[type] = Num(j, "amount");
        } else if (kind == "fillbox") {
            // `rounds` is a running counter, so only its rises are added up. The first line just
            // sets the base, and a drop sets a new one: 3, 5, 1, 2 adds 0, 2, 0 and 1, which makes
            // 3. Once any fillbox line was read the total has a value, even if that is 0.
            const int passed = Id(j, "rounds");
            r.fillboxRounds = r.fillboxRounds.value_or(0) + (rounds && passed > *rounds ? passed - *rounds : 0);
            rounds = passed;
        } else if (kind == "car_stall" && Flag(j, "player")) {
            ++r.playerStalls;
        } else if ((kind == "reward" || (kind == "store" && Str(j, "event") == "bought")) && !Str(j, "skin").empty()) {
            // A reward names its source, while a store purchase always reads "bought". Lines
            // without a skin are left out by the condition above.
            const std::string how = kind == "store" ? "bought" : Str(j, "source");
            r.milestones.push_back({now, started, Str(j, "skin") + " (" + how + ")"});
        }
    }
    // Closes the lives of cars still on the field when the trace breaks off, at the time of its
    // last parsed line; after a regular stop the set is empty and nothing happens.
    endLives(now);
    // The sums are kept at trace precision.
    for (auto& [name, item] : r.items) item.damage = Round(item.damage);
    // Rounded once after the last line instead of at every hit, so that rounding errors don't pile
    // up in the sums.
    for (auto& [name, t] : r.tempers) t.dealt = Round(t.dealt), t.taken = Round(t.taken);
    for (auto& [name, s] : r.skins) s.seconds = Round(s.seconds, 1000.0);
    for (auto& [name, c] : r.currencies) c.earned = Round(c.earned), c.spent = Round(c.spent);
    r.hardestTenth = Round(r.hardestTenth);
    return r;
}

namespace {
using OJ = nlohmann::ordered_json;

// Adds a key known to be new at the end of an object: an ordered object looks
// every key up one by one, which made a report of many names take their square.
void Append(OJ& object, const std::string& key, OJ value) {
    // Naming the container's own emplace_back goes past the ordered map's lookup. Nothing checks
    // for a duplicate any more: a key added twice would stand in the output twice. The callers
    // loop over keyed containers, where each name comes up once.
    object.get_ref<OJ::object_t&>().OJ::object_t::Container::emplace_back(key, std::move(value));
}
}  // namespace

// Writes its top-level keys in every report, with 0, null or an empty group where the trace had no
// data, except "skipped_lines". ToHtml reads the keys back by name, so a renamed key has to change
// in both methods.
nlohmann::ordered_json BalanceReport::ToJson() const {
    OJ root;
    const double matches = static_cast<double>(matchSeconds.size());
    root["matches"] = matchSeconds.size();
    // An ordered object keeps its members in a vector, so adding a key to `root` may move them
    // all. This reference and the ones like it below must be finished with before the next
    // top-level key is added.
    OJ& lv = root["arenas"] = OJ::object();
    // Groups the passes of an arena under its name. Three wins and one loss give a win_rate of
    // 0.75; the means divide by wins and by losses separately, so a pass never won shows 0 seconds
    // to win.
    for (const auto& [key, l] : levels)
        lv[key.arena]["pass " + std::to_string(key.pass)] = {
            {"wins", l.wins}, {"losses", l.losses}, {"win_rate", Per(l.wins, l.wins + l.losses)},
            {"seconds_to_win", Per(l.winSeconds, l.wins)}, {"seconds_to_die", Per(l.loseSeconds, l.losses)},
            {"second_chances", l.secondChances}};
    root["player"] = {{"lives_won", matchesWon}, {"lives_lost", matchesLost}, {"deaths", deathCauses},
                      {"killed_by", killers}, {"stalls", playerStalls}};
    OJ& pi = root["player"]["item_uses"] = OJ::object();
    for (const auto& [name, uses] : playerItemUses)
        pi[name] = {{"won", uses.first}, {"lost", uses.second},
                    {"per_won_life", Per(uses.first, matchesWon)}, {"per_lost_life", Per(uses.second, matchesLost)}};
    OJ& it = root["items"] = OJ::object();
    for (const auto& [name, i] : items)
        Append(it, name, {{"pickups", i.pickups}, {"uses", i.uses}, {"damage", i.damage}, {"damage_per_use", Per(i.damage, i.uses)}});
    OJ& tp = root["tempers"] = OJ::object();
    for (const auto& [name, t] : tempers) Append(tp, name, {{"cars", t.cars}, {"damage_dealt", t.dealt}, {"damage_taken", t.taken}});
    OJ& sk = root["skins"] = OJ::object();
    for (const auto& [name, s] : skins)
        Append(sk, name, {{"cars", s.cars}, {"seconds_survived", s.seconds}, {"mean_seconds_survived", Per(s.seconds, s.cars)}});
    root["match_seconds"] = matchSeconds;
    root["zombies_killed"] = {{"cars", zombiesByCars}, {"by_player", zombiesByPlayer}, {"debris", zombiesByDebris}, {"falls", zombiesByFalls}};
    // The fastest exit needs the empty check, since max_element of an empty list returns the end,
    // which must not be read.
    root["hits"] = {{"health_deaths", healthDeaths}, {"from_full_within_0_1_s", deathsFromFullInATenth},
                    {"by_rams_alone", ramDeathsFromFullInATenth},
                    {"most_taken_within_0_1_s", hardestTenth},
                    {"falls", exitSpeeds.size()},
                    {"fastest_exit_speed", exitSpeeds.empty() ? 0.0 : Round(*std::max_element(exitSpeeds.begin(), exitSpeeds.end()))}};
    OJ& cu = root["currencies"] = OJ::object();
    for (const auto& [type, c] : currencies)
        cu[type] = {{"earned", c.earned}, {"spent", c.spent}, {"earned_per_match", Per(c.earned, matches)}, {"balances", c.balances}};
    OJ& ms = root["milestones"] = OJ::array();
    for (const Milestone& m : milestones) ms.push_back({{"t", m.t}, {"match", m.match}, {"what", m.what}});
    // Null keeps "this trace has no such lines" apart from a real 0; ToHtml prints it as "not in
    // this trace".
    auto perMatch = [&](const std::optional<double>& v) { return v ? OJ(*v) : OJ(nullptr); };
    root["per_match"] = {{"coins", perMatch(EarnedPerMatch("Soft"))}, {"keys", perMatch(EarnedPerMatch("Keys"))},
                         {"fillbox_rounds", fillboxRounds ? OJ(Per(double(*fillboxRounds), matches)) : OJ(nullptr)}};
    if (badLines) root["skipped_lines"] = badLines;
    return root;
}

namespace {

// Works character by character, so the ampersands it writes itself aren't escaped again.
// Apostrophes pass unchanged, and the markup here puts its attributes in apostrophes, so the
// result belongs in the text of an element, not in an attribute.
std::string Esc(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// Whole numbers below a billion print without decimals, everything else with two: 12 gives "12"
// and 2.5 gives "2.50". snprintf cuts a number too long for the buffer instead of writing past it.
std::string Fmt(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, v == std::floor(v) && std::fabs(v) < 1e9 ? "%.0f" : "%.2f", v);
    return buf;
}

// Horizontal bars, one row per label, scaled to the largest value.
std::string Bars(const std::string& title, const std::vector<std::pair<std::string, double>>& rows, const char* colour,
                 double max = 0) {
    // `max` is the least the full width stands for, and larger values raise it. With 100 passed
    // for percentages, a best rate of 40 fills 40% of the width; with the default 0 the largest
    // row fills it all.
    for (const auto& [l, v] : rows) max = std::max(max, v);
    // An empty chart keeps the height of one row for its "none in this run" text.
    const int rowH = 22, labelW = 130, barW = 260, h = 30 + rowH * static_cast<int>(std::max<size_t>(rows.size(), 1));
    std::ostringstream s;
    s << "<svg xmlns='http://www.w3.org/2000/svg' width='" << labelW + barW + 60 << "' height='" << h << "' role='img'>"
      << "<text x='0' y='16' class='t'>" << Esc(title) << "</text>";
    if (rows.empty()) s << "<text x='0' y='42' class='l'>none in this run</text>";
    for (size_t i = 0; i < rows.size(); ++i) {
        const int y = 26 + rowH * static_cast<int>(i);
        // With no value above 0 there is no scale to divide by, and the bars get width 0.
        // Otherwise 50 of 100 is 130 of the 260 units.
        const double w = max > 0 ? barW * rows[i].second / max : 0;
        s << "<text x='" << labelW - 6 << "' y='" << y + 14 << "' class='l' text-anchor='end'>" << Esc(rows[i].first) << "</text>"
          << "<rect x='" << labelW << "' y='" << y + 2 << "' width='" << Fmt(w) << "' height='" << rowH - 6 << "' fill='" << colour
          << "'/><text x='" << labelW + w + 4 << "' y='" << y + 14 << "' class='l'>" << Fmt(rows[i].second) << "</text>";
    }
    s << "</svg>";
    return s.str();
}

// Match lengths in 10 bins from 0 to the longest.
std::string Histogram(const std::vector<double>& seconds) {
    const int bins = 10, w = 420, h = 170, base = 140;
    // At least 1, so that neither an empty list nor matches of 0 s divide by zero.
    const double longest = seconds.empty() ? 1 : std::max(1.0, *std::max_element(seconds.begin(), seconds.end()));
    std::vector<int> count(bins, 0);
    // The longest match would land in bin 10, one past the end, so it's held in the last one. With
    // a longest of 120 s, a match of 30 s gives 2.5 and falls into bin 2.
    for (double s : seconds) ++count[std::min(bins - 1, static_cast<int>(s / longest * bins))];
    // At least 1 as well: without any match, all the counts are 0 and the bar heights would divide
    // by it.
    const int most = std::max(1, *std::max_element(count.begin(), count.end()));
    std::ostringstream s;
    s << "<svg xmlns='http://www.w3.org/2000/svg' width='" << w << "' height='" << h + 10 << "' role='img'>"
      << "<text x='0' y='16' class='t'>Match lengths (s)</text>";
    const int binW = (w - 20) / bins;
    for (int i = 0; i < bins; ++i) {
        // The fullest bin is 110 high, so its top lies at y 30 and its count at 27, just under the
        // title.
        const double bh = 110.0 * count[i] / most;
        s << "<rect x='" << 10 + i * binW << "' y='" << Fmt(base - bh) << "' width='" << binW - 2 << "' height='" << Fmt(bh)
          << "' fill='#c8702a'/>";
        if (count[i]) s << "<text x='" << 10 + i * binW + binW / 2 << "' y='" << Fmt(base - bh - 3) << "' class='l' text-anchor='middle'>" << count[i] << "</text>";
    }
    s << "<line x1='10' y1='" << base << "' x2='" << w - 10 << "' y2='" << base << "' stroke='#555'/>"
      << "<text x='10' y='" << base + 16 << "' class='l'>0</text><text x='" << w - 10 << "' y='" << base + 16
      << "' class='l' text-anchor='end'>" << Fmt(longest) << "</text></svg>";
    return s.str();
}

// Escapes the headings and cells itself, so callers pass plain text; text escaped beforehand would
// show its entities. Each row should have as many cells as `head`, which isn't checked.
std::string Table(const std::vector<std::string>& head, const std::vector<std::vector<std::string>>& rows) {
    std::ostringstream s;
    s << "<table><tr>";
    for (const auto& h : head) s << "<th>" << Esc(h) << "</th>";
    s << "</tr>";
    if (rows.empty()) s << "<tr><td colspan='" << head.size() << "'>none in this run</td></tr>";
    for (const auto& r : rows) {
        s << "<tr>";
        for (const auto& c : r) s << "<td>" << Esc(c) << "</td>";
        s << "</tr>";
    }
    s << "</table>";
    return s.str();
}

}  // namespace

std::string BalanceReport::ToHtml() const {
    // Being const, `j` can't add a key on access, so each key read below must be one that ToJson
    // wrote. Reading the counts as double is fine, as the library converts integers.
    const nlohmann::ordered_json j = ToJson();
    std::ostringstream s;
    s << "<!DOCTYPE html><html lang='en'><head><meta charset='utf-8'><title>Wreckyard balance report</title><style>"
         "body{font:14px sans-serif;margin:20px;background:#f6f4ef;color:#222}h1{font-size:22px}h2{font-size:17px;margin-top:26px}"
         ".row{display:flex;flex-wrap:wrap;gap:24px;align-items:flex-start}table{border-collapse:collapse;background:#fff}"
         "td,th{border:1px solid #ccc;padding:3px 8px;text-align:right}th{background:#e8e2d6}td:first-child{text-align:left}"
         "svg{background:#fff;border:1px solid #ddd}.t{font:bold 13px sans-serif}.l{font:12px sans-serif}</style></head><body>";
    s << "<h1>Wreckyard balance report</h1><p>" << matchSeconds.size() << " match" << (matchSeconds.size() == 1 ? "" : "es")
      << " finished.</p>";

    std::vector<std::pair<std::string, double>> winRate;
    // Shared by the tables below; it has to be cleared before each new one, or the rows of the
    // last table would appear again.
    std::vector<std::vector<std::string>> rows;
    for (const auto& [arena, passes] : j["arenas"].items())
        for (const auto& [pass, l] : passes.items()) {
            // The rate was already rounded to two decimals, so the percentage is whole: 2 wins in
            // 3 lives are 0.67 and show as 67.
            winRate.push_back({arena + " " + pass, l["win_rate"].get<double>() * 100});
            rows.push_back({arena, pass, Fmt(l["wins"].get<double>()), Fmt(l["losses"].get<double>()),
                            Fmt(l["seconds_to_win"].get<double>()), Fmt(l["seconds_to_die"].get<double>()),
                            Fmt(l["second_chances"].get<double>())});
        }
    s << "<h2>Arenas and passes</h2><p>Each row counts the player's lives there: a won life ends the match, a lost one "
         "may go on with a second chance.</p><div class='row'>"
      << Bars("Win rate per arena and pass (%)", winRate, "#4a8a3c", 100)
      << Table({"arena", "pass", "lives won", "lives lost", "s to win", "s to die", "second chances"}, rows)
      << Histogram(matchSeconds) << "</div>";

    const auto& pl = j["player"];
    std::vector<std::pair<std::string, double>> causes, blamed;
    for (const auto& [what, n] : pl["deaths"].items()) causes.push_back({what, n.get<double>()});
    for (const auto& [car, n] : pl["killed_by"].items()) blamed.push_back({car, n.get<double>()});
    rows.clear();
    for (const auto& [item, u] : pl["item_uses"].items())
        rows.push_back({item, Fmt(u["won"].get<double>()), Fmt(u["lost"].get<double>()), Fmt(u["per_won_life"].get<double>()),
                        Fmt(u["per_lost_life"].get<double>())});
    s << "<h2>The player</h2><p>" << pl["lives_won"].get<int>() << " lives won, " << pl["lives_lost"].get<int>()
      << " lost; the car stalled against what it could not push " << pl["stalls"].get<int>() << " times.</p><div class='row'>"
      << Bars("What ended the player's lives", causes, "#b03a2e") << Bars("Car blamed", blamed, "#7a4ea0")
      << Table({"player's item", "uses in won lives", "in lost lives", "per won life", "per lost life"}, rows) << "</div>";

    const auto& hits = j["hits"];
    s << "<h2>Hits</h2>"
      << Table({"figure", "value"},
               {{"cars wrecked by health", Fmt(hits["health_deaths"].get<double>())},
                {"of those from full health within 0.1 s", Fmt(hits["from_full_within_0_1_s"].get<double>())},
                {"of those by rams alone", Fmt(hits["by_rams_alone"].get<double>())},
                {"most health one car lost within 0.1 s", Fmt(hits["most_taken_within_0_1_s"].get<double>())},
                {"cars that fell off", Fmt(hits["falls"].get<double>())},
                {"fastest exit from an arena (units/s)", Fmt(hits["fastest_exit_speed"].get<double>())}});

    std::vector<std::pair<std::string, double>> uses, damage;
    rows.clear();
    for (const auto& [name, i] : j["items"].items()) {
        uses.push_back({name, i["uses"].get<double>()});
        damage.push_back({name, i["damage"].get<double>()});
        rows.push_back({name, Fmt(i["pickups"].get<double>()), Fmt(i["uses"].get<double>()), Fmt(i["damage"].get<double>()), Fmt(i["damage_per_use"].get<double>())});
    }
    s << "<h2>Items</h2><div class='row'>" << Bars("Uses per item", uses, "#3a6ea5") << Bars("Damage per item", damage, "#b03a2e")
      << Table({"item", "pick-ups", "uses", "damage", "damage per use"}, rows) << "</div>";

    std::vector<std::pair<std::string, double>> dealt;
    rows.clear();
    for (const auto& [name, t] : j["tempers"].items()) {
        // Two bars for each temper in a single chart, so dealt and taken share a scale and can be
        // compared by length.
        dealt.push_back({name + " dealt", t["damage_dealt"].get<double>()});
        dealt.push_back({name + " taken", t["damage_taken"].get<double>()});
        rows.push_back({name, Fmt(t["cars"].get<double>()), Fmt(t["damage_dealt"].get<double>()), Fmt(t["damage_taken"].get<double>())});
    }
    s << "<h2>Bot tempers</h2><div class='row'>" << Bars("Damage per bot temper", dealt, "#7a4ea0")
      << Table({"temper", "cars", "damage dealt", "damage taken"}, rows) << "</div>";

    std::vector<std::pair<std::string, double>> survival;
    rows.clear();
    for (const auto& [name, k] : j["skins"].items()) {
        survival.push_back({name, k["mean_seconds_survived"].get<double>()});
        rows.push_back({name, Fmt(k["cars"].get<double>()), Fmt(k["mean_seconds_survived"].get<double>())});
    }
    s << "<h2>Car skins</h2><div class='row'>" << Bars("Mean survival per car (s)", survival, "#2a8c8c")
      << Table({"car", "cars", "mean s survived"}, rows) << "</div>";

    // The count for cars includes the player's, so the chart subtracts them to keep the bars
    // apart: 12 by cars with 5 by the player leaves 7 for the others.
    const auto& z = j["zombies_killed"];
    s << "<h2>Zombies and earnings</h2><div class='row'>"
      << Bars("Zombies killed", {{"by the player", z["by_player"].get<double>()},
                                 {"by other cars", z["cars"].get<double>() - z["by_player"].get<double>()},
                                 {"by debris", z["debris"].get<double>()}, {"by falls", z["falls"].get<double>()}}, "#6b8e23");
    rows.clear();
    for (const auto& [name, v] : j["per_match"].items())
        rows.push_back({name, v.is_null() ? std::string("not in this trace") : Fmt(v.get<double>())});
    s << Table({"earned per match", "mean"}, rows);
    rows.clear();
    for (const auto& [type, c] : j["currencies"].items()) {
        // Holds the balances taken at finishes, so the last entry is the amount at the last
        // finished match; changes after it don't show, and a currency without any entry gets a
        // dash.
        const auto& b = c["balances"];
        rows.push_back({type, Fmt(c["earned"].get<double>()), Fmt(c["spent"].get<double>()),
                        b.empty() ? std::string("-") : Fmt(b.back().get<double>())});
        std::vector<std::pair<std::string, double>> series;
        const size_t step = std::max<size_t>(1, b.size() / 12);  // at most a dozen bars
        for (size_t i = step - 1; i < b.size(); i += step) series.push_back({"after match " + std::to_string(i + 1), b[i].get<double>()});
        s << Bars(type + " balance over the run", series, "#c8a02a");
    }
    s << Table({"currency", "earned", "spent", "balance at the end"}, rows) << "</div>";
    rows.clear();
    for (const auto& m : j["milestones"]) rows.push_back({Fmt(m["t"].get<double>()), Fmt(m["match"].get<double>()), m["what"].get<std::string>()});
    s << "<h2>Milestones</h2>" << Table({"s of game time", "match", "car won or bought"}, rows) << "</body></html>\n";
    return s.str();
}

}  // namespace Game
