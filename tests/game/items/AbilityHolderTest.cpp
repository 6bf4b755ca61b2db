// The item table's draws and a car's holder: install, spare, removal, states.
#include "tests/game/items/ItemWorld.h"

#include "game/items/BoostCarItem.h"
#include "game/items/CarItemsConfig.h"

#include <gtest/gtest.h>

using namespace ItemTest;
using Game::AbilityHolder;

namespace {

// The draw is scaled by the total weight, and the first item whose running sum reaches it is
// taken. With weights 1 and 3, 0.25 gives 1 and still picks item 0, while 0.26 gives 1.04 and
// picks item 1. With 1, 0, 1 the middle item adds nothing to the sum, so 0.51 goes straight to
// item 2. If all weights are 0, the first item is taken.
TEST(CarItemsConfig, DrawsByRunningSumOfWeights) {
    struct Case {
        std::vector<float> weights;
        std::vector<float> draws;  // uniform values in [0, 1]
        std::vector<int> expected;
    } cases[] = {
        {{0, 0}, {0.0f, 0.5f, 1.0f}, {0, 0, 0}},
        {{1, 3}, {0.0f, 0.25f, 0.26f, 1.0f}, {0, 0, 1, 1}},
        {{1, 0, 1}, {0.49f, 0.5f, 0.51f, 1.0f}, {0, 0, 2, 2}},
    };
    for (const auto& c : cases) {
        Game::CarItemsConfig config;
        // The template references stay empty because the index alone is tested.
        for (float w : c.weights) config.Items().push_back({Engine::TemplateRef{}, w});
        for (size_t i = 0; i < c.draws.size(); ++i) {
            // Queues the value for the next draw, so the result does not depend on the random
            // sequence.
            Engine::Random::QueueValuesForTest({c.draws[i]});
            EXPECT_EQ(config.GenerateIndex(), c.expected[i]) << "draw " << c.draws[i];
        }
    }
    Game::CarItemsConfig empty;
    // With no items there is no index to give, so callers have to expect -1 here and a null item
    // below.
    EXPECT_EQ(empty.GenerateIndex(), -1);
    EXPECT_EQ(empty.GenerateItem(), nullptr);
}

TEST(CarItemsConfig, WeightsOneAndThreeGiveTheSecondThreeTimesAsOften) {
    // A fixed seed makes the counts repeatable. About 2000 and 6000 of the 8000 draws are
    // expected, and the tolerance of 0.3 leaves room for scatter.
    Engine::Random::Seed(11);
    Game::CarItemsConfig config;
    config.Items() = {{Engine::TemplateRef{}, 1}, {Engine::TemplateRef{}, 0}, {Engine::TemplateRef{}, 3}};
    int counts[3] = {};
    for (int i = 0; i < 8000; ++i) ++counts[config.GenerateIndex()];
    EXPECT_EQ(counts[1], 0);
    EXPECT_NEAR(static_cast<float>(counts[2]) / static_cast<float>(counts[0]), 3.0f, 0.3f);
}

// Works on cars in a small item world. Boost makes a template whose duration can differ from call
// to call, which lets a test tell by the duration which of several boosts is installed.
class HolderTest : public ::testing::Test {
protected:
    ItemWorld world;
    std::shared_ptr<const Engine::Template> Boost(float duration = 1) {
        return world.Item("BoostCarItem", {{"_duration", duration}});
    }
};

TEST_F(HolderTest, InstallsAtOnceGrowingFromZeroAndTellsOnlyThePlayer) {
    Game::Car& player = world.MakeCar({.name = "Player", .player = true});
    Game::Car& bot = world.MakeCar({.name = "Bot", .position = {10, 0.5f, 0}});
    world.Frame();
    int playerEvents = 0, botEvents = 0;
    auto s1 = ItemWorld::Holder(player).ActiveAbilityChanged.Subscribe([&](Game::CarItem&) { ++playerEvents; });
    auto s2 = ItemWorld::Holder(bot).ActiveAbilityChanged.Subscribe([&](Game::CarItem&) { ++botEvents; });
    EXPECT_EQ(ItemWorld::Holder(player).CurrentItemType(), "Unknown");

    // Both cars get the same kind of item, so the missing event on the bot comes from it not being
    // the player.
    for (Game::Car* car : {&player, &bot}) ItemWorld::Holder(*car).Attach(Boost());
    EXPECT_EQ(playerEvents, 1);
    EXPECT_EQ(botEvents, 0);
    AbilityHolder& h = ItemWorld::Holder(player);
    ASSERT_NE(h.CurrentAbility(), nullptr);
    EXPECT_EQ(h.CurrentItemType(), "Boost");
    EXPECT_TRUE(h.IsAbilityExist());
    EXPECT_FALSE(h.IsMaxAbilitiesReached());
    // On the back point, growing from nothing to its size in 0.5 s.
    Engine::Entity& item = h.CurrentAbility()->GetEntity();
    EXPECT_EQ(item.Parent(), h.BackAttachPoint());
    // No frame has run since Attach: the item is already in place, but still at scale 0.
    EXPECT_FLOAT_EQ(item.GetTransform().LocalScale().x, 0);
    world.Run(0.25f);
    EXPECT_GT(item.GetTransform().LocalScale().x, 0.3f);
    // Brings the total to 0.55 s, just past the growth time, so the full size must be reached.
    world.Run(0.3f);
    EXPECT_NEAR(item.GetTransform().LocalScale().x, 1, 1e-4f);
}

TEST_F(HolderTest, SpareWaitsAndIsInstalledHalfASecondAfterTheFirstCompletes) {
    Game::Car& car = world.MakeCar({.player = true});
    world.Frame();
    AbilityHolder& h = ItemWorld::Holder(car);
    std::vector<std::string> next;
    int installed = 0;
    auto s1 = h.NextAbilityChanged.Subscribe([&](const Engine::Template& t) { next.push_back(t.Path()); });
    auto s2 = h.ActiveAbilityChanged.Subscribe([&](Game::CarItem&) { ++installed; });
    auto first = Boost(1), second = Boost(2);
    h.Attach(first);
    h.Attach(second);
    // The first item was installed at once and is not announced here. The event is for a template
    // that has to wait.
    EXPECT_EQ(next, std::vector<std::string>{second->Path()});
    EXPECT_TRUE(h.IsMaxAbilitiesReached());
    EXPECT_TRUE(h.IsNextAbilityExist());
    // A third template still fits the queue (callers check IsMaxAbilitiesReached); a fourth does not.
    h.Attach(Boost(3));
    h.Attach(Boost(4));
    EXPECT_EQ(h.QueuedCount(), 2) << "the installed item and one waiting";

    h.Activate();
    // The item is still on the car and working. This query turns false because there is no longer
    // one ready to be used.
    EXPECT_FALSE(h.IsAbilityExist());
    EXPECT_EQ(world.SoundCount("BonusUse"), 1);
    h.Activate();  // already working: no sound, nothing
    EXPECT_EQ(world.SoundCount("BonusUse"), 1);

    world.Run(1.01f);  // completes, starts shrinking
    EXPECT_TRUE(h.IsDisappearing());
    EXPECT_EQ(installed, 1);
    // The removal takes half a second: at about 0.45 s the old item still holds the place, and the
    // 0.1 s that follows passes the mark and installs the spare.
    world.Run(0.45f);
    EXPECT_EQ(installed, 1);
    world.Run(0.1f);
    EXPECT_EQ(installed, 2);
    EXPECT_FALSE(h.IsDisappearing());
    ASSERT_NE(h.CurrentAbility(), nullptr);
    // The duration of 2 identifies the second template. The cast is unchecked and holds because
    // this test attaches nothing but boosts.
    EXPECT_EQ(static_cast<Game::BoostCarItem*>(h.CurrentAbility())->Duration(), 2.0f);
    EXPECT_TRUE(h.IsAbilityExist());
    // The second waiting template came up and the third now waits behind it.
    EXPECT_EQ(h.QueuedCount(), 1);
}

TEST_F(HolderTest, EachTypeSitsOnItsPointAndAnUnknownOneOnTheCarWithAWarning) {
    Game::Car& car = world.MakeCar();
    world.Frame();
    AbilityHolder& h = ItemWorld::Holder(car);
    struct Case {
        const char* cls;
        Engine::Entity* parent;
    } cases[] = {{"MinigunCarItem", h.UpAttachPoint()}, {"SawCarItem", h.ForwardAttachPoint()},
                 {"BoostCarItem", h.BackAttachPoint()}, {"ShieldCarItem", &car.GetEntity()},
                 {"HealCarItem", h.UpAttachPoint()},    {"BombCarItem", h.UpAttachPoint()},
                 {"CannonCarItem", h.UpAttachPoint()}};
    // One car goes through all the cases, so the holder must be empty again after each, or the
    // next item would wait instead of being installed.
    for (const auto& c : cases) {
        h.Attach(world.Item(c.cls));
        ASSERT_NE(h.CurrentAbility(), nullptr) << c.cls;
        EXPECT_EQ(h.CurrentAbility()->GetEntity().Parent(), c.parent) << c.cls;
        // Clear the holder the way a finished item leaves it.
        world.scene.Destroy(h.CurrentAbility()->GetEntity());
        // The destruction needs a frame before the holder reports no item.
        world.Frame();
        ASSERT_EQ(h.CurrentAbility(), nullptr);
    }
}

TEST_F(HolderTest, ACarDestroyedWhileItsItemShrinksDropsTheRemoval) {
    Game::Car& car = world.MakeCar();
    world.Frame();
    AbilityHolder& h = ItemWorld::Holder(car);
    h.Attach(Boost(0.1f));
    h.Activate();
    // The item works for 0.1 s, so at 0.2 s it has completed and is partway through its half
    // second of shrinking.
    world.Run(0.2f);
    ASSERT_TRUE(h.IsDisappearing());
    world.scene.Destroy(car.GetEntity());
    world.Run(1.0f);  // no crash, no callback on the dead holder
    // The completion was recorded before the car went. The dropped removal must not add a second
    // one.
    EXPECT_EQ(world.completed.size(), 1u);
}

}  // namespace
