#include "game/tooling/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace Game {
namespace {

using Json = nlohmann::json;

std::string Str(const Json& j, const char* key) {
    return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
}
double Num(const Json& j, const char* key) {
    return j.contains(key) && j[key].is_number() ? j[key].get<double>() : 0.0;
}
int Id(const Json& j, const char* key) { return j.contains(key) && j[key].is_number_integer() ? j[key].get<int>() : 0; }
double Round(double v, double unit = 100.0) { return std::round(v * unit) / unit; }
double Per(double total, double count) { return count > 0 ? Round(total / count) : 0.0; }

struct Car {
    std::string name, temper;
    double spawnedAt = 0;
    bool alive = true;
};

}  // namespace

BalanceReport BalanceReport::FromTrace(std::istream& trace) {
    BalanceReport r;
    std::map<int, Car> cars;  // by trace id
    double now = 0;
    auto endLives = [&](double at) {
        for (auto& [id, car] : cars) {
            if (!car.alive) continue;
            car.alive = false;
            r.skins[car.name].seconds += std::max(0.0, at - car.spawnedAt);
        }
    };
    for (std::string line; std::getline(trace, line);) {
        if (line.empty()) continue;
        Json j = Json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            ++r.badLines;
            continue;
        }
        now = Num(j, "t");
        const std::string kind = Str(j, "kind");
        if (kind == "analytics" && Str(j, "name") == "level_finish" && j.contains("params") && j["params"].is_object()) {
            const Json& p = j["params"];
            Level& level = r.levels[Str(p, "level")];
            const double seconds = Num(p, "time");
            if (Str(p, "result") == "win") {
                ++level.wins;
                level.winSeconds += seconds;
            } else {
                ++level.losses;
                level.loseSeconds += seconds;
            }
            r.matchSeconds.push_back(seconds);
        } else if (kind == "match" && Str(j, "state") == "stopped") {
            endLives(now);  // the survivors' lives end with the match
        } else if (kind == "car_spawn") {
            Car& car = cars[Id(j, "id")];
            car = {Str(j, "car"), Str(j, "temper"), now, true};
            ++r.skins[car.name].cars;
            if (!car.temper.empty()) ++r.tempers[car.temper].cars;
        } else if (kind == "car_destroyed") {
            auto it = cars.find(Id(j, "id"));
            if (it != cars.end() && it->second.alive) {
                it->second.alive = false;
                r.skins[it->second.name].seconds += std::max(0.0, now - it->second.spawnedAt);
            }
        } else if (kind == "car_hit") {
            const double damage = Num(j, "damage");
            if (auto it = cars.find(Id(j, "id")); it != cars.end() && !it->second.temper.empty())
                r.tempers[it->second.temper].taken += damage;
            if (auto it = cars.find(Id(j, "damager_id")); it != cars.end() && !it->second.temper.empty())
                r.tempers[it->second.temper].dealt += damage;
        } else if (kind == "item_pickup") {
            ++r.items[Str(j, "item")].pickups;
        } else if (kind == "item_activated") {
            ++r.items[Str(j, "item")].uses;
        } else if (kind == "item_damage") {
            if (!(j.contains("blocked") && j["blocked"] == true)) r.items[Str(j, "item")].damage += Num(j, "damage");
        } else if (kind == "zombie" && Str(j, "name") == "ZombieDied") {
            const std::string killer = Str(j, "killer_layer");
            if (killer == "Killer") ++r.zombiesByCars;
            else if (killer == "Crushable") ++r.zombiesByDebris;
            else if (killer == "ground") ++r.zombiesByFalls;
        } else if (kind == "currency") {
            // {"currency": "coins"|"keys", "amount": n} (or "name"); amounts spent are negative and not earnings.
            std::string currency = Str(j, "currency");
            if (currency.empty()) currency = Str(j, "name");
            const double earned = std::max(0.0, Num(j, "amount"));
            r.coins = r.coins.value_or(0) + (currency.rfind("coin", 0) == 0 ? earned : 0);
            r.keys = r.keys.value_or(0) + (currency.rfind("key", 0) == 0 ? earned : 0);
        } else if (kind == "fillbox") {
            const std::string event = Str(j, "event");
            r.fillboxRounds = r.fillboxRounds.value_or(0) + (event.empty() || event == "round" ? 1 : 0);
        }
    }
    endLives(now);
    // The sums are kept at trace precision.
    for (auto& [name, item] : r.items) item.damage = Round(item.damage);
    for (auto& [name, t] : r.tempers) t.dealt = Round(t.dealt), t.taken = Round(t.taken);
    for (auto& [name, s] : r.skins) s.seconds = Round(s.seconds, 1000.0);
    return r;
}

nlohmann::ordered_json BalanceReport::ToJson() const {
    using OJ = nlohmann::ordered_json;
    OJ root;
    const double matches = static_cast<double>(matchSeconds.size());
    root["matches"] = matchSeconds.size();
    OJ& lv = root["levels"] = OJ::object();
    for (const auto& [name, l] : levels)
        lv[name] = {{"wins", l.wins}, {"losses", l.losses}, {"win_rate", Per(l.wins, l.wins + l.losses)},
                    {"seconds_to_win", Per(l.winSeconds, l.wins)}, {"seconds_to_die", Per(l.loseSeconds, l.losses)}};
    OJ& it = root["items"] = OJ::object();
    for (const auto& [name, i] : items)
        it[name] = {{"pickups", i.pickups}, {"uses", i.uses}, {"damage", i.damage}, {"damage_per_use", Per(i.damage, i.uses)}};
    OJ& tp = root["tempers"] = OJ::object();
    for (const auto& [name, t] : tempers) tp[name] = {{"cars", t.cars}, {"damage_dealt", t.dealt}, {"damage_taken", t.taken}};
    OJ& sk = root["skins"] = OJ::object();
    for (const auto& [name, s] : skins)
        sk[name] = {{"cars", s.cars}, {"seconds_survived", s.seconds}, {"mean_seconds_survived", Per(s.seconds, s.cars)}};
    root["match_seconds"] = matchSeconds;
    root["zombies_killed"] = {{"cars", zombiesByCars}, {"debris", zombiesByDebris}, {"falls", zombiesByFalls}};
    auto perMatch = [&](const auto& total) { return total ? OJ(Per(double(*total), matches)) : OJ(nullptr); };
    root["per_match"] = {{"coins", perMatch(coins)}, {"keys", perMatch(keys)}, {"fillbox_rounds", perMatch(fillboxRounds)}};
    if (badLines) root["skipped_lines"] = badLines;
    return root;
}

namespace {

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

std::string Fmt(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, v == std::floor(v) && std::fabs(v) < 1e9 ? "%.0f" : "%.2f", v);
    return buf;
}

// Horizontal bars, one row per label, scaled to the largest value.
std::string Bars(const std::string& title, const std::vector<std::pair<std::string, double>>& rows, const char* colour,
                 double max = 0) {
    for (const auto& [l, v] : rows) max = std::max(max, v);
    const int rowH = 22, labelW = 130, barW = 260, h = 30 + rowH * static_cast<int>(std::max<size_t>(rows.size(), 1));
    std::ostringstream s;
    s << "<svg xmlns='http://www.w3.org/2000/svg' width='" << labelW + barW + 60 << "' height='" << h << "' role='img'>"
      << "<text x='0' y='16' class='t'>" << Esc(title) << "</text>";
    if (rows.empty()) s << "<text x='0' y='42' class='l'>none in this run</text>";
    for (size_t i = 0; i < rows.size(); ++i) {
        const int y = 26 + rowH * static_cast<int>(i);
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
    const double longest = seconds.empty() ? 1 : std::max(1.0, *std::max_element(seconds.begin(), seconds.end()));
    std::vector<int> count(bins, 0);
    for (double s : seconds) ++count[std::min(bins - 1, static_cast<int>(s / longest * bins))];
    const int most = std::max(1, *std::max_element(count.begin(), count.end()));
    std::ostringstream s;
    s << "<svg xmlns='http://www.w3.org/2000/svg' width='" << w << "' height='" << h + 10 << "' role='img'>"
      << "<text x='0' y='16' class='t'>Match lengths (s)</text>";
    const int binW = (w - 20) / bins;
    for (int i = 0; i < bins; ++i) {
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
    std::vector<std::vector<std::string>> rows;
    for (const auto& [name, l] : j["levels"].items()) {
        winRate.push_back({"level " + name, l["win_rate"].get<double>() * 100});
        rows.push_back({name, Fmt(l["wins"].get<double>()), Fmt(l["losses"].get<double>()), Fmt(l["seconds_to_win"].get<double>()), Fmt(l["seconds_to_die"].get<double>())});
    }
    s << "<h2>Levels</h2><div class='row'>" << Bars("Win rate per level (%)", winRate, "#4a8a3c", 100)
      << Table({"level", "wins", "losses", "s to win", "s to die"}, rows) << Histogram(matchSeconds) << "</div>";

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

    const auto& z = j["zombies_killed"];
    s << "<h2>Zombies and earnings</h2><div class='row'>"
      << Bars("Zombies killed", {{"by cars", z["cars"].get<double>()}, {"by debris", z["debris"].get<double>()}, {"by falls", z["falls"].get<double>()}}, "#6b8e23");
    rows.clear();
    for (const auto& [name, v] : j["per_match"].items())
        rows.push_back({name, v.is_null() ? std::string("not in this trace") : Fmt(v.get<double>())});
    s << Table({"earned per match", "mean"}, rows) << "</div></body></html>\n";
    return s.str();
}

}  // namespace Game
