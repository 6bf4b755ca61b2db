#pragma once
// The stored progress of a player as one JSON object, every key of the prefs
// store with its value, grouped: "level", "currencies", "fillbox", "skins",
// "settings" and "other" (keys no group claims). A float that is not a
// number reads "NaN" (JSON has no such number). Reading changes nothing.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace Engine {
class PrefsStore;
}

namespace Game {

class SaveReport {
public:
    static nlohmann::ordered_json Build(const Engine::PrefsStore& prefs);
    /// The group a key is shown in.
    static std::string_view GroupOf(std::string_view key);
};

}  // namespace Game
