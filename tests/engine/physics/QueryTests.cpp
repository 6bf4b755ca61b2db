// Ray, line, overlap and sweep queries, closest points.
#include "PhysicsTestScene.h"

#include <gtest/gtest.h>

#include <array>

namespace PhysicsTest {
namespace {

constexpr int NEAR_LAYER = 8;
constexpr int FAR_LAYER = 9;

// Near is static and Far has a body, so a hit's rigidbody is checked both as null and as a real
// one. No test on this fixture runs a step: the queries must take in new colliders, layers and
// moves by themselves.
struct Row : ::testing::Test {
    // Must stay above the boxes, whose initializers use it.
    World w;
    // Boxes of 1 m along +z at 5 and 10; the near one may turn into a trigger.
    Entity& nearBox = w.Box("Near", {0, 0, 5}, {1, 1, 1}, 0);
    // The near face is at 10 - 0.5 = 9.5, as Near's is at 4.5.
    Entity& farBox = w.Box("Far", {0, 0, 10}, {1, 1, 1}, 1.0f);
    Row() {
        nearBox.SetLayer(NEAR_LAYER);
        farBox.SetLayer(FAR_LAYER);
        Body(farBox).SetUseGravity(false);
    }
};

TEST_F(Row, RaycastReportsTheNearestColliderAndItsDistance) {
    struct Case {
        const char* name;
        LayerMask mask;
        bool nearIsTrigger;
        QueryTriggers triggers;
        const char* expected;  // nullptr: no hit
        float distance;
    };
    const Case cases[] = {
        {"everything", Layers::ALL, false, QueryTriggers::Collide, "Near", 4.5f},
        {"mask skips the near layer", Layers::Bit(FAR_LAYER), false, QueryTriggers::Collide, "Far", 9.5f},
        {"triggers are hit by default", Layers::ALL, true, QueryTriggers::Collide, "Near", 4.5f},
        {"triggers left out on request", Layers::ALL, true, QueryTriggers::Ignore, "Far", 9.5f},
        {"mask of nothing", 0u, false, QueryTriggers::Collide, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for each case, since the boxes are kept from one case to the next.
        nearBox.GetComponent<Collider>()->SetTrigger(c.nearIsTrigger);
        RaycastHit hit;
        bool found = w.physics.Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, c.mask, c.triggers);
        ASSERT_EQ(found, c.expected != nullptr);
        // Without a hit there is no collider to read, and expected is null.
        if (!found) continue;
        EXPECT_EQ(hit.collider->GetEntity().Name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // The ray starts at the origin and runs along z, so the z of the point equals the
        // distance.
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
        EXPECT_EQ(hit.rigidbody, hit.collider->AttachedRigidBody());
    }
}

TEST_F(Row, RaycastStopsAtItsMaxDistanceAndLinecastAtItsEnd) {
    // Near's face at 4.5 lies between the two limits, 4.4 and 4.6.
    EXPECT_FALSE(w.physics.Raycast({0, 0, 0}, {0, 0, 1}, 4.4f));
    EXPECT_TRUE(w.physics.Raycast({0, 0, 0}, {0, 0, 2}, 4.6f)) << "the direction need not be a unit vector";
    RaycastHit hit;
    EXPECT_FALSE(w.physics.Linecast({0, 0, 0}, {0, 0, 4.4f}, hit));
    // Run backwards, the line meets Far's rear face at 10.5 first: 20 - 10.5 = 9.5.
    ASSERT_TRUE(w.physics.Linecast({0, 0, 20}, {0, 0, 0}, hit));
    EXPECT_EQ(hit.collider->GetEntity().Name(), "Far");
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
}

TEST_F(Row, SweepOfABodyStopsAtTheFirstColliderItWouldTouch) {
    // Left at the origin, 4.5 m from Near's face.
    Entity& zombie = w.scene.CreateEntity("Zombie");
    auto& capsule = zombie.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.3f);
    capsule.SetHeight(1.8f);
    zombie.AddComponent<RigidBody>().SetUseGravity(false);

    RaycastHit hit;
    ASSERT_TRUE(w.physics.SweepTest(Body(zombie), {0, 0, 1}, hit, 20.0f));
    EXPECT_EQ(hit.collider->GetEntity().Name(), "Near");
    // The capsule's front is one radius ahead of its centre, so it touches after 4.2 m, not 4.5.
    EXPECT_NEAR(hit.distance, 4.5f - 0.3f, 0.02f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-2f);

    // A standing prop whose collider is a trigger still stops the look-ahead, unless asked not to.
    nearBox.GetComponent<Collider>()->SetTrigger(true);
    ASSERT_TRUE(w.physics.SweepTest(Body(zombie), {0, 0, 1}, hit, 20.0f));
    EXPECT_EQ(hit.collider->GetEntity().Name(), "Near");
    ASSERT_TRUE(w.physics.SweepTest(Body(zombie), {0, 0, 1}, hit, 20.0f, Layers::ALL, QueryTriggers::Ignore));
    EXPECT_EQ(hit.collider->GetEntity().Name(), "Far");
    EXPECT_FALSE(w.physics.SweepTest(Body(zombie), {0, 0, 1}, hit, 0.3f)) << "the 0.3 m look-ahead sees nothing yet";
    // Nothing lies behind the zombie, and its own capsule must not count as a hit.
    EXPECT_FALSE(w.physics.SweepTest(Body(zombie), {0, 0, -1}, hit, 20.0f));
}

TEST_F(Row, ASweepThatStartsInsideAColliderHitsItAtOnce) {
    Entity& zombie = w.scene.CreateEntity("Zombie");
    zombie.GetTransform().SetPosition({0, 0, 4.4f});  // its front 0.2 m into Near's face at 4.5
    zombie.AddComponent<CapsuleCollider>().SetRadius(0.3f);
    zombie.AddComponent<RigidBody>().SetUseGravity(false);
    RaycastHit hit;
    ASSERT_TRUE(w.physics.SweepTest(Body(zombie), {0, 0, 1}, hit, 0.3f));
    EXPECT_EQ(hit.collider->GetEntity().Name(), "Near");
    // A sweep that starts in an overlap reports exactly 0, not the depth of 0.2 m as a negative
    // distance.
    EXPECT_FLOAT_EQ(hit.distance, 0.0f);
    zombie.GetTransform().SetPosition({0, 0, 4.1f});  // the sweep starts from where the entity is now
    ASSERT_TRUE(w.physics.SweepTest(Body(zombie), {0, 0, 1}, hit, 0.3f));
    // The front is now at 4.1 + 0.3 = 4.4, which leaves 0.1 m to the face.
    EXPECT_NEAR(hit.distance, 0.1f, 0.01f);
}

// Eight static spheres on a circle of 1 m, about 45 degrees apart. With a radius of 0.3 each
// covers the distances 0.7 to 1.3 from the centre. Zone is a trigger in the middle, and FarAway is
// out of reach of the queries.
struct Crowd : ::testing::Test {
    World w;
    std::vector<Entity*> spheres;  // in creation order: layers 8, 9, 8, 9 ...
    Crowd() {
        for (int i = 0; i < 8; ++i) {
            Entity& e = w.Sphere("S" + std::to_string(i), {std::cos(i * 0.785f), 0, std::sin(i * 0.785f)}, 0.3f, 0);
            e.SetLayer(i % 2 == 0 ? NEAR_LAYER : FAR_LAYER);
            spheres.push_back(&e);
        }
        w.Sphere("FarAway", {30, 0, 0}, 0.3f, 0);
        w.Sphere("Zone", {0, 0, 0}, 0.2f, 0, true).SetLayer(NEAR_LAYER);
    }
    std::vector<std::string> Names(std::span<Collider*> found, int n) {
        std::vector<std::string> out;
        // Only the first n entries are results; the rest of the buffer may be null or left from an
        // earlier query.
        for (int i = 0; i < n; ++i) out.push_back(found[static_cast<size_t>(i)]->GetEntity().Name());
        return out;
    }
};

TEST_F(Crowd, OverlapSphereHonoursMaskTriggersAndCapacity) {
    std::array<Collider*, 16> big{};
    int n = w.physics.OverlapSphere({0, 0, 0}, 1.5f, big, Layers::Bit(NEAR_LAYER));
    EXPECT_EQ(Names(big, n), (std::vector<std::string>{"S0", "S2", "S4", "S6", "Zone"})) << "in registration order";
    n = w.physics.OverlapSphere({0, 0, 0}, 1.5f, big, Layers::Bit(NEAR_LAYER), QueryTriggers::Ignore);
    EXPECT_EQ(Names(big, n), (std::vector<std::string>{"S0", "S2", "S4", "S6"}));

    std::array<Collider*, 3> small{};
    // Nine colliders are in reach but there are three places. The count stops at the capacity,
    // otherwise Names would read past the end.
    n = w.physics.OverlapSphere({0, 0, 0}, 1.5f, small);
    EXPECT_EQ(Names(small, n), (std::vector<std::string>{"S0", "S1", "S2"})) << "the rest is dropped";
    // The nearest surfaces are at 0.7, outside 0.5. Bounding boxes would disagree: S1 at (0.71,
    // 0.71) has a box that starts at 0.41 on both axes, inside the query's box. Zone does overlap,
    // but is a trigger and left out.
    EXPECT_EQ(w.physics.OverlapSphere({0, 0, 0}, 0.5f, small, Layers::ALL, QueryTriggers::Ignore), 0)
        << "touching means overlapping, not a bounding box";
}

TEST_F(Crowd, OverlapCapsuleFindsWhatLiesAlongIt) {
    std::array<Collider*, 16> found{};
    // Along x through S0 (1, 0, 0) and S4 (-1, 0, 0).
    int n = w.physics.OverlapCapsule({-2, 0, 0}, {2, 0, 0}, 0.1f, found, Layers::ALL, QueryTriggers::Ignore);
    // S2 and S6 are the nearest of the others, but their surfaces stay 0.7 m from the axis. Zone
    // lies right on it and is kept out as a trigger.
    EXPECT_EQ(Names(found, n), (std::vector<std::string>{"S0", "S4"}));
    // S0 and S4 are on the near layer, as is Zone, so the far mask leaves nothing although
    // triggers are not excluded here.
    n = w.physics.OverlapCapsule({-2, 0, 0}, {2, 0, 0}, 0.1f, found, Layers::Bit(FAR_LAYER));
    EXPECT_EQ(n, 0);
}

TEST(Queries, HitsOnACompoundBodyNameTheChildCollider) {
    World w;
    Entity& car = w.scene.CreateEntity("Car");
    // The car has no collider of its own; its shape is made up of those of its two children.
    car.AddComponent<RigidBody>().SetUseGravity(false);
    car.SetLayer(NEAR_LAYER);
    Entity& cabin = w.scene.CreateEntity("Cabin", &car);
    cabin.GetTransform().SetLocalPosition({0, 0, 1});
    cabin.AddComponent<BoxCollider>();
    cabin.SetLayer(NEAR_LAYER);
    Entity& bed = w.scene.CreateEntity("Bed", &car);
    bed.GetTransform().SetLocalPosition({0, 0, -1});
    bed.AddComponent<SphereCollider>();
    bed.SetLayer(FAR_LAYER);

    RaycastHit hit;
    ASSERT_TRUE(w.physics.Raycast({0, 0, -5}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->GetEntity().Name(), "Bed");
    // Bed's sphere of radius 0.5 around z = -1 begins at -1.5, which is 3.5 m from the start at
    // -5. Cabin's box begins at 0.5, hence the 5.5 below.
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
    EXPECT_EQ(hit.rigidbody, car.GetComponent<RigidBody>());
    ASSERT_TRUE(w.physics.Raycast({0, 0, -5}, {0, 0, 1}, hit, 100.0f, Layers::Bit(NEAR_LAYER)));
    EXPECT_EQ(hit.collider->GetEntity().Name(), "Cabin") << "the mask looks at each child's own layer";
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
    ASSERT_TRUE(w.physics.Raycast({0, 0, -5}, {0, 0, 1}, hit, 100.0f, Layers::Bit(FAR_LAYER)));
    EXPECT_EQ(hit.collider->GetEntity().Name(), "Bed") << "a child on another layer than its body's is still seen";

    std::array<Collider*, 4> found{};
    // The sphere reaches down to z = 1.3 and so into Cabin, which ends at 1.5, but not to Bed,
    // which ends at -0.5.
    int n = w.physics.OverlapSphere({0, 0, 2}, 0.7f, found);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(found[0]->GetEntity().Name(), "Cabin");
}

TEST(Queries, PlaneGroundIsFoundFromAbove) {
    World w;
    w.PlaneGround().GetTransform().SetPosition({0, 1, 0});
    RaycastHit hit;
    // The plane lies at y = 1, so the ray from 5 travels 4 m. It hits away from the entity's own x
    // and z, since the plane goes on to the sides.
    ASSERT_TRUE(w.physics.Raycast({3, 5, -2}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST(Queries, ClosestPointOnEachShape) {
    World w;
    Entity& box = w.Box("Box", {0, 0, 0}, {2, 2, 2}, 0);
    Entity& ball = w.Sphere("Ball", {10, 0, 0}, 1.0f, 0);
    Entity& pill = w.scene.CreateEntity("Pill");
    pill.GetTransform().SetPosition({0, 0, 10});
    pill.AddComponent<CapsuleCollider>();  // radius 0.5, height 2 along y
    Entity& ground = w.PlaneGround();

    // Compares with a tolerance, as the points come out of float arithmetic.
    auto near = [](Vec3 a, Vec3 b) { return glm::length(a - b) < 1e-4f; };
    EXPECT_TRUE(near(box.GetComponent<Collider>()->ClosestPoint({5, 0.5f, 0}), {1, 0.5f, 0}));
    // A point inside the box is its own closest point and is not moved to the surface.
    EXPECT_TRUE(near(box.GetComponent<Collider>()->ClosestPoint({0.2f, 0.1f, 0}), {0.2f, 0.1f, 0})) << "inside";
    EXPECT_TRUE(near(ball.GetComponent<Collider>()->ClosestPoint({10, 5, 0}), {10, 1, 0}));
    // The height of 2 includes the round ends, so the tip is at y = 1 and not at 1.5.
    EXPECT_TRUE(near(pill.GetComponent<Collider>()->ClosestPoint({0, 5, 10}), {0, 1, 10}));
    EXPECT_TRUE(near(pill.GetComponent<Collider>()->ClosestPoint({3, 0, 10}), {0.5f, 0, 10}));
    // The point drops straight onto the plane: x and z stay, and y becomes 0.
    EXPECT_TRUE(near(ground.GetComponent<Collider>()->ClosestPoint({3, 4, 5}), {3, 0, 5}));
}

}  // namespace
}  // namespace PhysicsTest
