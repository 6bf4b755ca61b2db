// Prices, coins paid for zombie kills and the pooled coin they show.
#include "EconomyWorld.h"

#include "engine/random/Random.h"
#include "engine/scene/Transform.h"
#include "game/economy/Coin.h"

#include <limits>
#include <optional>

using namespace EconomyTest;
using Game::EconomyManager;

namespace {

TEST(EconomyManagerPrices, EachThingCostsTheFactorMoreRoundedUp) {
    TempContent content;
    auto store = Engine::PrefsStore::OpenInMemory();
    EconomyWorld world(content, *store);
    struct Case {
        int thing;
        EconomyManager::StoreContext store;
        int cost;
    } cases[] = {
        {1, EconomyManager::StoreContext::Garage, 100}, {2, EconomyManager::StoreContext::Garage, 150},
        {3, EconomyManager::StoreContext::Garage, 225}, {4, EconomyManager::StoreContext::Garage, 338},
        {5, EconomyManager::StoreContext::Garage, 507}, {6, EconomyManager::StoreContext::Garage, 760},
        {0, EconomyManager::StoreContext::Garage, 67},  {1, EconomyManager::StoreContext::Armory, 100},
        {3, EconomyManager::StoreContext::Armory, 225},
    };
    for (const auto& c : cases) EXPECT_EQ(world.economy->GetThingCost(c.thing, c.store), c.cost) << c.thing;
}

// Prices are worked out in doubles and must be a sum coins can pay: an int
// that wrapped to -2147483648, or a negative start, once handed cars out free.
TEST(EconomyManagerPrices, APriceOutsideOneToTheLargestIsNoPriceAtAll) {
    TempContent content;
    auto store = Engine::PrefsStore::OpenInMemory();
    EconomyWorld world(content, *store);
    // NaN compares false with every number, so a plain test for too small or too large would let
    // it through. Its case pins that it is refused.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        float start, mult;
        int thing;
        std::optional<int> cost;
    } cases[] = {
        {"the second step of a factor of 1000", 100, 1000, 2, 100000},
        {"the fourth, 1e11 coins, past an int", 100, 1000, 4, std::nullopt},
        {"the third, 1e8 coins, past the largest price", 100, 1000, 3, std::nullopt},
        {"exactly the largest price", EconomyManager::MAX_PRICE, 1, 5, EconomyManager::MAX_PRICE},
        {"one step above it", EconomyManager::MAX_PRICE, 1.01f, 2, std::nullopt},
        {"a negative start", -100, 1.5f, 1, std::nullopt},
        {"a start of nothing", 0, 1.5f, 2, std::nullopt},
        {"a NaN factor", 100, nan, 2, std::nullopt},
        {"an infinite start", std::numeric_limits<float>::infinity(), 1.5f, 1, std::nullopt},
    };
    for (const auto& c : cases) {
        // The curve is set anew for each case, so one world serves them all and their order does
        // not matter.
        world.economy->SetPriceCurve(EconomyManager::StoreContext::Garage, c.start, c.mult);
        EXPECT_EQ(world.economy->GetThingCost(c.thing, EconomyManager::StoreContext::Garage), c.cost) << c.name;
    }
}

class CoinTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The visual is inactive in the template, so a visible one later on was switched on when
        // the coin was shown.
        content.Write("coin.json", R"({"name": "Coin", "components": [{"type": "Coin", "_coinVisual": "Visual"}],
            "children": [{"name": "Visual", "active": false}]})");
        store = Engine::PrefsStore::OpenInMemory();
        world = std::make_unique<EconomyWorld>(content, *store);
        Engine::ContentErrors errors;
        // Kept as the key for the pool's counts. It comes from the same library and path as the
        // reference given to the manager.
        coinTemplate = world->library->LoadTemplate("coin.json", errors);
        ASSERT_TRUE(coinTemplate) << errors.ToString();
        // The content's coin template, as the economy's settings name it.
        world->economy->SetCoinTemplate(Engine::TemplateRef("coin.json", world->library.get()));
        // A bare entity is enough for the kill event. It stands off the origin so that a coin left
        // at the origin would be noticed.
        zombie = &world->scene.CreateEntity("Zombie");
        zombie->GetTransform().SetPosition({4, 0, -2});
    }

    // Members are destroyed in reverse order, so the world goes before the store it points to and
    // the folder its library was built on. Keep the world below both.
    TempContent content;
    std::unique_ptr<Engine::PrefsStore> store;
    std::unique_ptr<EconomyWorld> world;
    std::shared_ptr<const Engine::Template> coinTemplate;
    Engine::Entity* zombie = nullptr;
};

// A kill pays when the draw is at or below the chance, so a chance of 0 still pays on a draw of
// exactly 0.
TEST_F(CoinTest, ADrawAtOrBelowTheChancePaysOneCoinAtOnceWhetherOrNotAMatchRuns) {
    struct Case {
        float chance, draw;
        bool pays;
    } cases[] = {{1, 1, true}, {1, 0.5f, true}, {0.2f, 0.2f, true}, {0.2f, 0.21f, false}, {0, 0, true}, {0, 0.01f, false}};
    ASSERT_FALSE(world->game->IsGameStarted());
    float expected = 0;
    for (const auto& c : cases) {
        world->economy->SetChanceToGenerateCoin(c.chance);
        // Queued before the kill so that its draw is known. The amount is read with no frame in
        // between, which is what proves the payment is immediate.
        Engine::Random::QueueValuesForTest({c.draw});
        world->zombieEvents->ZombieDied.Invoke(*zombie);
        expected += c.pays ? 1 : 0;
        EXPECT_EQ(world->Soft().Amount(), expected) << c.chance << " against " << c.draw;
    }
    // Four of the six cases pay. The sum is already in the store without a separate save, and
    // since no time has passed, all four coins are still out of the pool.
    EXPECT_EQ(store->GetFloat("Currency_Soft"), 4);
    EXPECT_EQ(world->pool.CountActive(*coinTemplate), 4) << "each payment shows a coin";
}

TEST_F(CoinTest, TheCoinBouncesUpAndBackThenBurstsAndReturnsToThePool) {
    world->economy->SetChanceToGenerateCoin(1);
    world->zombieEvents->ZombieDied.Invoke(*zombie);
    ASSERT_EQ(world->pool.CountActive(*coinTemplate), 1);
    Engine::Entity* coin = nullptr;
    for (Engine::Entity* e : world->scene.Roots())
        if (e->GetComponent<Game::Coin>()) coin = e;
    ASSERT_NE(coin, nullptr);
    Engine::Entity* visual = coin->FindChild("Visual");
    EXPECT_TRUE(visual->ActiveSelf());
    EXPECT_EQ(coin->GetTransform().Position(), (Engine::Vec3{4, 0, -2}));
    world->scene.Advance(0.4f);
    EXPECT_NEAR(coin->GetTransform().Position().y, 5, 0.1f) << "up";
    world->scene.Advance(0.4f);
    EXPECT_NEAR(coin->GetTransform().Position().y, 0, 0.1f) << "down";
    // Each leg takes about 0.4 s, so the third ends near 1.2 s. This step reaches 1.25 s, just
    // past the burst.
    world->scene.Advance(0.45f);
    EXPECT_NEAR(coin->GetTransform().Position().y, 5, 0.1f) << "up again, and there it bursts";
    EXPECT_FALSE(visual->ActiveSelf());
    // The burst hides the visual, but the coin stays active for a while. By 2.25 s it is back in
    // the pool, inactive and ready for reuse rather than destroyed.
    EXPECT_EQ(world->pool.CountActive(*coinTemplate), 1);
    world->scene.Advance(1.0f);
    EXPECT_EQ(world->pool.CountActive(*coinTemplate), 0);
    EXPECT_EQ(world->pool.CountInactive(*coinTemplate), 1);
}

// The sum of 1100 is far below the 1000000 at which this folder's soft currency is clamped, so
// neither amount is cut.
TEST(EconomyManagerDebug, AddButtonsEarnOnTheSoftCurrency) {
    TempContent content;
    auto store = Engine::PrefsStore::OpenInMemory();
    EconomyWorld world(content, *store);
    world.economy->Add100Currency();
    world.economy->Add1000Currency();
    EXPECT_EQ(world.Soft().Amount(), 1100);
}

}  // namespace
