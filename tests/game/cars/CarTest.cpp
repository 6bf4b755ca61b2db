// A car's motion, damage bookkeeping, impacts and death.
#include "engine/physics/Collision.h"
#include "tests/game/cars/CarWorld.h"

#include "engine/physics/Collision.h"
#include "game/services/VibrationManager.h"

#include <gtest/gtest.h>

using namespace CarTest;
using Engine::Vec3;
using Game::Car;

namespace {

// Heading in degrees: 0 along +z and growing towards +x. It jumps at ±180, so differences between
// two headings must go through DeltaAngle.
float Yaw(const Car& car) {
    Vec3 f = car.GetTransform().Forward();
    return std::atan2(f.x, f.z) * Engine::Math::RAD2DEG;
}

// Changes are reported as what was really taken, not what was asked: 25 off a health of 10 reports
// -10, and a further reduction at zero raises neither event.
TEST(Health, ClampsAtZeroAndReachesZeroOnce) {
    Engine::Scene scene;
    auto& health = scene.CreateEntity("H").AddComponent<Game::Health>();
    health.ChangeMaxAmount(10);
    std::vector<float> changes;
    int zero = 0;
    auto s1 = health.Changed.Subscribe([&](float d) { changes.push_back(d); });
    auto s2 = health.ReachedZero.Subscribe([&] { ++zero; });
    health.Reduce(25);
    health.Reduce(5);
    EXPECT_FLOAT_EQ(health.Current(), 0);
    EXPECT_EQ(changes, std::vector<float>{-10});
    EXPECT_EQ(zero, 1);
    // Restoring is clamped as well, here at the maximum of 10.
    health.Restore(500);
    EXPECT_FLOAT_EQ(health.Current(), 10);
    health.SetImmortal(true);
    health.Reduce(3);
    EXPECT_FLOAT_EQ(health.Current(), 10);
}

// The delay is about 2 s: at 1.98 s the car still stands, whatever its multiplier.
TEST(CarMotion, StandsThroughItsStartDelayThenAcceleratesByItsForce) {
    struct Case {
        float mult;
        float expectedSpeed;  // after 1 s of driving
    } cases[] = {{1, 65}, {2, 130}, {0, 0}};
    for (const auto& c : cases) {
        CarWorld world(false);
        Car& car = world.MakeCar({.mass = 275});
        car.SetSpeed(65);
        car.SetSpeedMult(c.mult);
        car.VerticalInput = 1;
        world.Run(1.98f);
        EXPECT_LT(car.Speed(), 0.01f) << c.mult;
        world.Run(1.0f);
        // The second run ends at 2.98 s, so the car has driven for about 0.98 s: 0.98 × 65 = 63.7,
        // inside the 5 % margin. The added 0.01 keeps a margin for the case that expects zero.
        EXPECT_NEAR(car.Speed(), c.expectedSpeed, c.expectedSpeed * 0.05f + 0.01f) << c.mult;
        // With multiplier 0 the velocity has no direction and the product would be 0, so the check
        // for driving forwards needs a moving car.
        if (c.mult > 0) {
            EXPECT_GT(glm::dot(car.Velocity(), car.GetTransform().Forward()), 0);
        }
    }
}

TEST(CarMotion, FullSteeringForOneSecondTurnsByTheRotationSpeed) {
    CarWorld world(false);
    Car& car = world.MakeCar();
    world.scene.Tick(1.0f / 60);
    float before = Yaw(car);
    for (int i = 0; i < 60; ++i) {
        world.scene.Tick(1.0f / 60);
        // The input comes after the tick, and no tick follows the last one, yet the full 250
        // degrees are expected within half a degree. Each call must therefore turn the car at once
        // by its frame's share, 250 / 60 = 4.17 degrees; a turn delayed to the next tick would
        // fall one share short.
        car.SetHorizontalInput(1);
    }
    EXPECT_NEAR(Engine::Math::DeltaAngle(before, Yaw(car)), 250 - 360, 0.5f);  // 250° clockwise = -110° the short way
}

// The pitch fits 1 + forward speed / 40, held between 1 and 2: 20 gives 1.5, 80 stays at 2, and
// reversing stays at 1.
TEST(CarMotion, EnginePitchFollowsForwardSpeedAndHitchDefaultsToTheCar) {
    CarWorld world(false);
    Car& car = world.MakeCar();
    world.scene.Tick(1.0f / 60);
    struct Case {
        float forward;
        float pitch;
    } cases[] = {{0, 1}, {20, 1.5f}, {40, 2}, {80, 2}, {-10, 1}};
    for (const auto& c : cases) {
        // The pitch is read with no tick in between, so it has to come from the body's present
        // velocity and not from a value stored per frame.
        car.PhysicsBody()->SetVelocity(car.GetTransform().Forward() * c.forward);
        EXPECT_NEAR(car.EnginePitch(), c.pitch, 1e-4f) << c.forward;
    }
    // No hitch was given to this car, so its own entity stands in for one.
    EXPECT_EQ(&car.Hitch(), &car.GetEntity());
}

TEST(CarMotion, ATiltedCarIsSetUprightKeepingItsHeading) {
    CarWorld world(false);
    Car& car = world.MakeCar({.yaw = 30});
    world.scene.Tick(1.0f / 60);
    // The tilt is applied first and about the car's own forward axis, so it leaves the heading at
    // 30 degrees. The upright car can then be held to that same heading.
    car.GetTransform().SetRotation(Engine::Math::AngleAxis(30, Engine::Math::UP) *
                                   Engine::Math::AngleAxis(25, Engine::Math::FORWARD));
    world.scene.Tick(1.0f / 60);
    EXPECT_NEAR(glm::dot(car.GetTransform().Up(), Engine::Math::UP), 1.0f, 1e-4f);
    EXPECT_NEAR(Yaw(car), 30, 0.1f);
}

// Two cars press against one wall, one steered and one not. Backing off needs both the blocked
// drive and a driver who steers, so the second car is the control.
TEST(CarMotion, ACarSteeringToGetAwayFromAWallBacksOffWithinASecondAndDrivesOnAgain) {
    CarWorld world(false);
    auto& wall = world.scene.CreateEntity("Wall");
    // The wall spans x from -10 to 50 and so stands before both cars; its near face is at z =
    // 11.5.
    wall.GetTransform().SetPosition({20, 0, 12});
    wall.AddComponent<Engine::BoxCollider>().SetSize({60, 4, 1});
    // Its turn is blocked (no turning rate), as a car's nose in a corner is; the driver steers on.
    Car& car = world.MakeCar({.mass = 100});
    car.SetControl(0);
    // Nobody steers this one: it stays pressed against the wall.
    Car& idle = world.MakeCar({.name = "Idle", .position = {20, 0, 0}});
    for (Car* c : {&car, &idle}) {
        c->SetSpeed(30);
        c->VerticalInput = 1;
    }
    world.Run(2.0f);  // the start delay
    // Times at which the steered car first reached each stage, with -1 for not yet. A stage is
    // looked for only after the one before it, so they can't be recorded out of order.
    float pressedAt = -1, backedAt = -1, onAgainAt = -1;
    bool otherBacked = false;
    // Runs for up to 4 s and stops early once the car drives on again.
    for (int i = 0; i < 60 * 4 && onAgainAt < 0; ++i) {
        car.SetHorizontalInput(1);
        world.scene.Tick(1.0f / 60);
        const float now = world.scene.GetTime().Now();
        const float forward = glm::dot(car.Velocity(), car.GetTransform().Forward());
        // Pressed means close to the wall and nearly without forward speed; either sign alone
        // would also fit a car on its way or one just starting.
        if (pressedAt < 0 && car.GetTransform().Position().z > 8.5f && forward < 1.5f) pressedAt = now;
        if (pressedAt >= 0 && backedAt < 0 && forward < -1) backedAt = now;
        if (backedAt >= 0 && forward > 1) onAgainAt = now;
        // Backing off is a passing state, so it is gathered on every tick; a look at the end could
        // miss it.
        otherBacked = otherBacked || idle.IsBackingOff();
    }
    ASSERT_GE(pressedAt, 0) << "the car reached the wall";
    ASSERT_GE(backedAt, 0) << "the car backed off";
    EXPECT_LE(backedAt - pressedAt, 1.0f);
    EXPECT_GE(onAgainAt, 0) << "and drove on again";
    // Without this the check below would prove nothing, as a car that met no wall has no cause to
    // back off.
    EXPECT_GT(idle.GetTransform().Position().z, 8.5f) << "the unsteered car reached the wall too";
    EXPECT_FALSE(otherBacked) << "a car nobody steers never backs off";
}

// Force turns into damage and push by where the contact lies. In the default cases the front takes
// a tenth of the damage and half of the push, so 30 becomes 3 and 15, while sides and rear take
// both in full. Under the damage floor the push remains: 9.9 at the side hurts nothing but still
// pushes by 9.9.
TEST(CarImpact, TheRuleTableOfOneContact) {
    struct Case {
        const char* what;
        Vec3 contact;
        float force;
        float damage, push;
        Game::CarImpactRule rule = {};  // the shipped cars' tuning unless given
    } cases[] = {
        {"head-on 30", {0, 0, 2}, 30, 3, 15},
        {"side 30", {1, 0, 0}, 30, 30, 30},
        {"side 9.9", {1, 0, 0}, 9.9f, 0, 9.9f},
        {"front edge 45°", {1, 0, 1}, 20, 2, 10},
        {"rear 12", {0, 0, -2}, 12, 12, 12},
        {"bumper low in front", {0, -0.8f, 1}, 30, 3, 15},
        // 63° below forward in space, dead ahead on the ground plane: the front.
        {"dead ahead, well below the centre", {0, -2.0f, 1}, 30, 3, 15},
        {"dead ahead, well above the centre", {0, 2.5f, 1}, 30, 3, 15},
        // A car's own tuning: a narrower front, a higher floor, other shares.
        {"own rule: 45° is the side", {1, 0, 1}, 20, 20, 20, {30, 15, 0.5f, 0.25f}},
        {"own rule: head-on", {0, 0, 2}, 20, 10, 5, {30, 15, 0.5f, 0.25f}},
        {"own rule: below its floor", {1, 0, 0}, 12, 0, 12, {30, 15, 0.5f, 0.25f}},
    };
    for (const auto& c : cases) {
        // The car stands at the origin facing +z, so a contact point is also its offset from the
        // centre. The four numbers of an own rule are the half-angle of the front, the damage
        // floor, the front's damage share and its push share: head-on at 20 gives 20 × 0.5 = 10
        // and 20 × 0.25 = 5.
        auto out = Game::CarCollision::Evaluate({0, 0, 0}, {0, 0, 1}, c.contact, c.force, c.rule);
        EXPECT_NEAR(out.healthReduce, c.damage, 1e-4f) << c.what;
        EXPECT_NEAR(out.pushForce, c.push, 1e-4f) << c.what;
    }
}

// The upward part of the direction is dropped and the rest is not stretched back to full length,
// so a steep direction pushes less across the ground.
TEST(CarImpact, PushIsHorizontalAndScaledByTheGivenMass) {
    CarWorld world(false);
    Car& car = world.MakeCar({.mass = 100});
    world.scene.Tick(1.0f / 60);
    car.Impact(15, Engine::Math::SafeNormalize(Vec3{1, 5, 0}) , car.GetTransform().Position(), 200.0f);
    Vec3 v = car.Velocity();
    Vec3 dir = Engine::Math::SafeNormalize(Vec3{1, 5, 0});
    // The direction's x is 1 / √26, about 0.196, and the strength is 15 × 200 / 100 = 30, which
    // gives a speed of about 5.9.
    EXPECT_NEAR(v.x, dir.x * 15 * 200 / 100, 1e-3f);
    EXPECT_NEAR(v.y, 0, 1e-4f);
    EXPECT_TRUE(car.IsUnderRotationCooldown());
}

// Both halves are needed: the car must ignore its controls during the cooldown and obey them again
// after it, with the inputs held throughout.
TEST(CarImpact, ForHalfASecondAfterAnImpactTheCarNeitherSteersNorDrives) {
    CarWorld world(false);
    Car& car = world.MakeCar();
    car.SetSpeed(20);
    car.VerticalInput = 1;
    world.Run(2.5f);  // past the start delay, driving
    auto forwardSpeed = [&] { return glm::dot(car.Velocity(), car.GetTransform().Forward()); };
    ASSERT_GT(forwardSpeed(), 5.0f);
    // The push goes sideways, so the speed along the heading is unchanged by it and can serve as
    // the measure of the drive.
    car.Impact(10, {1, 0, 0}, car.GetTransform().Position());
    const float yaw = Yaw(car), speed = forwardSpeed();
    for (int i = 0; i < 27; ++i) {  // 0.45 s
        world.scene.Tick(1.0f / 60);
        car.SetHorizontalInput(1);
    }
    EXPECT_NEAR(Engine::Math::DeltaAngle(yaw, Yaw(car)), 0, 1e-3f) << "no steering";
    EXPECT_NEAR(forwardSpeed(), speed, 0.05f) << "no drive";
    // Past the half second about 0.15 s of control remains. At 250 degrees and 20 units of speed
    // per second that is roughly 37 degrees and 3 units, well over the limits checked below.
    for (int i = 0; i < 12; ++i) {  // to 0.65 s
        world.scene.Tick(1.0f / 60);
        car.SetHorizontalInput(1);
    }
    EXPECT_GT(std::fabs(Engine::Math::DeltaAngle(yaw, Yaw(car))), 5.0f) << "steering again";
    EXPECT_GT(forwardSpeed(), speed + 1.0f) << "driving again";
}

// The push of 15 is scaled by the rammer's mass over the victim's: 150 against 100 gives 22.5. A
// mass of 300 would give 45, but the change stops at 25.
TEST(CarImpact, TheRammedCarIsPushedByTheRammingCarsMass) {
    struct Case {
        float damagerMass;
        float speedChange;  // of the rammed car of 100, hit head-on at 30: a front push of 15
    } cases[] = {{150, 22.5f}, {100, 15}, {50, 7.5f}, {300, 25}};  // 45 for 300 stops at the push's bound
    for (const auto& c : cases) {
        CarWorld world(false);
        Car& hit = world.MakeCar({.name = "Hit", .mass = 100});
        // The damager stays 40 units away so that the bodies don't really meet; the contact is
        // built by hand, which gives exact numbers.
        Car& damager = world.MakeCar({.name = "Damager", .position = {0, 0, 40}, .yaw = 180, .mass = c.damagerMass});
        // Rams count only in a running match, so the game must be started before the collision is
        // delivered.
        world.game->StartGame();
        world.Run(3.2f);  // past the spawn protection
        Engine::Collision collision;
        collision.collider = damager.GetComponent<Engine::Collider>();
        collision.rigidbody = damager.PhysicsBody();
        collision.relativeVelocity = {0, 0, 30};
        collision.contactCount = 1;
        // Two units straight ahead of the victim, hence a front hit: the 30 costs 30 × 0.1 = 3
        // health and leaves 97.
        collision.contacts[0].point = hit.GetTransform().Position() + Vec3{0, 0, 2};
        collision.contacts[0].thisCollider = hit.GetComponent<Engine::Collider>();
        collision.contacts[0].otherCollider = collision.collider;
        const Vec3 before = hit.Velocity();
        // Called directly, with the velocity read right before and after it, so that no tick can
        // mix other motion into the change.
        hit.GetComponent<Game::CarCollision>()->OnCollisionEnter(collision);
        const Vec3 change = hit.Velocity() - before;
        EXPECT_NEAR(change.z, -c.speedChange, 1e-3f) << c.damagerMass;  // away from the damager
        EXPECT_NEAR(hit.GetHealth()->Current(), 97, 1e-3f) << c.damagerMass;
    }
}

// The same rule as above, but through real physics: 15 against 15 makes a closing speed of 30, and
// each car takes it on its front.
TEST(CarImpact, HeadOnAtThirtyCostsEachCarThreeOnceAndPushesThemApart) {
    CarWorld world(false);
    Car& a = world.MakeCar({.name = "A", .position = {0, 0, -6}, .yaw = 0, .mass = 100});
    Car& b = world.MakeCar({.name = "B", .position = {0, 0, 6}, .yaw = 180, .mass = 300});
    world.game->StartGame();
    world.Run(3.2f);  // past the spawn protection
    int hitsA = 0, hitsB = 0;
    auto sub = world.carEvents->Hit.Subscribe([&](const Game::CarHit& h) {
        (&h.car == &a ? hitsA : hitsB)++;
        EXPECT_NEAR(h.healthReduce, 3, 0.1f);  // in front for both
    });
    // Speeds are set after the protection has run out, or the cars would meet too early. With 12
    // units between the centres and a closing speed of 30 they touch within 0.4 s, inside the run
    // below.
    a.PhysicsBody()->SetVelocity({0, 0, 15});
    b.PhysicsBody()->SetVelocity({0, 0, -15});
    world.Run(0.5f);
    // Flat bumpers meet at several contact points: the crash still lands once on each car.
    EXPECT_EQ(hitsA, 1);
    EXPECT_EQ(hitsB, 1);
    EXPECT_NEAR(a.GetHealth()->Current(), 97, 0.3f);
    EXPECT_NEAR(b.GetHealth()->Current(), 97, 0.3f);
    EXPECT_EQ(a.LastDamageCar(), &b);
    EXPECT_EQ(b.LastDamageCar(), &a);
    // A's push is 15 × 300 / 100 = 45 before the bound, enough to turn its speed of 15 around.
    EXPECT_LT(a.Velocity().z, 0);  // the light car is thrown back
}

// A side ram touching at four points at once: one damage and one push, from the
// strongest point; the pair touching again at once is the same ram, later a new one.
TEST(CarImpact, AFourPointRamLandsOnceFromItsStrongestPoint) {
    CarWorld world(false);
    Car& victim = world.MakeCar({.name = "V", .mass = 100});
    // Stands beside the victim with its nose towards it, so the ram comes from the right and
    // points along -x.
    Car& rammer = world.MakeCar({.name = "R", .position = {4, 0, 0}, .yaw = -90, .mass = 300});
    world.game->StartGame();
    world.Run(3.2f);  // past the spawn protection
    std::vector<float> hits;
    auto sub = world.carEvents->Hit.Subscribe([&](const Game::CarHit& h) {
        if (&h.car == &victim) hits.push_back(h.healthReduce);
    });
    Engine::Collision c;
    c.collider = rammer.GetEntity().GetComponent<Engine::Collider>();
    c.rigidbody = rammer.PhysicsBody();
    c.relativeVelocity = {-30, 0, 0};
    // Two points on the victim's right side (30 each), two towards its front (a tenth of that).
    const Vec3 points[] = {{1, 0, 0.5f}, {1, 0, 2}, {1, 0, -1}, {1, 0, 1}};
    c.contactCount = 4;
    // Side and front points alternate, so a wrong way of combining them shows: the last point
    // alone would cost 3, and the sum would be 30 + 3 + 30 + 3 = 66. The strongest costs 30.
    for (int i = 0; i < 4; ++i) {
        c.contacts[size_t(i)].point = points[i];
        c.contacts[size_t(i)].otherCollider = c.collider;
    }
    auto& rule = *victim.GetEntity().GetComponent<Game::CarCollision>();
    rule.OnCollisionEnter(c);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0], 30, 1e-3f);
    EXPECT_NEAR(victim.GetHealth()->Current(), 70, 1e-3f);
    // One push, bounded: the victim leaves at the rule's bounded speed, not 30 × 300 / 100 × 4.
    EXPECT_NEAR(glm::length(Engine::Vec2{victim.Velocity().x, victim.Velocity().z}), victim.ImpactRule().maxPushedSpeed, 0.5f);
    // The second touch comes after 0.1 s and the third after 0.4 s in all, so the time in which
    // the same pair counts as one ram ends somewhere between them.
    world.Run(0.1f);
    rule.OnCollisionEnter(c);  // the bodies bounced and touched again: the same ram
    EXPECT_EQ(hits.size(), 1u);
    world.Run(0.3f);
    rule.OnCollisionEnter(c);  // a new ram
    EXPECT_EQ(hits.size(), 2u);
    // Two rams of 30 have landed by now: 100 - 30 - 30 = 40.
    EXPECT_NEAR(victim.GetHealth()->Current(), 40, 1e-3f);
}

// PushShare gives the part of a velocity change, from 0 to 1, that may be applied under a bound on
// ground speed. It limits the resulting speed and not the push, and it does not slow a car that is
// already faster.
TEST(CarImpact, APushNeverLeavesACarFasterThanTheBoundAndAFastCarGainsNone) {
    struct Case {
        const char* what;
        Vec3 velocity, change;
        float speedAfter;  // across the ground
    } cases[] = {
        {"a soft push lands whole", {10, 0, 0}, {5, 0, 0}, 15},
        {"a hard push stops at the bound", {0, 0, 0}, {90, 0, 0}, 25},
        {"a push across the motion stops at the bound", {0, 0, 20}, {40, 0, 0}, 25},
        {"a push against the motion lands whole", {0, 0, 20}, {0, 0, -40}, 20},
        {"a car already faster gains nothing", {0, 0, 30}, {0, 0, 10}, 30},
        {"the height is not counted", {10, -50, 0}, {5, 0, 0}, 15},
    };
    for (const auto& c : cases) {
        // For the push across the motion, 20 ahead and 15 aside make 25, so 15 of the 40 are
        // allowed and the share is 0.375. The hard push from rest gets 25 / 90, about 0.28. The
        // push against the motion ends at 20 the other way and keeps its full share.
        const float share = Car::PushShare(c.velocity, c.change, 25);
        const Vec3 after = c.velocity + share * c.change;
        EXPECT_NEAR(glm::length(Engine::Vec2{after.x, after.z}), c.speedAfter, 1e-3f) << c.what;
        EXPECT_GE(share, 0) << c.what;
        EXPECT_LE(share, 1) << c.what;
    }
}

// The same deadly crash is run before, during and after a match, so the match state is the one
// thing that differs.
TEST(CarImpact, RamsHurtAndCountOnlyWhileAMatchRuns) {
    enum Phase { BEFORE, DURING, AFTER };
    for (Phase phase : {BEFORE, DURING, AFTER}) {
        CarWorld world(false);
        // With 2 health a head-on at 30, which costs 3, would kill either car, so one stray hit
        // outside the match could not go unnoticed.
        Car& player = world.MakeCar({.name = "Player", .position = {0, 0, -6}, .yaw = 0, .health = 2, .player = true});
        Car& bot = world.MakeCar({.name = "Bot", .position = {0, 0, 6}, .yaw = 180, .health = 2});
        // The protection runs out before the phase is set up; otherwise it could be the reason why
        // no harm is done outside a match.
        world.Run(3.2f);  // past the spawn protection
        if (phase != BEFORE) world.game->StartGame();
        // The last phase passes through a started match first, which tells a stopped game from one
        // that was not started.
        if (phase == AFTER) world.game->StopGame();
        int hits = 0;
        auto sub = world.carEvents->Hit.Subscribe([&](const Game::CarHit&) { ++hits; });
        player.PhysicsBody()->SetVelocity({0, 0, 15});
        bot.PhysicsBody()->SetVelocity({0, 0, -15});
        world.Run(0.5f);
        const bool running = phase == DURING;
        EXPECT_EQ(hits > 0, running) << phase;
        EXPECT_EQ(world.kills->KillsAmount, running ? 1 : 0) << phase << ": a head-on at 30 costs 3 of 2";
        // Health is read only where nobody was hurt: in the running match the cars are crushed,
        // and a crushed car is gone after the next tick.
        if (!running) {
            EXPECT_FLOAT_EQ(player.GetHealth()->Current(), 2) << phase;
            EXPECT_FLOAT_EQ(bot.GetHealth()->Current(), 2) << phase;
        }
    }
}

// Each car has too little health for this crash. The one whose contact is handled first dies
// first, and must still be named as the damager of the other.
TEST(CarImpact, ACarCrushedByTheSameCrashStillHitsTheOtherCar) {
    CarWorld world(false);
    Car& a = world.MakeCar({.name = "A", .position = {0, 0, -6}, .yaw = 0, .mass = 100, .health = 2});
    Car& b = world.MakeCar({.name = "B", .position = {0, 0, 6}, .yaw = 180, .mass = 300, .health = 2});
    world.game->StartGame();
    world.Run(3.2f);  // past the spawn protection
    std::vector<const Car*> damagersOfA, damagersOfB;
    auto sub = world.carEvents->Hit.Subscribe([&](const Game::CarHit& h) {
        // Hits are raised for blocked damage too, so those that took no health are left out.
        if (h.healthReduce > 0) (&h.car == &a ? damagersOfA : damagersOfB).push_back(h.damager);
    });
    a.PhysicsBody()->SetVelocity({0, 0, 15});
    b.PhysicsBody()->SetVelocity({0, 0, -15});
    world.Run(0.5f);
    // Both die in one crash, whichever contact runs first: each was hit by the other.
    ASSERT_FALSE(damagersOfA.empty());
    ASSERT_FALSE(damagersOfB.empty());
    // The cars may be destroyed by now; their addresses are compared but not read through.
    for (const Car* d : damagersOfA) EXPECT_EQ(d, &b);
    for (const Car* d : damagersOfB) EXPECT_EQ(d, &a);
}

TEST(CarDamage, SpawnProtectionFromTheCarsOwnStartBlocksButRecordsTheAttacker) {
    // Joining at 5 s shows that the three seconds run from the car's own start: counted by game
    // time, the protection would be over before it joined.
    for (float spawnAt : {0.0f, 5.0f}) {  // s of game time when the victim joins
        CarWorld world(false);
        world.Run(spawnAt);
        Car& victim = world.MakeCar({.name = "V"});
        Car& attacker = world.MakeCar({.name = "A", .position = {10, 0, 0}});
        world.Run(1.0f);
        int damaged = 0;
        auto sub = victim.Damaged.Subscribe([&](float) { ++damaged; });
        victim.Damage(30, &attacker);
        // A blocked hit takes no health but still names the attacker, so a later death can be put
        // down to that car.
        EXPECT_EQ(victim.LastDamageCar(), &attacker) << spawnAt;
        EXPECT_EQ(victim.PrevDamageCar(), nullptr) << spawnAt;
        // 1.0 + 1.9 = 2.9 s after the start, just inside the protection; the next wait brings it
        // to 3.5 s, past it.
        world.Run(1.9f);  // still inside the three seconds
        victim.Damage(30, &attacker);
        EXPECT_FLOAT_EQ(victim.GetHealth()->Current(), 100) << spawnAt;
        EXPECT_EQ(damaged, 0) << spawnAt;
        world.Run(0.6f);
        victim.Damage(30, &attacker);
        EXPECT_FLOAT_EQ(victim.GetHealth()->Current(), 70) << spawnAt;
        EXPECT_TRUE(victim.Feedback()->IsBlinking()) << spawnAt;
        // The two blocked hits raised no event, so the count of one belongs to the hit that
        // landed.
        EXPECT_EQ(damaged, 1) << spawnAt;
    }
}

TEST(CarDamage, LastDamagerTimesOutAfterTwoSecondsAndMostDamageTiesGoToTheFirst) {
    CarWorld world(false);
    Car& victim = world.MakeCar({.name = "V"});
    Car& a = world.MakeCar({.name = "A", .position = {10, 0, 0}});
    Car& b = world.MakeCar({.name = "B", .position = {-10, 0, 0}});
    world.Run(3.2f);
    victim.Damage(10, &a);
    victim.Damage(10, &b);
    // Both attackers stand at 10, and the tie goes to the one who struck first.
    EXPECT_EQ(victim.MostDamageCar(), &a);
    EXPECT_EQ(victim.PrevDamageCar(), &a);
    // 1.9 s after the last hit the attacker is still known; the next wait makes it 2.1 s, past the
    // two-second limit.
    world.Run(1.9f);
    EXPECT_EQ(victim.LastDamageCar(), &b);
    world.Run(0.2f);
    EXPECT_EQ(victim.LastDamageCar(), nullptr);
    // The timeout clears the last attacker without moving the earlier one, which stays A.
    EXPECT_EQ(victim.PrevDamageCar(), &a);
    victim.Damage(0, &b);  // an empty hit records the attacker only
    EXPECT_EQ(victim.LastDamageCar(), &b);
    // The empty hit renewed the attacker but added nothing to the total, which stays at the 10
    // from before.
    EXPECT_FLOAT_EQ(victim.Damages().TotalOf(&b), 10);
}

// A car can be crushed by several rules in one frame; the first one has to win, and the events
// must be raised once.
TEST(CarDeath, HealthAtZeroCrushesOnceWithTheDamagerRecorded) {
    CarWorld world(false);
    Car& victim = world.MakeCar({.name = "V", .health = 20});
    Car& a = world.MakeCar({.name = "A", .position = {10, 0, 0}});
    world.Run(3.2f);
    int died = 0;
    std::vector<Car*> destroyed;
    auto s1 = victim.Died.Subscribe([&] { ++died; });
    auto s2 = world.carEvents->Destroyed.Subscribe([&](Car& c) {
        destroyed.push_back(&c);
        // Checked inside the handler, so the attacker must be recorded before the destruction is
        // announced and not after it.
        EXPECT_EQ(c.LastDamageCar(), &a);
    });
    victim.Damage(25, &a);
    victim.Crush();  // a second rule in the same frame
    EXPECT_EQ(died, 1);
    EXPECT_EQ(destroyed, std::vector<Car*>{&victim});
    // The second crush must not overwrite the cause left by the first.
    EXPECT_EQ(victim.LastCrushCause(), Game::CrushCause::Health);
    // The car lives on until the next tick, which is why it could still be read above. The Ref
    // notices its end, whereas the plain reference would dangle.
    Engine::Ref<Car> ref(&victim);
    world.scene.Tick(1.0f / 60);
    EXPECT_FALSE(ref);
}

// Damage reports its outcome twice, as a return value and as a Hit event, and the two must agree.
// Neither may depend on the feedback component, so everything is run with and without it.
TEST(CarDamage, ReturnsWhatItDidAndRaisesTheHitOnceWithOrWithoutFeedback) {
    for (bool feedback : {true, false}) {
        CarWorld world(false, [feedback](CarWorld& w) {
            // Bound in the world's setup callback, so that the settings are in place before any
            // car is made.
            w.scene.GetContainer().BindShared(std::make_shared<Game::CarFeedbackSettings>(Game::CarFeedbackSettings{feedback}));
        });
        Car& victim = world.MakeCar({.name = "V", .health = 20});
        Car& a = world.MakeCar({.name = "A", .position = {10, 0, 0}});
        world.Run(1.0f);
        std::vector<Game::CarHit> hits;
        auto sub = world.carEvents->Hit.Subscribe([&](const Game::CarHit& h) {
            if (&h.car == &victim) hits.push_back(h);
        });
        struct Step {
            // Waits add up: the first hit comes at 1.0 s, inside the protection, and the second at
            // 3.2 s, after it. The killing hit finds 15 health left but reports the full 25 it was
            // given.
            float wait, damage;
            Game::DamageResult expected;
        };
        const Step steps[] = {
            {0.0f, 30, {0, true, false}},    // spawn protection holds it off
            {2.2f, 5, {5, false, false}},
            {0.0f, 25, {25, false, true}},   // the last of its health
        };
        for (const Step& step : steps) {
            world.Run(step.wait);
            size_t before = hits.size();
            Game::DamageResult r = victim.Damage(step.damage, &a);
            EXPECT_FLOAT_EQ(r.healthReduce, step.expected.healthReduce) << feedback << " " << step.damage;
            EXPECT_EQ(r.blocked, step.expected.blocked) << feedback << " " << step.damage;
            EXPECT_EQ(r.killed, step.expected.killed) << feedback << " " << step.damage;
            // A blocked hit raises its event as well, so the count grows by one at every step.
            ASSERT_EQ(hits.size(), before + 1) << feedback << " " << step.damage;
            EXPECT_EQ(hits.back().killed, r.killed) << feedback;
            EXPECT_EQ(hits.back().blocked, r.blocked) << feedback;
        }
        // No tick has passed since the killing hit, so the dead car can still be read here.
        EXPECT_TRUE(victim.IsDead()) << feedback;
        EXPECT_EQ(victim.Feedback() != nullptr, feedback);
        EXPECT_EQ(a.Feedback() != nullptr, feedback);
    }
}

TEST(CarDamage, HitsOnThePlayersCarVibrateAtMostOnceATenthOfASecond) {
    Game::VibrationManager* vibration = nullptr;
    CarWorld world(false, [&](CarWorld& w) {
        // The pointer is filled in by the setup callback, and the test subscribes through it once
        // the world is built.
        vibration = &w.scene.CreateEntity("Vibration").AddComponent<Game::VibrationManager>();
        w.scene.GetContainer().Bind(*vibration);
    });
    Car& player = world.MakeCar({.name = "Player", .player = true});
    Car& bot = world.MakeCar({.name = "Bot", .position = {20, 0, 0}});
    world.game->StartGame();
    world.Run(3.2f);  // past the spawn protection
    std::vector<float> at;
    auto sub = vibration->Vibrated.Subscribe([&](const std::string&) { at.push_back(world.scene.GetTime().Now()); });
    const float t0 = world.scene.GetTime().Now();
    for (int i = 0; i < 12; ++i) {  // a hit every 0.05 s for 0.6 s, on both cars
        player.Damage(1, &bot);
        bot.Damage(1, &player);
        world.Run(0.05f);
    }
    // Hits come at 0, 0.05, 0.10 and so on up to 0.55 s. With a gap of 0.1 s those at 0, 0.1, 0.2,
    // 0.3, 0.4 and 0.5 s get through, which makes six.
    ASSERT_EQ(at.size(), 6u) << "one every other hit";
    // The small allowance covers rounding in the summed frame times.
    for (size_t i = 1; i < at.size(); ++i) EXPECT_GE(at[i] - at[i - 1], 0.1f - 1e-3f) << i;
    EXPECT_NEAR(at[0], t0, 1e-4f) << "the first hit at once";
}

// Low height alone does not kill: the car that has ground beneath it survives, while the one
// dropping past that height is crushed.
TEST(CarDeath, FallingBelowTheDeadlyHeightOffTheGroundCrushes) {
    CarWorld world(false);
    auto& ground = world.scene.CreateEntity("Ground");
    // The box is 1 high, so its top is at y = -1.5, just under the car placed at -1.2. It reaches
    // from x = 45 to 55 and leaves nothing beneath the car falling at x = 0.
    ground.GetTransform().SetPosition({50, -2, 0});
    ground.AddComponent<Engine::BoxCollider>().SetSize({10, 1, 10});
    Car& standing = world.MakeCar({.name = "Low", .position = {50, -1.2f, 0}, .gravity = false});
    Car& falling = world.MakeCar({.name = "Fall", .position = {0, 3, 0}, .gravity = true});
    // The falling car is destroyed during the run, so both are watched through Refs, which can be
    // tested afterwards.
    Engine::Ref<Car> s(&standing), f(&falling);
    std::vector<Game::CrushCause> causes;
    // The cause is taken while the event is raised, because the car can't be asked once the run is
    // over.
    auto sub = world.carEvents->Destroyed.Subscribe([&](Car& c) { causes.push_back(c.LastCrushCause()); });
    world.Run(1.5f);
    EXPECT_TRUE(s);
    EXPECT_FALSE(f);
    EXPECT_EQ(causes, std::vector<Game::CrushCause>{Game::CrushCause::Fall});
}

}  // namespace
