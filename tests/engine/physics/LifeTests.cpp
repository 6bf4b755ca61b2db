// The world's bookkeeping: destruction, re-enabling, joints, determinism.
#include "PhysicsTestScene.h"

#include "engine/physics/BallJoint.h"
#include "engine/random/Random.h"

#include <gtest/gtest.h>

namespace PhysicsTest {
namespace {

TEST(Life, DestroyingAnEntityRemovesItsBodyAndCollidersAtTheEndOfTheFrame) {
    World w;
    w.PlaneGround();
    // The car's top is at y = 1 and the crate's underside at 1.5. Five steps are 0.1 s, too short
    // for the crate to land, so it is still falling when the car goes.
    Entity& car = w.Box("Car", {0, 0.5f, 0}, {2, 1, 4}, 1.0f);
    w.scene.CreateEntity("Bumper", &car).AddComponent<SphereCollider>();
    Entity& crate = w.Box("Crate", {0, 2.0f, 0}, {1, 1, 1}, 1.0f);
    w.Steps(5);
    EXPECT_EQ(w.physics.BodyCount(), 2);
    // Ground, car, bumper and crate. The bumper is a child of the car and adds a collider to its
    // body, not a body of its own.
    EXPECT_EQ(w.physics.ColliderCount(), 4);

    w.scene.Destroy(car);
    EXPECT_EQ(w.physics.BodyCount(), 2) << "not before the end of the frame";
    w.Steps(1);
    EXPECT_EQ(w.physics.BodyCount(), 1);
    // The bumper went with its parent, which leaves the ground and the crate.
    EXPECT_EQ(w.physics.ColliderCount(), 2);
    w.Steps(60);
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.02f) << "falls onto the ground where the car was";
}

TEST(Life, DeactivatedBodyStopsAndGoesOnWhenActiveAgain) {
    World w;
    Entity& e = w.Box("Box", {0, 0, 0}, {1, 1, 1}, 1.0f);
    Body(e).SetUseGravity(false);
    Body(e).SetVelocity({1, 0, 0});
    w.Steps(10);
    e.SetActive(false);
    // Deactivation takes the body out at once, without a step, where Destroy waits for the end of
    // the frame.
    EXPECT_EQ(w.physics.BodyCount(), 0);
    EXPECT_FALSE(w.physics.Raycast({-5, 0, 0}, {1, 0, 0}));
    const float x = e.GetTransform().Position().x;
    w.Steps(10);
    EXPECT_FLOAT_EQ(e.GetTransform().Position().x, x);
    e.SetActive(true);
    w.Steps(10);
    // The velocity survives the pause: 10 steps of 0.02 s at 1 m/s are 0.2 m, counted from where
    // the box stopped.
    EXPECT_NEAR(e.GetTransform().Position().x, x + 0.2f, 1e-3f);
    EXPECT_TRUE(w.physics.Raycast({-5, 0, 0}, {1, 0, 0}));
}

TEST(Life, AWorldThatGoesFirstLeavesTheSceneItSimulates) {
    // The scene is declared first and so outlives the world, the reverse of the order that World
    // keeps.
    Scene scene;
    auto physics = std::make_unique<PhysicsWorld>();
    scene.AddSystem(*physics);
    scene.GetContainer().Bind<PhysicsWorld>(*physics);
    Entity& e = scene.CreateEntity("Box");
    e.AddComponent<BoxCollider>();
    e.AddComponent<RigidBody>();
    scene.Tick(Time::FIXED_DELTA);
    Entity& other = scene.CreateEntity("Other");
    other.AddComponent<SphereCollider>();
    scene.Destroy(e);
    scene.Tick(Time::FIXED_DELTA);
    scene.DestroyImmediate(other);  // nothing simulated any more, the scene goes on
    // The world's end has to withdraw both its place among the systems and its binding. Otherwise
    // the Tick below would call a dead object, and the late collider would resolve one instead of
    // logging the error.
    physics.reset();  // without RemoveSystem
    LogCapture log;
    scene.CreateEntity("Late").AddComponent<BoxCollider>();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no PhysicsWorld is bound"));
    scene.Tick(Time::FIXED_DELTA);
    scene.Shutdown();
    EXPECT_EQ(scene.EntityCount(), 0u);
}

TEST(Life, TheWorldMayGoBeforeTheScene) {
    Scene scene;
    {
        PhysicsWorld physics;
        scene.AddSystem(physics);
        scene.GetContainer().Bind<PhysicsWorld>(physics);
        // This collider is still alive when the block ends, unlike those of the test above, which
        // are destroyed before their world.
        scene.CreateEntity("Box").AddComponent<BoxCollider>();
        scene.Tick(Time::FIXED_DELTA);
        scene.RemoveSystem(physics);
    }
    EXPECT_EQ(scene.GetContainer().Resolve<PhysicsWorld>(), nullptr);
    scene.Shutdown();  // the collider's OnDisable must not reach the dead world
}

// Tries to step the world again from inside a contact callback.
struct Restepper : Component {
    WY_COMPONENT(Restepper)
public:
    PhysicsWorld* world = nullptr;
    // It runs inside the Step that the scene's Tick started, so this call is a nested one. The
    // world pointer is not checked and must be set before the first contact.
    void OnCollisionEnter(const Collision&) override { world->Step(Time::FIXED_DELTA); }
};

TEST(Life, SteppingFromACallbackIsRefused) {
    World w;
    LogCapture log;
    w.PlaneGround();
    // The box starts 0.1 m above the ground. At normal gravity it lands after about 0.14 s, or 7
    // steps, well within the 20 that follow.
    w.Box("Box", {0, 0.6f, 0}, {1, 1, 1}, 1.0f).AddComponent<Restepper>().world = &w.physics;
    w.Steps(20);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[PhysicsWorld] Step called from a contact or trigger callback"));
}

TEST(Joints, ABallJointDragsTheTrailerAndLetsGo) {
    World w;
    Entity& car = w.Box("Car", {0, 0, 0}, {2, 1, 4}, 1000.0f);
    Entity& trailer = w.Box("Trailer", {0, 0, -4}, {2, 1, 3}, 200.0f);
    Body(car).SetUseGravity(false);
    Body(trailer).SetUseGravity(false);
    auto& joint = trailer.AddComponent<BallJoint>();
    // In the trailer's own space: -4 + 2 = -2, which is the rear face of the 4 m long car.
    joint.SetAnchor({0, 0, 2});  // the hitch, behind the car
    joint.Connect(Body(car));
    EXPECT_TRUE(joint.IsConnected());

    Body(car).SetVelocity({0, 0, 5});
    w.Steps(50);
    EXPECT_NEAR(trailer.GetTransform().Position().z - car.GetTransform().Position().z, -4.0f, 0.05f);
    // The 1000 kg car at 5 m/s shares its momentum with 200 kg: 5000 / 1200 = 4.17 m/s. After 1 s
    // the trailer has gone from -4 to about 0.17.
    EXPECT_GT(trailer.GetTransform().Position().z, -0.5f) << "pulled along";

    joint.Disconnect();
    EXPECT_FALSE(joint.IsConnected());
    // Both velocities are set again because the joint had evened them out. With the trailer at
    // rest the gap grows from 4 m to about 9 m in 1 s, well past the 6 m asked for.
    Body(car).SetVelocity({0, 0, 5});
    Body(trailer).SetVelocity({0, 0, 0});
    w.Steps(50);
    EXPECT_LT(trailer.GetTransform().Position().z - car.GetTransform().Position().z, -6.0f) << "left behind";

    // Put behind the car by hand and hitched in the same frame: the hitch is where it was put.
    Body(car).SetVelocity({0, 0, 0});
    Body(trailer).SetVelocity({0, 0, 0});
    const Vec3 at = car.GetTransform().Position() + Vec3{0, 0, -4};
    trailer.GetTransform().SetPosition(at);
    // No step has run since the trailer was moved by about 5 m, so Connect must go by the
    // transform. A hitch taken from the last simulated position would drag the trailer away from
    // where it was put.
    joint.Connect(Body(car));
    w.Steps(5);
    EXPECT_NEAR(glm::length(trailer.GetTransform().Position() - at), 0.0f, 0.05f);
}

// A pile of boxes and zombies dropped on the ground; returns what happened.
std::vector<std::string> RunPile(uint64_t seed, std::vector<Vec3>& finalPositions) {
    World w;
    // Seeding comes before the first draw, so the same seed gives the same start positions in each
    // run.
    Random::Seed(seed);
    w.PlaneGround();
    std::vector<Entity*> all;
    for (int i = 0; i < 20; ++i) {
        // The braces fix the order of the two draws, x before z; as arguments of a function call
        // they could be evaluated in either order. Heights run from 1.0 to 1 + 19 * 0.6 = 12.4 m.
        Vec3 p{Random::Range(-2.0f, 2.0f), 1.0f + i * 0.6f, Random::Range(-2.0f, 2.0f)};
        Entity& e = i % 2 ? w.Box("B" + std::to_string(i), p, {1, 1, 1}, 1.0f)
                          : w.Sphere("S" + std::to_string(i), p, 0.4f, 1.0f);
        w.Record(e);
        all.push_back(&e);
    }
    w.Steps(100);
    // Room for 32, more than the 20 bodies and the ground together, so no result is dropped.
    std::array<Collider*, 32> found{};
    int n = w.physics.OverlapSphere({0, 0.5f, 0}, 3.0f, found);
    // The overlap results join the journal, so the comparison covers the order of a query as well
    // as that of the callbacks.
    for (int i = 0; i < n; ++i) w.journal.push_back("overlap " + found[static_cast<size_t>(i)]->GetEntity().Name());
    for (Entity* e : all) finalPositions.push_back(e->GetTransform().Position());
    return w.journal;
}

TEST(Determinism, TwoIdenticalRunsGiveTheSameCallbacksInTheSameOrder) {
    std::vector<Vec3> first, second;
    auto a = RunPile(7, first);
    auto b = RunPile(7, second);
    // Two empty journals would be equal too; this makes sure that something happened.
    EXPECT_GT(a.size(), 20u);
    EXPECT_EQ(a, b);
    // Exact equality, without a tolerance: the smallest difference in the arithmetic or in the
    // order of contacts counts as a failure. Both runs share one process, so state left over from
    // the first would show up here as well.
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace PhysicsTest
