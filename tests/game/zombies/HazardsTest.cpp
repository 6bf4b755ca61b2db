// Crushable props (one crush, the sinking times), the door that zombies push
// open, and the rotator on real time.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/zombies/Crushable.h"
#include "game/zombies/DoorKiller.h"
#include "game/zombies/SimpleRotator.h"
#include "game/zombies/WaterSplashHandler.h"
#include "tests/game/zombies/Settings.h"
#include "tests/game/zombies/ZombieWorld.h"

#include <gtest/gtest.h>

using namespace ZombieTest;

namespace {

// Lets physics run in a fresh world for each test and checks what bodies do to props, a door and
// water, and when. The fixture builds the world under the running test's name and counts crushes
// through the world's event, so a test sees both the prop's own flags and how often it reported.
// Props are assembled inactive, injected and then activated. The door tests reuse the world with a
// door of their own, while the rotator needs no more than a bare scene.
class Hazards : public ::testing::Test {
protected:
    void SetUp() override {
        w = std::make_unique<ZombieWorld>(::testing::UnitTest::GetInstance()->current_test_info()->name());
        sub = w->events().Crushed.Subscribe([this](Game::Crushable&) { ++crushes; });
    }
    Game::Crushable& MakeProp(const Engine::Vec3& at) {
        auto& e = w->scene().CreateEntity("Barrel");
        e.SetActive(false);
        e.SetLayer(Engine::Layers::NameToLayer("Crushable"));
        e.GetTransform().SetPosition(at);
        auto& rb = e.AddComponent<Engine::RigidBody>();
        rb.SetMass(20);
        e.AddComponent<Engine::BoxCollider>().SetSize({1, 1, 1});
        auto& c = e.AddComponent<Game::Crushable>();
        c.Inject(w->scene().GetContainer());
        e.SetActive(true);
        return c;
    }
    std::unique_ptr<ZombieWorld> w;
    int crushes = 0;
    // Declared after the world, so it is destroyed first and unsubscribes while the event still
    // exists.
    Engine::Subscription sub;
};

TEST_F(Hazards, AStandingPropBlocksNothingUntilACarCrushesItOnce) {
    auto& prop = MakeProp({0, 0.5f, 0});
    auto* rb = prop.GetComponent<Engine::RigidBody>();
    auto* col = prop.GetComponent<Engine::Collider>();
    // MakeProp sets neither the kinematic nor the trigger flag, so the standing state is left to
    // the components. Being a trigger is what lets bodies pass through.
    EXPECT_TRUE(rb->IsKinematic());
    EXPECT_TRUE(col->IsTrigger());
    auto& slow = w->MakeMover({0, 0.5f, 5}, {0, 0, 0}, "Default");  // not a killer
    slow.SetVelocity({0, 0, -8});
    // At 8 units a second it covers 9.6 units, from z = 5 to about -4.6, and so goes right through
    // the prop at the origin.
    w->Run(1.2f);
    EXPECT_FALSE(prop.IsCrushed());
    w->scene().Destroy(slow.GetEntity());
    w->Run(0.1f);
    w->MakeMover({-6, 0.6f, 0}, {12, 0, 0});
    ASSERT_TRUE(w->RunUntil([&] { return prop.IsCrushed(); }, 1.0f));
    // The crush turns the prop into an ordinary solid body that can be pushed about.
    EXPECT_FALSE(rb->IsKinematic());
    EXPECT_FALSE(col->IsTrigger());
    w->MakeMover({6, 0.6f, 0}, {-12, 0, 0});
    // Time for the second car to cover 6 units and reach the place of the prop, which must not
    // report a second crush.
    w->Run(0.5f);
    EXPECT_EQ(crushes, 1);
    EXPECT_TRUE(prop.IsCrushed());
}

TEST_F(Hazards, AKillerCrushesAPropAlongItsVelocity) {
    auto& prop = MakeProp({0, 0.5f, 0});
    w->MakeMover({-3, 0.6f, 20}, {0, 0, 0});  // elsewhere, standing
    auto& car = w->MakeMover({-5, 0.6f, 0}, {15, 0, 0});
    ASSERT_TRUE(w->RunUntil([&] { return prop.IsCrushed(); }, 1.0f));
    // Stopped in the same step that saw the crush, so the car cannot shove the prop along and pass
    // for the push.
    car.SetVelocity({0, 0, 0});  // only the crush's own push moves it on
    w->Run(0.3f);
    EXPECT_GT(prop.GetTransform().Position().x, 0.05f);
}

TEST_F(Hazards, ARestingPropSinksOneSecondAfterTheCrushAndIsGoneFourSecondsLater) {
    auto& prop = MakeProp({0, 0.5f, 0});
    Engine::Ref<Engine::Entity> e = &prop.GetEntity();
    float at = w->scene().GetTime().Now();
    prop.Crush({0, 0, 0}, {0, 0.5f, 0});
    // A crush leaves the body free to move. Making it kinematic again takes away its motion, so
    // the short wait for a resting prop applies from the start.
    prop.GetComponent<Engine::RigidBody>()->SetKinematic(true);  // it rests at once
    ASSERT_TRUE(w->RunUntil([&] { return prop.IsSinking(); }, 3.0f));
    EXPECT_NEAR(w->scene().GetTime().Now() - at, 1.0f, 0.05f);
    ASSERT_TRUE(w->RunUntil([&] { return !e; }, 5.0f));
    // Counted from the crush: 1 s until it sinks and 4 s of sinking.
    EXPECT_NEAR(w->scene().GetTime().Now() - at, 5.0f, 0.1f);
}

TEST_F(Hazards, APropThatKeepsRollingSinksEightSecondsAfterTheCrush) {
    auto& prop = MakeProp({0, 0.5f, 0});
    auto* rb = prop.GetComponent<Engine::RigidBody>();
    float at = w->scene().GetTime().Now();
    prop.Crush({0, 0, 0}, {0, 0.5f, 0});
    rb->SetUseGravity(false);
    // Without gravity it glides on at 1 unit a second and does not come to rest, so only the
    // longer limit of 8 s can start the sinking.
    rb->SetVelocity({0, 0, 1});
    ASSERT_TRUE(w->RunUntil([&] { return prop.IsSinking(); }, 10.0f));
    EXPECT_NEAR(w->scene().GetTime().Now() - at, 8.0f, 0.05f);
}

class Door : public Hazards {
protected:
    Game::DoorKiller& MakeDoor() {
        auto& pivot = w->scene().CreateEntity("Door");
        pivot.SetActive(false);
        pivot.GetTransform().SetPosition({0, 1, 3});
        // Centred on the pivot, the volume spans x from -2 to 2, y from 0 to 2 and z from 2 to 4.
        pivot.AddComponent<Engine::BoxCollider>().SetSize({4, 2, 2});
        pivot.GetComponent<Engine::BoxCollider>()->SetTrigger(true);
        // The leaf is a child that exists before the door component does. It is the leaf that
        // turns; the pivot with the volume stays put.
        w->scene().CreateEntity("Leaf", &pivot);
        auto& door = pivot.AddComponent<Game::DoorKiller>();
        pivot.SetActive(true);
        return door;
    }
    static float Yaw(Game::DoorKiller& d) {
        // The signed angle about the up axis between straight ahead and the leaf's local forward.
        // It is 0 when shut, and its sign tells the side it opens to.
        return Engine::Math::SignedAngle(Engine::Math::FORWARD, d.Door()->GetTransform().LocalRotation() * Engine::Math::FORWARD,
                                         Engine::Math::UP);
    }
};

TEST_F(Door, ZombiesPushItOpenAndItClosesOneSecondAfterTheLastLeft) {
    auto& door = MakeDoor();
    w->MakePlayer({0, 0.5f, 60});
    // Its origin lies 0.2 before the near face at z = 2, so the width of its body has to reach
    // into the volume.
    Game::Zombie& z = w->MakeZombie({0, 0, 1.8f});
    w->scene().Tick(FRAME);
    // Up out of the ground: it stands in the door's volume.
    ASSERT_TRUE(w->RunUntil([&] { return !z.IsRising(); }, 5.0f));
    w->Run(1);
    EXPECT_NEAR(Yaw(door), -40, 0.5f);
    // Moved far outside at once, which makes this the moment the last zombie left.
    z.GetEntity().GetTransform().SetPosition({30, 0, 0});
    w->Run(0.9f);
    EXPECT_NEAR(Yaw(door), -40, 0.5f);
    // 1.9 s after leaving: the wait of 1 s is over and the swing back has had 0.9 s to finish.
    w->Run(1.0f);
    EXPECT_NEAR(Yaw(door), 0, 0.5f);
}

TEST_F(Door, ACarInTheVolumeDoesNotOpenIt) {
    auto& door = MakeDoor();
    w->MakeMover({0, 1, 3}, {0, 0, 0});
    w->Run(2);
    EXPECT_NEAR(Yaw(door), 0, 1e-3f);
}

TEST(Rotator, AQuarterTurnPerSecondAlsoWhileTheGameIsPaused) {
    Engine::Scene scene;
    auto& e = scene.CreateEntity("Fan");
    e.SetActive(false);
    auto& r = e.AddComponent<Game::SimpleRotator>();
    SetSetting(r, "_rotation", Engine::Vec3{0, 90, 0});
    e.SetActive(true);
    scene.GetTime().SetTimeScale(0);
    // Sixty frames make one second and so 90 degrees about the up axis, which turns forward from
    // (0, 0, 1) to (1, 0, 0). Game time is stopped, so a rotator on scaled time would still face
    // z.
    for (int i = 0; i < 60; ++i) scene.Tick(1.0f / 60.0f);
    Engine::Vec3 fwd = e.GetTransform().Forward();
    EXPECT_NEAR(fwd.x, 1, 1e-3f);
    EXPECT_NEAR(fwd.z, 0, 1e-3f);
}

}  // namespace

namespace {

TEST_F(Hazards, WhateverFallsInTheWaterSplashesAndTheSplashGoesThreeSecondsLater) {
    // The stream is a temporary that closes at the end of this statement, so the template is
    // complete on disk before anything loads it.
    std::ofstream(w->root / "splash.json") << R"({"name": "Splash"})";
    std::vector<Game::Splash> splashes;
    std::vector<std::string> met;
    auto splashSub = w->events().Splashed.Subscribe([&](const Game::Splash& s) { splashes.push_back(s); });
    auto metSub = w->events().HazardStarted.Subscribe([&](const Game::HazardMet& h) { met.push_back(h.type + " " + h.entity.Name()); });
    auto& water = w->scene().CreateEntity("Water");
    water.SetActive(false);
    water.GetTransform().SetPosition({0, 5, 0});
    water.AddComponent<Engine::BoxCollider>().SetSize({6, 1, 6});
    water.GetComponent<Engine::BoxCollider>()->SetTrigger(true);
    auto& handler = water.AddComponent<Game::WaterSplashHandler>();
    SetSetting(handler, "_splashTemplate", Engine::TemplateRef("splash.json", w->library.get()));
    handler.Inject(w->scene().GetContainer());
    water.SetActive(true);
    // The water's surface is at 5.5, half a unit above its centre. From 8 the rock gets there in
    // less than half a second.
    auto& rock = w->MakeMover({1, 8, 0}, {0, -6, 0}, "Default", {0.5f, 0.5f, 0.5f});
    ASSERT_TRUE(w->RunUntil([&] { return w->scene().Find("Splash") != nullptr; }, 1.0f));
    Engine::Ref<Engine::Entity> splash = w->scene().Find("Splash");
    // The splash takes its x from the rock at 1 and not from the water's centre at 0.
    EXPECT_NEAR(splash->GetTransform().Position().x, 1, 1e-3f);
    EXPECT_GT(splash->GetTransform().Position().y, 5);
    EXPECT_EQ(std::vector<std::string>{"WaterSplashHandler Water"}, met);
    ASSERT_EQ(1u, splashes.size());
    EXPECT_EQ("prop", splashes[0].what);
    EXPECT_EQ(rock.GetEntity().Name(), splashes[0].name);
    EXPECT_EQ("Water", splashes[0].water);
    // The two runs enclose the 3 s: still there at about 2.9 s, gone at about 3.1 s.
    w->Run(2.9f);
    EXPECT_TRUE(splash);
    w->Run(0.2f);
    EXPECT_FALSE(splash);
}

}  // namespace
