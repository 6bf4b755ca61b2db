// The item content: every file loads, the table holds all seven items, and
// each template carries the item its name promises.
#include "tests/game/items/ItemWorld.h"

#include "engine/ui/SpriteSheet.h"
#include "game/items/CarItemKinds.h"
#include "game/items/CarItemsConfig.h"

#include <gtest/gtest.h>

#include <set>

using namespace ItemTest;

namespace {

TEST(ItemContent, LoadsWithoutFaultsAndTheTableHandsOutEveryItem) {
    Engine::ContentLibrary library(WY_SOURCE_DIR "/content", Registry());
    Engine::ContentErrors check = library.CheckFolder("items");
    for (auto& e : check.items) ADD_FAILURE() << e.ToString();

    Engine::ContentErrors errors;
    auto config = library.LoadAsset<Game::CarItemsConfig>("items/car_items_config.json", errors);
    ASSERT_TRUE(config) << (errors.Empty() ? "" : errors.items[0].ToString());
    std::set<std::string> types;
    for (auto& w : config->Items()) {
        EXPECT_GT(w.Weight, 0) << w.CarItem.Path();
        auto tpl = w.CarItem.Get();
        ASSERT_TRUE(tpl) << w.CarItem.Path();
        const std::string type = Game::CarItemsConfig::TypeOf(*tpl);
        EXPECT_NE(type, "Unknown") << w.CarItem.Path() << " carries no registered item component";
        types.insert(type);
        EXPECT_TRUE(Game::CarItemsConfig::IconOf(*tpl, &library)) << w.CarItem.Path() << " has no icon";
    }
    // The seven items of the game, each registered once and each handed out by the table.
    EXPECT_EQ(Game::CarItemKinds().size(), 7u);
    for (const auto& kind : Game::CarItemKinds())
        EXPECT_TRUE(types.count(std::string(kind.type)))
                << "the item '" << kind.type << "' (" << kind.component
                << ") is registered but items/car_items_config.json hands out no template of it";
}

}  // namespace
