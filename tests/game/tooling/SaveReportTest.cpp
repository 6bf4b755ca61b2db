// The save as a player's support engineer reads it: every key, grouped, with
// values as stored.
#include "game/tooling/SaveReport.h"

#include "engine/prefs/PrefsStore.h"

#include <gtest/gtest.h>

#include <cmath>

using Json = nlohmann::ordered_json;

namespace {

// One key for each group is stored, plus a NaN and a key no group knows, which must still turn up
// under "other" rather than vanish.
TEST(SaveReport, EveryKeyIsShownInItsGroupWithItsStoredValue) {
    auto prefs = Engine::PrefsStore::OpenInMemory();
    prefs->SetInt("saved_level_num", 4);
    prefs->SetFloat("Currency_Soft", 12.5f);
    // JSON has no NaN literal and nlohmann would dump one as null, so the report has to carry it
    // as the string "NaN".
    prefs->SetFloat("fillbox_prefs", std::nanf(""));
    prefs->SetInt("fillbox_passed_rounds_prefs", 2);
    prefs->SetString("Skin_jeep", "IsAvailable#True|");
    prefs->SetString("current_skin", "jeep");
    prefs->SetInt("IsSoundOn", 1);
    prefs->SetFloat("vol_Music", 0.5f);
    prefs->SetInt("DT_fps_prefs", 0);
    prefs->SetString("mystery", "?");
    const Json report = Game::SaveReport::Build(*prefs);
    const Json expected = Json::parse(R"({
        "level": {"saved_level_num": 4},
        "currencies": {"Currency_Soft": 12.5},
        "fillbox": {"fillbox_passed_rounds_prefs": 2, "fillbox_prefs": "NaN"},
        "skins": {"Skin_jeep": "IsAvailable#True|", "current_skin": "jeep"},
        "settings": {"DT_fps_prefs": 0, "IsSoundOn": 1, "vol_Music": 0.5},
        "other": {"mystery": "?"}})");
    // Objects in an ordered_json compare in order, so the order of groups and keys counts too.
    // Keys stand in byte order, not the order stored: "Skin_jeep" before "current_skin", capitals
    // first.
    EXPECT_EQ(report, expected) << report.dump(2);
}

}  // namespace
