// Car skins: the stat table the roster builds cars from, and their record.
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "engine/prefs/PrefsStore.h"
#include "game/skins/CarSkin.h"
#include "tests/common/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using Game::CarSkin;

namespace {

// Each level up to 4 adds a fixed step to the level 0 value: 5 for speed, 20 for control, 25 for
// health, 75 for mass. Level 3 gives 60 + 15 = 75 speed and 200 + 225 = 425 mass. Levels outside 0
// to 4 take the nearest end, so 7 reads like 4 and -2 like 0.
TEST(CarSkin, StatLevelsMapOntoTheirRanges) {
    struct Case {
        int level;
        float speed, control, health, mass;
    } cases[] = {
        {0, 60, 160, 50, 200},  {1, 65, 180, 75, 275},  {2, 70, 200, 100, 350}, {3, 75, 220, 125, 425},
        {4, 80, 240, 150, 500}, {7, 80, 240, 150, 500}, {-2, 60, 160, 50, 200},
    };
    for (const auto& c : cases) {
        CarSkin skin;
        skin.SetParams(c.level, c.level, c.level, c.level);
        EXPECT_FLOAT_EQ(skin.SpeedValue(), c.speed) << c.level;
        EXPECT_FLOAT_EQ(skin.ControlValue(), c.control) << c.level;
        EXPECT_FLOAT_EQ(skin.HealthValue(), c.health) << c.level;
        EXPECT_FLOAT_EQ(skin.MassValue(), c.mass) << c.level;
        // The raw level stays as it was set; only the derived values are limited. After level 7
        // the speed is 80, but the parameter still reads 7.
        EXPECT_FLOAT_EQ(skin.SpeedParam(), float(c.level));
    }
}

TEST(CarSkin, DefaultsAreLevelOneAndRecordHoldsOnlyAvailability) {
    CarSkin skin;
    EXPECT_FLOAT_EQ(skin.SpeedValue(), 65);
    EXPECT_FLOAT_EQ(skin.ControlValue(), 180);
    EXPECT_FLOAT_EQ(skin.HealthValue(), 75);
    EXPECT_FLOAT_EQ(skin.MassValue(), 275);
    // With no id set only the suffix is left; the id "jeep" gives "jeep_car".
    EXPECT_EQ(skin.IdPretty(), "_car");

    // A car's stats are content, never saved: its record is the owned flag alone, and a record
    // written by hand with stats in it changes no stat.
    WyTest::TestFolder folder("wy-carskin-record");
    std::filesystem::create_directories(folder.Path() / "skins");
    std::ofstream(folder.Path() / "skins" / "jeep.json") << R"({"asset": "CarSkin", "_id": "jeep", "_numId": 3})";
    Engine::ComponentRegistry registry;
    registry.RegisterAsset<CarSkin>();
    Engine::ContentLibrary library(folder.Path(), registry);
    Engine::ContentErrors errors;
    auto loaded = library.LoadAsset<CarSkin>("skins/jeep.json", errors);
    ASSERT_TRUE(loaded) << errors.ToString();
    auto jeep = std::static_pointer_cast<CarSkin>(loaded->Clone());
    auto prefs = Engine::PrefsStore::OpenInMemory();
    jeep->SetPrefs(prefs.get());
    // The record must be written by this call itself, since no save comes between it and the check
    // of the string.
    jeep->SetAvailable(true);
    EXPECT_EQ(prefs->GetString("Skin_jeep"), "IsAvailable#True|");
    // The flag turns to False here, which proves that LoadInfo read this record. The speed staying
    // at 65, not the 80 of level 4, then means the stat field was passed over.
    prefs->SetString("Skin_jeep", "_speedParam#4|IsAvailable#False|");
    jeep->LoadInfo();
    EXPECT_FALSE(jeep->IsAvailable());
    EXPECT_FLOAT_EQ(jeep->SpeedValue(), 65);
}

// The four stats get different levels (4, 0, 2, 3), so a setting read into the wrong stat would
// show up in the values below.
TEST(CarSkin, LoadsFromContentWithEverySetting) {
    namespace fs = std::filesystem;
    WyTest::TestFolder folder("wy-carskin");
    const fs::path root = folder.Path();
    fs::create_directories(root / "skins");
    std::ofstream(root / "skins" / "jeep.json") << R"({"asset": "CarSkin", "_id": "jeep", "_numId": 3,
        "_icon": {"_sheet": "skins/icons.json", "_index": 3}, "_speedParam": 4, "_controlParam": 0, "_healthParam": 2,
        "_massParam": 3, "_groups": ["starter"]})";
    // The icon points at this sheet, so it must exist for the load to succeed. Four columns by two
    // rows make eight cells, which keeps index 3 in range. The picture is not written.
    std::ofstream(root / "skins" / "icons.json") << R"({"asset": "SpriteSheet", "_image": "skins/icons.png", "_columns": 4, "_rows": 2})";
    Engine::ComponentRegistry registry;
    registry.RegisterAsset<CarSkin>();
    registry.RegisterAsset<Engine::SpriteSheet>();
    Engine::ContentLibrary library(root, registry);
    Engine::ContentErrors errors;
    auto skin = library.LoadAsset<CarSkin>("skins/jeep.json", errors);
    ASSERT_TRUE(skin) << errors.ToString();
    EXPECT_EQ(skin->IdPretty(), "jeep_car");
    EXPECT_TRUE(skin->Icon());
    EXPECT_EQ(skin->Icon()._index, 3);
    EXPECT_FLOAT_EQ(skin->SpeedValue(), 80);
    EXPECT_FLOAT_EQ(skin->ControlValue(), 160);
    EXPECT_FLOAT_EQ(skin->HealthValue(), 100);
    EXPECT_FLOAT_EQ(skin->MassValue(), 425);
    auto copy = skin->Clone();
    EXPECT_EQ(copy->Id(), "jeep");
    EXPECT_EQ(copy->AssetPath(), "skins/jeep.json");
}

// The price of a car lives with the store; a price left in a skin file would be read by no rule,
// so the content check names it instead of taking it quietly.
TEST(CarSkin, APriceInTheSkinFileIsReportedNotTaken) {
    WyTest::TestFolder folder("wy-carskin-cost");
    const std::filesystem::path root = folder.Path();
    std::filesystem::create_directories(root / "skins");
    std::ofstream(root / "skins" / "jeep.json") << R"({"asset": "CarSkin", "_id": "jeep", "_numId": 3, "_cost": 500})";
    Engine::ComponentRegistry registry;
    registry.RegisterAsset<CarSkin>();
    Engine::ContentLibrary library(root, registry);
    Engine::ContentErrors errors;
    // The returned skin is ignored: this test fixes the report, not whether the load goes through.
    library.LoadAsset<CarSkin>("skins/jeep.json", errors);
    EXPECT_NE(errors.ToString().find("unknown setting '_cost'"), std::string::npos) << errors.ToString();
}

}  // namespace
