// Boost, shield and heal on a car, run by its holder on the virtual clock.
#include "tests/game/items/ItemWorld.h"

#include <gtest/gtest.h>

using namespace ItemTest;

namespace {

class SupportTest : public ::testing::Test {
protected:
    ItemWorld world;
    Game::Car* car = nullptr;
    void SetUp() override {
        car = &world.MakeCar();
        world.Frame();
    }
    Game::AbilityHolder& Holder() { return ItemWorld::Holder(*car); }
    void Fire(const char* path) {
        Engine::ContentErrors errors;
        Holder().Attach(world.content.LoadTemplate(path, errors));
        ASSERT_NE(Holder().CurrentAbility(), nullptr) << path;
        Holder().Activate();
    }
};

TEST_F(SupportTest, BoostDoublesTheDriveForThreeSecondsThenGoesBackToOne) {
    car->SetSpeedMult(1.5f);
    Fire("items/boost.json");
    EXPECT_FLOAT_EQ(car->SpeedMult(), 2);
    world.Run(2.95f);
    EXPECT_FLOAT_EQ(car->SpeedMult(), 2);
    world.Run(0.1f);
    EXPECT_FLOAT_EQ(car->SpeedMult(), 1);  // not back to 1.5
    EXPECT_EQ(world.completed, std::vector<std::string>{"Boost"});
}

TEST_F(SupportTest, ShieldHoldsOffEveryHitForSevenSeconds) {
    Game::Health& health = *car->GetHealth();
    Fire("items/shield.json");
    world.Run(2.0f);
    EXPECT_TRUE(car->IsShield());
    car->Damage(70, nullptr);
    EXPECT_FLOAT_EQ(health.Current(), 100);
    world.Run(5.1f);
    EXPECT_FALSE(car->IsShield());
    car->Damage(70, nullptr);
    EXPECT_FLOAT_EQ(health.Current(), 30);
}

TEST_F(SupportTest, HealRestoresTwentyASecondUpToTheMaximum) {
    Game::Health& health = *car->GetHealth();
    health.Set(30);
    Fire("items/heal.json");
    world.scene.Advance(2.0f, Engine::Time::FIXED_DELTA);
    EXPECT_NEAR(health.Current(), 70, 0.5f);
    world.scene.Advance(1.5f, Engine::Time::FIXED_DELTA);
    EXPECT_NEAR(health.Current(), 100, 0.5f);
    world.scene.Advance(1.4f, Engine::Time::FIXED_DELTA);
    EXPECT_FLOAT_EQ(health.Current(), 100);
    EXPECT_TRUE(world.completed.empty());
    world.scene.Advance(0.2f, Engine::Time::FIXED_DELTA);
    EXPECT_EQ(world.completed, std::vector<std::string>{"Heal"});
}

TEST_F(SupportTest, ASecondShieldWaitsForTheFirstAndItsRemoval) {
    Engine::ContentErrors errors;
    auto shield = world.content.LoadTemplate("items/shield.json", errors);
    Holder().Attach(shield);
    Holder().Activate();
    world.Run(1.0f);
    Holder().Attach(shield);
    EXPECT_TRUE(Holder().IsMaxAbilitiesReached());
    world.Run(6.1f);  // 7 s of shield
    EXPECT_FALSE(Holder().IsAbilityExist());
    world.Run(0.5f);  // and its removal
    EXPECT_TRUE(Holder().IsAbilityExist());
    EXPECT_EQ(Holder().CurrentItemType(), "Shield");
}

}  // namespace
