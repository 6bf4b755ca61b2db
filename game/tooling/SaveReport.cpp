/*
 * Turns the stored prefs into one JSON object for reading. Build walks the store's entries once,
 * converts each value by its stored type and files it under the group GroupOf picks from the key's
 * name alone. Nothing is kept between calls.
 */
#include "game/tooling/SaveReport.h"

#include "engine/prefs/PrefsStore.h"

#include <cmath>

namespace Game {

namespace {

// substr cuts the count to the text's length, so a text shorter than the prefix simply compares
// unequal.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The names GroupOf can return, in the order the report shows them.
constexpr std::string_view GROUPS[] = {"level", "currencies", "fillbox", "skins", "settings", "other"};

}  // namespace

std::string_view SaveReport::GroupOf(std::string_view key) {
    if (key == "saved_level_raw" || key == "saved_level_num") return "level";
    if (StartsWith(key, "Currency_")) return "currencies";
    if (StartsWith(key, "fillbox_")) return "fillbox";
    if (StartsWith(key, "Skin_") || key == "current_skin") return "skins";
    for (std::string_view setting : {"SoundVolume", "positive_rated", "rated", "privacy_viewed", "adsBought",
                                     "IsVibrationOn", "IsSoundOn", "LastScreenMode", "LastScreenPlace"})
        if (key == setting) return "settings";
    if (StartsWith(key, "vol_") || StartsWith(key, "DT_")) return "settings";
    return "other";
}

nlohmann::ordered_json SaveReport::Build(const Engine::PrefsStore& prefs) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    // Made up front so that the groups keep this order and an empty one still shows as {}.
    for (std::string_view group : GROUPS) out[std::string(group)] = nlohmann::ordered_json::object();
    for (const auto& e : prefs.Entries()) {
        nlohmann::ordered_json value;
        switch (e.type) {
            case Engine::PrefsStore::ValueType::Int: value = e.intValue; break;
            case Engine::PrefsStore::ValueType::Float:
                // JSON has no NaN or infinity either, so those go out as strings.
                if (std::isfinite(e.floatValue)) value = e.floatValue;
                else value = std::isnan(e.floatValue) ? "NaN" : (e.floatValue > 0 ? "Infinity" : "-Infinity");
                break;
            case Engine::PrefsStore::ValueType::String: value = e.text; break;
        }
        out[std::string(GroupOf(e.key))][e.key] = std::move(value);
    }
    return out;
}

}  // namespace Game
