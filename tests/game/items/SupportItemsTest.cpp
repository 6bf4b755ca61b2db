// Boost, shield and heal on a car, run by its holder on the virtual clock.
#include "tests/game/items/ItemWorld.h"

#include <gtest/gtest.h>

using namespace ItemTest;

namespace {

// Takes each support item from its content template to its end: Fire loads the template, attaches
// it to the car's holder and activates it, then the clock is moved to just before and just after
// the effect should stop. SetUp runs a frame after making the car, before a test touches it. The
// ASSERT in Fire leaves Fire alone, so the calling test goes on after a failed attach.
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
    // Starting from 1.5 tells the outcomes apart: multiplying would give 3 and restoring would
    // give 1.5, while the boost sets 2 and leaves 1.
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
    for (float wait : {2.0f, 4.9f}) {  // at 2 s and at 6.9 s
        world.Run(wait);
        EXPECT_TRUE(car->IsShield()) << wait;
        car->Damage(70, nullptr);
        EXPECT_FLOAT_EQ(health.Current(), 100) << wait;
    }
    world.Run(0.2f);
    EXPECT_FALSE(car->IsShield());
    car->Damage(70, nullptr);
    EXPECT_FLOAT_EQ(health.Current(), 30);
}

TEST_F(SupportTest, HealRestoresTwentyASecondOfGameTimeUpToTheMaximum) {
    for (float step : {Engine::Time::FIXED_DELTA, 1.0f / 60}) {  // at the physics step and at 60 frames a second
        // A new world for each step size keeps health and completions from carrying over.
        ItemWorld w;
        Game::Car& healed = w.MakeCar();
        w.Frame();
        Game::Health& health = *healed.GetHealth();
        health.Set(30);
        Engine::ContentErrors errors;
        ItemWorld::Holder(healed).Attach(w.content.LoadTemplate("items/heal.json", errors));
        ItemWorld::Holder(healed).Activate();
        w.scene.Advance(2.0f, step);
        // 30 + 2 s x 20 = 70, and the maximum is reached at 3.5 s. The tolerance covers one step
        // of healing, 0.33 at 60 frames a second.
        EXPECT_NEAR(health.Current(), 70, 0.5f) << step;
        w.scene.Advance(1.5f, step);
        EXPECT_NEAR(health.Current(), 100, 0.5f) << step;
        w.scene.Advance(1.4f, step);
        // Full health does not finish the item: it still runs at 4.9 s and completes by 5.1 s.
        EXPECT_FLOAT_EQ(health.Current(), 100) << step;
        EXPECT_TRUE(w.completed.empty()) << step;
        w.scene.Advance(0.2f, step);
        EXPECT_EQ(w.completed, std::vector<std::string>{"Heal"}) << step;
    }
}

TEST_F(SupportTest, ASecondShieldWaitsForTheFirstAndItsRemoval) {
    Engine::ContentErrors errors;
    auto shield = world.content.LoadTemplate("items/shield.json", errors);
    Holder().Attach(shield);
    Holder().Activate();
    world.Run(1.0f);
    Holder().Attach(shield);
    EXPECT_TRUE(Holder().IsMaxAbilitiesReached());
    // 1.0 + 6.1 = 7.1 s since activation: the first shield is over but still leaving, so the
    // waiting one is not offered yet.
    world.Run(6.1f);  // 7 s of shield
    EXPECT_FALSE(Holder().IsAbilityExist());
    world.Run(0.5f);  // and its removal
    EXPECT_TRUE(Holder().IsAbilityExist());
    EXPECT_EQ(Holder().CurrentItemType(), "Shield");
}

}  // namespace
