// A zombie's life: the rise, turning and walking at the player's car,
// stopping at obstacles, the kills (moving bodies only, counted once), the
// ground check, the ragdoll's sinking and a full reset when taken again from
// the pool.
#include "engine/content/FieldCodec.h"
#include "engine/physics/BoxCollider.h"
#include "game/zombies/RagdollActivator.h"
#include "game/zombies/ZombieDeathHandler.h"
#include "tests/game/zombies/ZombieWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

using namespace ZombieTest;
using Game::Zombie;

namespace {

// The fixture records every death the world reports: the layers in order, the last impact
// velocity, and the killer of each zombie. Tests compare these records with the state of the
// zombie itself.
class ZombieLife : public ::testing::Test {
protected:
    // The subscription is made before a test creates a zombie, so no death is missed. The recorded
    // lists are not cleared here, which matters to a test that calls this again by hand.
    void SetUp() override {
        w = std::make_unique<ZombieWorld>(::testing::UnitTest::GetInstance()->current_test_info()->name());
        deathSub = w->events().ZombieKilled.Subscribe([this](const Game::ZombieDeath& d) {
            deaths.push_back(d.killerLayer);
            deathVelocity = d.impactVelocity;
            killers[&d.zombie] = d.killer;
        });
    }
    // The subscription is let go before the world that owns the event it listens to.
    void TearDown() override {
        deathSub.Reset();
        w.reset();
    }
    // The rise takes at most 3.5 s, so the 5 s limit is only reached when a zombie never finishes
    // it. The result must be asserted, or a test would go on with a zombie still in the ground.
    bool Risen(Zombie& z) {
        return w->RunUntil([&] { return !z.IsRising(); }, 5.0f);
    }

    std::unique_ptr<ZombieWorld> w;
    std::vector<int> deaths;
    // Looking up a missing zombie with [] adds a null entry, which reads like a death without a
    // killer. Check the size before reading from it.
    std::map<const Zombie*, const Game::Car*> killers;
    Engine::Vec3 deathVelocity{0};
    Engine::Subscription deathSub;
};

TEST_F(ZombieLife, RisesFromBelowAndStandsUntilTheMatchRuns) {
    w->MakePlayer({0, 0.5f, 30});
    Zombie& z = w->MakeZombie({0, 0, 0});
    EXPECT_TRUE(z.IsRising());
    EXPECT_FALSE(z.IsAlive());
    // Life begins with the first frame: before it the zombie is rising but not yet alive, after it
    // the zombie is alive and waits 3.1 units below the ground.
    w->scene().Tick(FRAME);
    EXPECT_TRUE(z.IsAlive());
    EXPECT_NEAR(z.GetTransform().Position().y, -3.1f, 1e-3f);
    // At most 1 s of waiting, the 1.5 s climb and 1 s of settling.
    ASSERT_TRUE(Risen(z));
    // The three phases add up to 3.5 s at most; 0.1 s is left for frame steps.
    EXPECT_LE(w->scene().GetTime().Now(), 3.6f);
    EXPECT_NEAR(z.GetTransform().Position().y, 0, 1e-3f);
    EXPECT_EQ(z.Figure()->Speed(), 0);  // no match: it stands
    w->Run(1);
    EXPECT_NEAR(z.GetTransform().Position().z, 0, 1e-3f);
}

TEST_F(ZombieLife, TurnsToThePlayerAndWalksAtItWhileTheMatchRuns) {
    w->MakePlayer({20, 0.5f, 0});
    Zombie& z = w->MakeZombie({0, 0, 0});  // faces +z, the car lies along +x
    ASSERT_TRUE(Risen(z));
    Engine::Vec3 fwd = z.GetTransform().Forward();
    // 0.99 allows about 8 degrees between the heading and the +x axis.
    EXPECT_GT(fwd.x, 0.99f);  // turned during the rise, outside a match
    w->game().StartGame();
    EXPECT_FLOAT_EQ(z.Figure()->Speed(), z.WalkSpeed());
    EXPECT_GE(z.WalkSpeed(), 1.0f);
    EXPECT_LE(z.WalkSpeed(), 3.0f);
    w->Run(2);
    // The walk speed differs between zombies, so the distance is checked against this zombie's
    // own: at 1.5 units a second, 2 s should give about 3 units.
    EXPECT_NEAR(z.GetTransform().Position().x, 2 * z.WalkSpeed(), 0.3f);
    w->game().StopGame();
    EXPECT_EQ(z.Figure()->Speed(), 0);
    float x = z.GetTransform().Position().x;
    w->Run(1);
    EXPECT_NEAR(z.GetTransform().Position().x, x, 1e-3f);
    w->game().StartGame();
    // Starting again brings back the same speed; it is not drawn anew for each match.
    EXPECT_FLOAT_EQ(z.Figure()->Speed(), z.WalkSpeed());
}

TEST_F(ZombieLife, WithoutAPlayersCarItNeitherTurnsNorWalks) {
    // The starting turn of 90 degrees differs from the default heading, so a zombie that fell back
    // to the default would be noticed too.
    Zombie& z = w->MakeZombie({0, 0, 0}, 90);
    ASSERT_TRUE(Risen(z));
    w->game().StartGame();
    Engine::Quat before = z.GetTransform().Rotation();
    w->Run(1);
    EXPECT_LT(Engine::Math::Angle(before, z.GetTransform().Rotation()), 0.01f);
}

TEST_F(ZombieLife, StopsInFrontOfAWallKeepsTurningAndWalksOnWhenTheWayIsClear) {
    w->MakePlayer({0, 0.5f, 30});
    Zombie& z = w->MakeZombie({0, 0, 0});
    auto& wall = w->scene().CreateEntity("Wall");
    wall.SetTag("Wall");
    // The wall is 1 unit deep around z = 2.5, so its near face lies at z = 2.
    wall.GetTransform().SetPosition({0, 1, 2.5f});
    wall.AddComponent<Engine::BoxCollider>().SetSize({6, 2, 1});
    ASSERT_TRUE(Risen(z));
    w->game().StartGame();
    // Even the slowest zombie would cover 3 units in this time and reach past the face, so a
    // smaller position means that the wall stopped it.
    w->Run(3);
    float z1 = z.GetTransform().Position().z;
    EXPECT_LT(z1, 2.0f - 0.4f + 0.05f);  // stopped at most 0.3 units before the wall's face
    EXPECT_GT(z1, 1.0f);
    EXPECT_FALSE(z.Figure()->RootMotion());
    w->scene().Destroy(wall);
    w->Run(1);
    EXPECT_TRUE(z.Figure()->RootMotion());
    EXPECT_GT(z.GetTransform().Position().z, z1 + 0.5f);
}

TEST_F(ZombieLife, WalksThroughTheShippedHealthPackAndPondVolumes) {
    for (const char* file : {"items/aid_spawner.json", "zombies/water.json"}) {
        // The test framework calls TearDown once more at the end. That works because each call
        // here is followed by a SetUp.
        TearDown();  // a fresh world for each (they share the test's folder)
        SetUp();
        // The stand's own volume, as the game's content has it: its layer, size and place.
        const Engine::Json j = Engine::Json::parse(std::ifstream(std::string(WY_SOURCE_DIR "/content/") + file));
        Engine::Json box;
        for (const Engine::Json& c : j["components"])
            if (c["type"] == "BoxCollider") box = c;
        // The test copies only the volume and makes it a trigger itself, so the file has to be
        // checked for being one as well.
        ASSERT_TRUE(box.value("isTrigger", false)) << file;
        w->MakePlayer({0, 0.5f, 30});
        Zombie& z = w->MakeZombie({0, 0, 0});
        auto& stand = w->scene().CreateEntity(file);
        stand.SetLayer(Engine::Layers::NameToLayer(j.value("layer", "Default")));
        stand.GetTransform().SetPosition({0, 0, 6});
        auto& volume = stand.AddComponent<Engine::BoxCollider>();
        volume.SetSize({box["size"][0], box["size"][1], box["size"][2]});
        if (box.contains("center")) volume.SetCenter({box["center"][0], box["center"][1], box["center"][2]});
        volume.SetTrigger(true);
        ASSERT_TRUE(Risen(z)) << file;
        w->game().StartGame();
        // The volume is centred about 6 units ahead, so 13 units carry even the slowest zombie
        // through it.
        w->Run(13);  // 13 units at the slowest walk
        EXPECT_TRUE(z.Figure()->RootMotion()) << file;
        EXPECT_GT(z.GetTransform().Position().z, 6 + box["size"][2].get<float>() / 2) << file << ": past its far side";
    }
}

TEST_F(ZombieLife, AStandingCarDoesNotKillAMovingOneDoesAndPushesItAlong) {
    w->MakePlayer({0, 0.5f, 30});
    Zombie& z = w->MakeZombie({0, 0, 0});
    ASSERT_TRUE(Risen(z));
    // No match is running, so the zombie does not walk into the standing body; contact alone must
    // leave it alive.
    auto& standing = w->MakeMover({0, 1, 1.5f}, {0, 0, 0});
    w->Run(0.5f);
    EXPECT_TRUE(z.IsAlive());
    w->scene().Destroy(standing.GetEntity());
    w->Run(0.1f);
    // At 12 units a second the mover needs about half a second for the 6 units, well within the
    // limit of 2 s.
    w->MakeMover({-6, 1, 0}, {12, 0, 0});
    ASSERT_TRUE(w->RunUntil([&] { return !z.IsAlive(); }, 2.0f));
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0], Engine::Layers::NameToLayer("Killer"));
    EXPECT_NEAR(deathVelocity.x, 12, 0.5f);
    w->Run(0.5f);
    // The zombie stood at x = 0 and cannot have walked there, so the distance comes from the
    // impact.
    EXPECT_GT(z.GetTransform().Position().x, 1.0f);  // thrown the car's way
}

TEST_F(ZombieLife, TheKillIsTheCarsWhoseBodyOrPartSmashedItAndNobodysForALooseBodyOrACreep) {
    w->MakePlayer({0, 0.5f, 60});
    Zombie& a = w->MakeZombie({0, 0, 0});
    Zombie& b = w->MakeZombie({20, 0, 0});
    Zombie& c = w->MakeZombie({40, 0, 0});
    Zombie& d = w->MakeZombie({70, 0, 0});
    ASSERT_TRUE(Risen(a) && Risen(b) && Risen(c) && Risen(d));
    // A car's own body; a part hanging below a car (as a saw does); a body of no car.
    Game::Car& rammer = w->world->MakeCar({.name = "Rammer", .position = {-6, 1, 0}});
    rammer.PhysicsBody()->SetVelocity({12, 0, 0});
    Game::Car& sawyer = w->world->MakeCar({.name = "Sawyer", .position = {20, 1, -40}});
    auto& saw = w->scene().CreateEntity("Saw", &sawyer.GetEntity());
    saw.SetLayer(Engine::Layers::NameToLayer("Killer"));
    // The car stands at z = -40, so the saw hangs at z = -3 and reaches its zombie within a third
    // of a second. The car itself covers at most 30 units in the 3 s allowed and stays 10 short,
    // so only the part can be what hits.
    saw.GetTransform().SetLocalPosition({0, 0, 37});
    saw.AddComponent<Engine::BoxCollider>().SetSize({1, 1, 1});
    sawyer.PhysicsBody()->SetVelocity({0, 0, 10});
    w->MakeMover({34, 1, 0}, {12, 0, 0});
    // A car creeping into a zombie kills it without a smash: nobody's kill.
    Game::Car& creeper = w->world->MakeCar({.name = "Creeper", .position = {67, 1, 0}});
    // Half the smash speed is enough to kill but not to earn the kill.
    creeper.PhysicsBody()->SetVelocity({Game::ZombieDeathHandler::SMASH_SPEED * 0.5f, 0, 0});
    ASSERT_TRUE(w->RunUntil([&] { return !a.IsAlive() && !b.IsAlive() && !c.IsAlive() && !d.IsAlive(); }, 3.0f));
    // All four deaths must be recorded before the lookups below, because a null killer is a valid
    // result for two of them.
    ASSERT_EQ(killers.size(), 4u);
    EXPECT_EQ(killers[&d], nullptr);
    EXPECT_EQ(killers[&a], &rammer);
    EXPECT_EQ(killers[&b], &sawyer);
    EXPECT_EQ(killers[&c], nullptr);
}

TEST_F(ZombieLife, MovingDebrisKillsRestingDebrisDoesNot) {
    w->MakePlayer({0, 0.5f, 30});
    Zombie& z = w->MakeZombie({0, 0, 0});
    ASSERT_TRUE(Risen(z));
    auto& resting = w->MakeMover({0, 1, 0.8f}, {0, 0, 0}, "Crushable", {0.5f, 0.5f, 0.5f});
    w->Run(0.3f);
    EXPECT_TRUE(z.IsAlive());
    // The same body that was harmless at rest now moves at the zombie, so its speed alone makes
    // the difference.
    resting.SetVelocity({0, 0, -3});
    ASSERT_TRUE(w->RunUntil([&] { return !z.IsAlive(); }, 1.0f));
    EXPECT_EQ(deaths, std::vector<int>{Engine::Layers::NameToLayer("Crushable")});
}

TEST_F(ZombieLife, AZombieKilledWhileRisingStopsWhereItIsAndDiesOnce) {
    w->MakePlayer({0, 0.5f, 30});
    Zombie& z = w->MakeZombie({0, 0, 0});
    int died = 0, classWide = 0;
    auto a = z.Died.Subscribe([&] { ++died; });
    // The event reports every zombie's death; the comparison adds 1 only for this one.
    auto b = w->events().ZombieDied.Subscribe([&](Engine::Entity& e) { classWide += &e == &z.GetEntity(); });
    w->scene().Tick(FRAME);
    // Waits until the climb from -3.1 has passed -2, so that the kill falls in the middle of the
    // rise.
    ASSERT_TRUE(w->RunUntil([&] { return z.GetTransform().Position().y > -2.0f; }, 3.0f));
    int registered = w->zombies->Count();
    // Several killers at once, then the ground check: one death.
    w->MakeMover({-3, -1, 0}, {10, 0, 0});
    w->MakeMover({3, -1, 0}, {-10, 0, 0});
    ASSERT_TRUE(w->RunUntil([&] { return !z.IsAlive(); }, 1.0f));
    float y = z.GetTransform().Position().y;
    z.Die({0, 0, 0});
    w->Run(0.5f);
    // The rise was broken off and never completed, so the zombie still reports it after its death.
    EXPECT_TRUE(z.IsRising());
    EXPECT_LT(z.GetTransform().Position().y, y + 0.5f);  // the rise did not go on
    EXPECT_EQ(died, 1);
    EXPECT_EQ(classWide, 1);
    EXPECT_EQ(deaths.size(), 1u);
    EXPECT_EQ(registered, 1);
    EXPECT_EQ(w->zombies->Count(), 0);
    EXPECT_EQ(w->zombies->Cleared(), 1);
    EXPECT_FLOAT_EQ(w->progress->Current(), 0) << "loose bodies killed it: not the player's smash";
}

TEST_F(ZombieLife, WalkingOffTheGroundKillsIt) {
    w->MakePlayer({0, 0.5f, 300});
    auto& ledge = w->scene().CreateEntity("Ledge");  // a platform high above the big ground's reach
    // A height of 1 around 19.5 puts the top at y = 20, where the zombie is placed. The edge lies
    // 2 units ahead, which takes the slowest zombie 2 s of the 5 allowed.
    ledge.GetTransform().SetPosition({0, 19.5f, 0});
    ledge.AddComponent<Engine::BoxCollider>().SetSize({4, 1, 4});
    Zombie& z = w->MakeZombie({0, 20, 0});
    ASSERT_TRUE(Risen(z));
    w->game().StartGame();
    ASSERT_TRUE(w->RunUntil([&] { return !z.IsAlive(); }, 5.0f)) << z.GetTransform().Position().x << " "
        << z.GetTransform().Position().y << " " << z.GetTransform().Position().z << " walking " << z.IsWalking();
    // -1 is the layer recorded for a death without a killer.
    EXPECT_EQ(deaths, std::vector<int>{-1});
    EXPECT_GT(z.GetTransform().Position().z, 1.9f);  // went at the edge (2 units away)
}

TEST_F(ZombieLife, TheRagdollTintsGreySinksAfterItRestsAndGoesBackToThePool) {
    w->MakePlayer({0, 0.5f, 30});
    Zombie& z = w->MakeZombie({0, 0, 0});
    auto* ragdoll = z.GetComponent<Game::RagdollActivator>();
    ASSERT_TRUE(Risen(z));
    float died = w->scene().GetTime().Now();
    z.Die({0, 0, 0});
    EXPECT_TRUE(z.Figure()->Limp());
    EXPECT_FALSE(z.GetEntity().FindChild("Shadow")->ActiveSelf());
    w->Run(0.2f);
    EXPECT_EQ(z.Figure()->GetColor("_BaseColor"), (Engine::Rgba{0.5f, 0.5f, 0.5f, 1}));
    ASSERT_TRUE(w->RunUntil([&] { return ragdoll->IsSinking(); }, 10.0f));
    // The time from death to sinking. It depends on when the body comes to rest, so only a range
    // from 3 s to about 8 s can be expected.
    float sink = w->scene().GetTime().Now() - died;
    EXPECT_GE(sink, 3.0f);
    EXPECT_LE(sink, 8.05f);
    ASSERT_TRUE(w->RunUntil([&] { return !z.GetEntity().ActiveSelf(); }, 5.0f));
    // Taking off the time until the sinking began leaves the length of the sinking itself, about 4
    // s.
    EXPECT_NEAR(w->scene().GetTime().Now() - died - sink, 4.0f, 0.1f);
    EXPECT_EQ(w->pool->CountInactive(*w->ZombieTemplate()), 1);
}

TEST_F(ZombieLife, ABodyThatNeverRestsStillSinksEightSecondsAfterTheDeath) {
    w->MakePlayer({0, 0.5f, 30});
    Zombie& z = w->MakeZombie({0, 0, 0});
    auto* ragdoll = z.GetComponent<Game::RagdollActivator>();
    ASSERT_TRUE(Risen(z));
    auto* rb = z.GetComponent<Engine::RigidBody>();
    float died = w->scene().GetTime().Now();
    z.Die({0, 0, 0});
    // These are set after the death so that they act on the body as the death left it. Without
    // gravity or drag it keeps moving at 1 unit a second and never rests, which leaves only the 8
    // s limit to start the sinking.
    rb->SetUseGravity(false);
    rb->SetDrag(0);
    rb->SetVelocity({0, 0, 1});
    ASSERT_TRUE(w->RunUntil([&] { return ragdoll->IsSinking(); }, 10.0f));
    EXPECT_NEAR(w->scene().GetTime().Now() - died, 8.0f, 0.05f);
}

TEST_F(ZombieLife, AZombieTakenAgainFromThePoolStartsAFreshLife) {
    w->MakePlayer({0, 0.5f, 30});
    Zombie& z = w->MakeZombie({0, 0, 0});
    ASSERT_TRUE(Risen(z));
    z.Die({0, 0, 0});
    ASSERT_TRUE(w->RunUntil([&] { return !z.GetEntity().ActiveSelf(); }, 15.0f));
    Zombie& again = w->MakeZombie({5, 0, 0});
    // The pool must hand out the very same object, or the checks below would prove nothing about a
    // reset.
    ASSERT_EQ(&again, &z);
    auto* rb = again.GetComponent<Engine::RigidBody>();
    auto* col = again.GetComponent<Engine::Collider>();
    // These checks come before the first frame, so the reset has to be complete by the time the
    // zombie is handed out. The body is kinematic again and its collider a trigger, as the rise
    // needs.
    EXPECT_TRUE(again.IsRising());
    EXPECT_FALSE(again.IsAlive());
    EXPECT_TRUE(rb->IsKinematic());
    EXPECT_TRUE(col->IsTrigger());
    EXPECT_TRUE(col->Enabled());
    EXPECT_FALSE(again.Figure()->Limp());
    EXPECT_NE(again.Figure()->GetColor("_BaseColor"), (Engine::Rgba{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_TRUE(again.GetEntity().FindChild("Shadow")->ActiveSelf());
    w->scene().Tick(FRAME);
    EXPECT_TRUE(again.IsAlive());
    EXPECT_NEAR(again.GetTransform().Position().y, -3.1f, 1e-3f);
    ASSERT_TRUE(Risen(again));
    EXPECT_NEAR(again.GetTransform().Position().y, 0, 1e-3f);
    // One entry and not two: the first life left the registry when it ended.
    EXPECT_EQ(w->zombies->Count(), 1);
    again.Die({0, 0, 0});
    // The second death is reported as well, so the guard against dying twice is lifted with each
    // new life.
    EXPECT_EQ(deaths.size(), 2u);
}

}  // namespace
