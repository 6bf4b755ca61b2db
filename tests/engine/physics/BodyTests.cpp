// Rigid bodies: falling and resting, forces in their four modes, impulses at a
// point, frozen axes, kinematic bodies and teleports.
#include "PhysicsTestScene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace PhysicsTest {
namespace {

struct GroundCase {
    const char* name;
    bool plane;
};

class FallOntoGround : public ::testing::TestWithParam<GroundCase> {};

TEST_P(FallOntoGround, ComesToRestOnTopOfIt) {
    World w;
    // Both grounds have their surface at y = 0: the box is 1 high and centred at -0.5. Its mass of
    // 0 makes it static.
    if (GetParam().plane) w.PlaneGround();
    else w.Box("Ground", {0, -0.5f, 0}, {50, 1, 50}, 0);
    // The crate's underside starts at 3.5 and its centre comes to rest at 0.5. Falling that far
    // gives √(2 · 9.81 · 3.5) ≈ 8.3 m/s.
    Entity& box = w.Box("Crate", {0, 4, 0}, {1, 1, 1}, 2.0f);
    Recorder& rec = w.Record(box);

    // The fall itself takes about 0.85 s; the rest is time to settle, in which a flickering
    // contact would add more enters.
    w.Steps(150);  // 3 s

    EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(glm::length(Body(box).Velocity()), 0.0f, 0.05f);
    ASSERT_EQ(rec.enters.size(), 1u) << "one landing, no bouncing contact flicker";
    EXPECT_EQ(&rec.enters[0].GetEntity(), w.scene.Find("Ground"));
    EXPECT_EQ(rec.enters[0].rigidbody, nullptr) << "the ground is static";
    // Falling 3.5 m: about 8.3 m/s when it met the ground, though Bullet has already stopped it.
    EXPECT_NEAR(glm::length(rec.enters[0].relativeVelocity), 8.3f, 0.4f);
}

// The names become part of the test names, where GoogleTest does not accept spaces.
INSTANTIATE_TEST_SUITE_P(Grounds, FallOntoGround,
                         ::testing::Values(GroundCase{"Plane", true}, GroundCase{"StaticBox", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The parameter is the car's mass.
class PushedCar : public ::testing::TestWithParam<float> {};

// Pushes every physics step, as a car's motor does.
struct Pusher : Component {
    WY_COMPONENT(Pusher)
public:
    Vec3 force{0, 0, 0};
    ForceMode mode = ForceMode::Force;
    // A push counts for one step only, so it has to be given again in each: 50 calls at 10 m/s²
    // add up to 10 m/s.
    void FixedUpdate() override { GetComponent<RigidBody>()->AddForce(force, mode); }
};

TEST_P(PushedCar, AccelerationModeReachesTheSameSpeedWhateverItsMass) {
    World w;
    Entity& car = w.Box("Car", {0, 0, 0}, {2, 1, 4}, GetParam());
    // There is no ground in this world, so with gravity the car would fall.
    Body(car).SetUseGravity(false);
    auto& push = car.AddComponent<Pusher>();
    push.force = {0, 0, 10};
    push.mode = ForceMode::Acceleration;

    w.Steps(50);  // 1 s at 10 m/s²

    EXPECT_NEAR(Body(car).Velocity().z, 10.0f, 0.05f);
    // The exact distance is ½ · 10 · 1² = 5 m. Adding up 50 separate steps lands slightly beside
    // it, hence the wider tolerance.
    EXPECT_NEAR(car.GetTransform().Position().z, 5.0f, 0.25f);
}

TEST_P(PushedCar, ForceModeDividesByTheMass) {
    World w;
    Entity& car = w.Box("Car", {0, 0, 0}, {2, 1, 4}, GetParam());
    Body(car).SetUseGravity(false);
    auto& push = car.AddComponent<Pusher>();
    push.force = {0, 0, 100};
    w.Steps(50);
    // The push lasts 1 s, so the speed is 100 / mass: 200 at mass 0.5 but only 0.067 at 1500. The
    // tolerance is therefore 1% of the expected speed and not a fixed amount.
    EXPECT_NEAR(Body(car).Velocity().z, 100.0f / GetParam(), 0.01f * 100.0f / GetParam());
}

INSTANTIATE_TEST_SUITE_P(Masses, PushedCar, ::testing::Values(0.5f, 1.0f, 1500.0f));

TEST(RigidBody, InstantModesChangeTheVelocityAtOnce) {
    World w;
    Entity& e = w.Box("Box", {0, 0, 0}, {1, 1, 1}, 4.0f);
    RigidBody& rb = Body(e);
    rb.SetUseGravity(false);
    w.Steps(1);
    // No step runs between a push and its check, so the velocity must already show it. The impulse
    // is divided by the mass, 8 / 4 = 2; the velocity change below ignores the mass.
    rb.AddForce({8, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(rb.Velocity().x, 2.0f, 1e-5f);
    rb.AddForce({0, 3, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(rb.Velocity().y, 3.0f, 1e-5f);
}

TEST(RigidBody, ImpulseAtAPointChangesLinearAndAngularVelocity) {
    World w;
    Entity& e = w.Box("Box", {0, 0, 0}, {1, 1, 1}, 2.0f);
    RigidBody& rb = Body(e);
    rb.SetUseGravity(false);
    w.Steps(1);

    // J = (0, 0, 4) at r = (0.5, 0, 0) gives 4 / 2 = 2 along z and r × J = (0, -2, 0), which
    // divided by 1/3 is -6 about y.
    rb.AddForceAtPosition({0, 0, 4}, {0.5f, 0, 0}, ForceMode::Impulse);

    // Δv = J / m; Δω = I⁻¹ (r × J) with I = m (1² + 1²) / 12 = 1/3 about each axis.
    EXPECT_NEAR(rb.Velocity().z, 2.0f, 1e-4f);
    EXPECT_NEAR(rb.AngularVelocity().y, -6.0f, 1e-3f);
    EXPECT_NEAR(rb.AngularVelocity().x, 0.0f, 1e-4f);
    EXPECT_NEAR(rb.AngularVelocity().z, 0.0f, 1e-4f);

    // Ten steps at 6 rad/s turn the box by about 69°, well past the 30° asked for.
    w.Steps(10);
    EXPECT_GT(Math::Angle(Quat(1, 0, 0, 0), e.GetTransform().Rotation()), 30.0f) << "the pose is written back";
}

TEST(RigidBody, FrozenRotationKeepsTheBodyUpright) {
    World w;
    Entity& e = w.Box("Box", {0, 0, 0}, {1, 1, 1}, 2.0f);
    RigidBody& rb = Body(e);
    rb.SetUseGravity(false);
    rb.SetConstraints(Constraints::FREEZE_ROTATION_X | Constraints::FREEZE_ROTATION_Z);
    w.Steps(1);
    // r × J = (2, -2, 2) here, so without the constraints the box would turn about all three axes.
    rb.AddForceAtPosition({0, 4, 4}, {0.5f, 0.5f, 0}, ForceMode::Impulse);
    EXPECT_FLOAT_EQ(rb.AngularVelocity().x, 0.0f);
    EXPECT_FLOAT_EQ(rb.AngularVelocity().z, 0.0f);
    EXPECT_NE(rb.AngularVelocity().y, 0.0f) << "yaw stays free";
}

TEST(RigidBody, DragSlowsByOneOverOnePlusDragDtEachStep) {
    // At drag 2 a body launched at 10 units/s keeps 1/1.04 of its speed each 0.02 s step:
    // 6.76 units/s after 0.2 s and 1.41 after a second, never stopping dead or turning back.
    World w;
    Entity& e = w.Box("Box", {0, 0, 0}, {1, 1, 1}, 1.0f);
    RigidBody& rb = Body(e);
    rb.SetUseGravity(false);
    rb.SetDrag(2.0f);
    rb.SetVelocity({10, 0, 0});
    w.Steps(10);
    // The tolerance is tight enough to tell this rule from its neighbours: exponential decay would
    // give 6.70, and taking off 4% a step 6.65.
    EXPECT_NEAR(rb.Velocity().x, 6.76f, 0.02f);
    w.Steps(40);
    EXPECT_NEAR(rb.Velocity().x, 1.41f, 0.02f);
}

TEST(RigidBody, KinematicBodyFollowsItsEntityAndPushesDynamicOnes) {
    World w;
    // Mass 0 with the last argument true makes the box kinematic: its entity moves it, not the
    // simulation.
    Entity& pusher = w.Box("Pusher", {-3, 0, 0}, {1, 1, 1}, 0, true);
    Entity& crate = w.Box("Crate", {0, 0, 0}, {1, 1, 1}, 1.0f);
    Body(crate).SetUseGravity(false);
    // 60 moves of 0.05 take the pusher from -3 to 0. It touches the crate at -1, after 40 of them,
    // and shoves it ahead for the rest.
    for (int i = 0; i < 60; ++i) {
        pusher.GetTransform().Translate({0.05f, 0, 0});
        w.Steps(1);
    }
    EXPECT_NEAR(pusher.GetTransform().Position().x, 0.0f, 1e-4f) << "the physics never moves a kinematic body";
    // Nobody set this velocity: it comes from the entity's movement over a step, 0.05 / 0.02 =
    // 2.5.
    EXPECT_NEAR(Body(pusher).Velocity().x, 2.5f, 0.01f) << "0.05 m a step";
    EXPECT_GT(crate.GetTransform().Position().x, 0.4f) << "it was pushed";
}

TEST(RigidBody, MovingTheEntityByHandTeleportsTheBody) {
    World w;
    Entity& e = w.Box("Box", {0, 0, 0}, {1, 1, 1}, 1.0f);
    Body(e).SetUseGravity(false);
    w.Steps(2);
    e.GetTransform().SetPosition({5, 6, 7});
    // After the step both poses are compared, since the simulation could otherwise write the
    // body's old place back over the new one.
    w.Steps(1);
    EXPECT_NEAR(glm::length(e.GetTransform().Position() - Vec3(5, 6, 7)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(Body(e).Position() - Vec3(5, 6, 7)), 0.0f, 1e-4f);
}

TEST(RigidBody, RefusesVectorsThatAreNotFinite) {
    World w;
    LogCapture log;
    Entity& e = w.Box("Box", {0, 0, 0}, {1, 1, 1}, 1.0f);
    RigidBody& rb = Body(e);
    rb.SetUseGravity(false);
    const float nan = std::nanf("");
    rb.AddForce({nan, 0, 0}, ForceMode::Impulse);
    rb.SetVelocity({0, INFINITY, 0});
    rb.AddForceAtPosition({1, 0, 0}, {nan, 0, 0});
    // The steps give a bad value that had slipped in the chance to spread to the pose. NaN equals
    // nothing, so the exact comparisons below would catch it.
    w.Steps(2);
    EXPECT_EQ(rb.Velocity(), Vec3(0, 0, 0));
    EXPECT_EQ(e.GetTransform().Position(), Vec3(0, 0, 0));
    // One warning for each of the three refused calls. The ray below is cast after the count and
    // so has no part in it.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    EXPECT_FALSE(w.physics.Raycast({nan, 0, 0}, {1, 0, 0}));
}

TEST(RigidBody, ABodyUnderAnotherBodysEntityKeepsItsOwnPose) {
    World w;
    w.PlaneGround();
    Entity& truck = w.Box("Truck", {0, 0.5f, 0}, {2, 1, 4}, 1000.0f);
    Entity& crate = w.Box("Crate", {0, 0, 0}, {1, 1, 1}, 1.0f);
    crate.SetParent(&truck);
    // Set after the parent, as it is relative to the truck: 0.5 + 1 puts the crate's centre at
    // 1.5, resting exactly on the truck's top at 1.
    crate.GetTransform().SetLocalPosition({0, 1.0f, 0});
    Body(truck).SetVelocity({0, 0, 3});
    w.Steps(30);
    EXPECT_NEAR(truck.GetTransform().Position().y, 0.5f, 0.02f) << "a sliding box does not sink into plane ground";
    // The crate rides on the truck by friction; its pose is the simulated one, not the truck's plus an old offset.
    EXPECT_NEAR(crate.GetTransform().Position().z, Body(crate).Position().z, 1e-4f);
    EXPECT_NEAR(crate.GetTransform().Position().y, 1.5f, 0.03f);
}

TEST(RigidBody, ASleeperWakesWhenTheGroundUnderItMoves) {
    World w;
    Entity& platform = w.Box("Platform", {0, -0.5f, 0}, {4, 1, 4}, 0);
    Entity& crate = w.Box("Crate", {0, 0.5f, 0}, {1, 1, 1}, 1.0f);
    // Four seconds without disturbance, long enough for the crate to fall asleep; the test means
    // nothing unless it does.
    w.Steps(200);
    ASSERT_TRUE(Body(crate).IsSleeping());
    // Only the platform is touched. In the 0.6 s that follow, a crate that woke drops by about 1.8
    // m, while one left asleep would hang in the air at 0.5.
    platform.GetTransform().SetPosition({20, -0.5f, 0});
    w.Steps(30);
    EXPECT_LT(crate.GetTransform().Position().y, -0.5f) << "it fell";
}

TEST(RigidBody, AContinuousBodyCannotPassThroughAThinWall) {
    for (bool continuous : {false, true}) {
        SCOPED_TRACE(continuous ? "continuous" : "discrete");
        World w;
        // The wall reaches from 9.95 to 10.05. In steps of 3 m the rocket stands at 9 and then at
        // 12, so it never overlaps the wall at the end of a step.
        w.Box("Wall", {0, 0, 10}, {4, 4, 0.1f}, 0);
        Entity& rocket = w.Sphere("Rocket", {0, 0, 0}, 0.1f, 1.0f);
        Body(rocket).SetUseGravity(false);
        Body(rocket).SetContinuous(continuous);
        Body(rocket).SetVelocity({0, 0, 150});  // 3 m a step
        w.Steps(10);
        if (continuous) EXPECT_LT(rocket.GetTransform().Position().z, 10.0f);
        else EXPECT_GT(rocket.GetTransform().Position().z, 10.0f) << "the case continuous sweeps are for";
    }
}

TEST(RigidBody, SettingsChangedOnTheFlyKeepTheBodyGoing) {
    World w;
    w.PlaneGround();
    Entity& e = w.Box("Car", {0, 0.5f, 0}, {2, 1, 4}, 1000.0f);
    Recorder& rec = w.Record(e);
    w.Steps(20);
    ASSERT_EQ(rec.enters.size(), 1u);
    RigidBody& rb = Body(e);
    rb.SetMass(1500);    // the roster does this to a live car
    rb.SetUseGravity(false);
    // Lifts the car off the ground, about 0.4 m in ten steps, which is the one exit counted at the
    // end. Gravity would have used up nearly all of this speed by then.
    rb.SetVelocity({0, 2, 0});
    w.Steps(10);
    EXPECT_NEAR(rb.Velocity().y, 2.0f, 1e-3f) << "no gravity any more";
    rb.SetUseGravity(true);
    // The car is in the air with gravity on again, so only being kinematic keeps it from falling.
    rb.SetKinematic(true);
    const Vec3 held = e.GetTransform().Position();
    w.Steps(10);
    EXPECT_EQ(e.GetTransform().Position(), held) << "kinematic: stays where its entity is";
    rb.SetKinematic(false);
    w.Steps(100);
    EXPECT_NEAR(e.GetTransform().Position().y, 0.5f, 0.02f) << "falls back onto the ground";
    EXPECT_EQ(rec.exits.size(), 1u);
    // The first landing and the one after the lift. Changing the mass, gravity or kinematic state
    // must not add contacts of its own.
    EXPECT_EQ(rec.enters.size(), 2u);
}

TEST(RigidBody, RefusesAMassNotAboveZero) {
    World w;
    LogCapture log;
    Entity& e = w.Box("Box", {0, 0, 0}, {1, 1, 1}, 3.0f);
    // Bullet takes a mass of 0 to mean a static body, so letting it through would freeze the box;
    // the old mass stays instead.
    Body(e).SetMass(0.0f);
    EXPECT_FLOAT_EQ(Body(e).Mass(), 3.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[RigidBody] mass must be above zero"));
}

TEST(RigidBody, WithoutAWorldItSaysSoAndKeepsItsState) {
    // A bare scene without the `World` helper, so no physics is bound to it. The velocity change
    // is still added to the state the component keeps itself.
    Scene scene;
    LogCapture log;
    Entity& e = scene.CreateEntity("Lonely");
    RigidBody& rb = e.AddComponent<RigidBody>();
    rb.AddForce({0, 0, 2}, ForceMode::VelocityChange);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no PhysicsWorld is bound"));
    EXPECT_FLOAT_EQ(rb.Velocity().z, 2.0f);
}

}  // namespace
}  // namespace PhysicsTest
