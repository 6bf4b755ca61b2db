// Contact callbacks: who gets them, what they carry, and what stops them.
#include "PhysicsTestScene.h"

#include <gtest/gtest.h>

namespace PhysicsTest {
namespace {

// Two boxes closing at 30 m/s. Their facing sides start 3 m apart, so they meet after 0.1 s, or
// five steps. The members rely on their order: the world comes first, then the boxes, then the
// recorders on them.
struct HeadOn : ::testing::Test {
    World w;
    Entity& left = w.Box("Left", {-2, 0.5f, 0}, {1, 1, 1}, 1.0f);
    Entity& right = w.Box("Right", {2, 0.5f, 0}, {1, 1, 1}, 1.0f);
    Recorder& leftRec = w.Record(left);
    Recorder& rightRec = w.Record(right);

    HeadOn() {
        for (Entity* e : {&left, &right}) Body(*e).SetUseGravity(false);
        Body(left).SetVelocity({15, 0, 0});
        Body(right).SetVelocity({-15, 0, 0});
    }
};

TEST_F(HeadOn, EachBoxGetsOneEnterWithTheImpactSpeedAndAPoint) {
    w.Steps(30);

    ASSERT_EQ(leftRec.enters.size(), 1u);
    ASSERT_EQ(rightRec.enters.size(), 1u);
    const Collision& l = leftRec.enters[0];
    const Collision& r = rightRec.enters[0];
    EXPECT_EQ(&l.GetEntity(), &right);
    EXPECT_EQ(l.rigidbody, &Body(right));
    EXPECT_EQ(&r.GetEntity(), &left);
    // Measured before the solver: 30 m/s, although the boxes have stopped each other by now.
    EXPECT_NEAR(l.relativeVelocity.x, 30.0f, 0.01f);
    // Each side gets its own velocity minus the other's: 15 - (-15) = 30 for the left box and -30
    // for the right one.
    EXPECT_NEAR(r.relativeVelocity.x, -30.0f, 0.01f);
    EXPECT_LT(glm::length(Body(left).Velocity() - Body(right).Velocity()), 1.0f);

    ASSERT_GE(l.contactCount, 1);
    // Equal counts let the loop compare the same index on both sides.
    ASSERT_EQ(l.contactCount, r.contactCount);
    for (int i = 0; i < l.contactCount; ++i) {
        const ContactPoint& p = l.GetContact(i);
        EXPECT_NEAR(p.point.x, left.GetTransform().Position().x + 0.5f, 0.3f) << "on the left box's right face";
        EXPECT_NEAR(p.normal.x, -1.0f, 1e-3f) << "pointing from the other box towards this one";
        EXPECT_EQ(p.thisCollider, left.GetComponent<BoxCollider>());
        EXPECT_EQ(p.otherCollider, right.GetComponent<BoxCollider>());
        // Seen from the right box, the same contact has the opposite normal.
        EXPECT_NEAR(r.GetContact(i).normal.x, 1.0f, 1e-3f);
    }
}

TEST_F(HeadOn, ADisabledColliderMakesNoContacts) {
    right.GetComponent<BoxCollider>()->SetEnabled(false);
    // 0.6 s at 15 m/s carries each box 9 m, so they end up on opposite sides of each other.
    w.Steps(30);
    EXPECT_TRUE(leftRec.enters.empty());
    EXPECT_TRUE(rightRec.enters.empty());
    EXPECT_GT(left.GetTransform().Position().x, right.GetTransform().Position().x) << "they passed through each other";
}

// A crate resting on a static slab: a contact that lasts.
struct Resting : ::testing::Test {
    World w;
    Entity& slab = w.Box("Slab", {0, -0.5f, 0}, {10, 1, 10}, 0);
    Entity& crate = w.Box("Crate", {0, 0.5f, 0}, {1, 1, 1}, 1.0f);
    Recorder& slabRec = w.Record(slab);
    Recorder& crateRec = w.Record(crate);
    Resting() {
        w.Steps(30);
        // An EXPECT, since GoogleTest's ASSERT macros cannot be used in a constructor. The journal
        // is then cleared, so the tests see only the calls they cause themselves.
        EXPECT_EQ(w.journal, (std::vector<std::string>{"Slab enter Crate", "Crate enter Slab"}));
        w.journal.clear();
    }
};

TEST_F(Resting, DisablingOneSideEndsTheContactForTheOtherAtTheNextStep) {
    crate.GetComponent<BoxCollider>()->SetEnabled(false);
    // Disabling calls nobody at once; the exits come with the next step.
    EXPECT_TRUE(w.journal.empty());
    w.Steps(1);
    // The crate's other components are still active: they hear it too.
    EXPECT_EQ(w.journal, (std::vector<std::string>{"Slab exit Crate", "Crate exit Slab"}));
    ASSERT_EQ(slabRec.exits.size(), 1u);
    EXPECT_EQ(slabRec.exits[0].rigidbody, &Body(crate));
    // An exit still names the other body but carries no contact points.
    EXPECT_EQ(slabRec.exits[0].contactCount, 0);
}

TEST_F(Resting, DestroyingOneSideTellsTheOtherInThatFrame) {
    // Only the slab hears of it: the crate's own recorder is destroyed along with the crate.
    w.scene.Destroy(crate);
    w.Steps(1);
    EXPECT_EQ(w.journal, (std::vector<std::string>{"Slab exit Crate"}));
    // More steps, to show that the exit is not reported again.
    w.Steps(5);
    EXPECT_EQ(slabRec.exits.size(), 1u);
    // The slab still exists, so a static collider without a rigid body is not counted here.
    EXPECT_EQ(w.physics.BodyCount(), 0);
}

TEST(Contacts, AListenerThatArrivesDuringAContactHearsItBeginAtTheNextStep) {
    World w;
    w.Box("Slab", {0, -0.5f, 0}, {10, 1, 10}, 0);
    Entity& crate = w.Box("Crate", {0, 0.5f, 0}, {1, 1, 1}, 1.0f);
    w.Steps(30);  // resting, and nobody listens
    // The contact is already old, but this recorder never heard it begin, so the next step sends
    // it an enter. The steps after that must not repeat it.
    Recorder& rec = w.Record(crate);
    w.Steps(1);
    EXPECT_EQ(w.journal, (std::vector<std::string>{"Crate enter Slab"}));
    w.Steps(5);
    EXPECT_EQ(rec.enters.size(), 1u);
    EXPECT_TRUE(rec.exits.empty());
}

TEST_F(Resting, DestroyingEverythingCallsNobody) {
    w.scene.Destroy(crate);
    // With both sides destroyed in the same frame, no listener is left to receive an exit.
    w.scene.Destroy(slab);
    w.Steps(1);
    EXPECT_TRUE(w.journal.empty());
    EXPECT_EQ(w.physics.ColliderCount(), 0);
}

TEST(Contacts, IgnoreCollisionStopsOnlyThatPair) {
    World w;
    Entity& ground = w.Box("Ground", {0, -0.5f, 0}, {50, 1, 50}, 0);
    Entity& ghost = w.Box("Ghost", {-2, 2, 0}, {1, 1, 1}, 1.0f);
    Entity& crate = w.Box("Crate", {2, 2, 0}, {1, 1, 1}, 1.0f);
    w.physics.IgnoreCollision(*ghost.GetComponent<Collider>(), *ground.GetComponent<Collider>());
    // Asked with the two colliders swapped, because the pair has no order.
    EXPECT_TRUE(w.physics.IsCollisionIgnored(*ground.GetComponent<Collider>(), *ghost.GetComponent<Collider>()));

    w.Steps(60);

    // The ground reaches down to -1, so a centre below -2 means the ghost is right through it and
    // not merely sunk in.
    EXPECT_LT(ghost.GetTransform().Position().y, -2.0f) << "fell through the ground";
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.02f) << "still stands on it";

    // Passing false lifts the ignore again.
    w.physics.IgnoreCollision(*ghost.GetComponent<Collider>(), *ground.GetComponent<Collider>(), false);
    EXPECT_FALSE(w.physics.IsCollisionIgnored(*ghost.GetComponent<Collider>(), *ground.GetComponent<Collider>()));
}

TEST(Contacts, LayerMatrixKeepsLayersApart) {
    World w;
    Layers::SetName(9, "Zombie");
    // A layer can be kept apart from itself, so two entities on layer 9 pass through each other.
    Layers::SetCollides(9, 9, false);
    Entity& a = w.Box("A", {0, 0, 0}, {1, 1, 1}, 1.0f);
    Entity& b = w.Box("B", {0, 3, 0}, {1, 1, 1}, 1.0f);
    a.SetLayer(9);
    b.SetLayer(9);
    // Stays at the origin as a target. The other box starts 3 m above and can only get below -1 by
    // falling through it.
    Body(a).SetUseGravity(false);
    Recorder& rec = w.Record(b);
    w.Steps(60);
    EXPECT_TRUE(rec.enters.empty());
    EXPECT_LT(b.GetTransform().Position().y, -1.0f);
    // The layer table is shared by the whole process, so it is put back for later tests. Using
    // only EXPECTs above means a failed check does not skip this line.
    Layers::Reset();
}

TEST(Contacts, ChildCollidersFormOneBodyAndCallBothEntities) {
    World w;
    w.PlaneGround();
    Entity& car = w.scene.CreateEntity("Car");
    car.GetTransform().SetPosition({0, 3, 0});
    // The car has a body but no collider. Its shape comes from the two children, which together
    // form a box 2 × 1 × 4 around its centre and so rest at a height of 0.5.
    car.AddComponent<RigidBody>().SetMass(1000.0f);
    Entity& front = w.scene.CreateEntity("Front", &car);
    front.GetTransform().SetLocalPosition({0, 0, 1});
    front.AddComponent<BoxCollider>().SetSize({2, 1, 2});
    Entity& back = w.scene.CreateEntity("Back", &car);
    back.GetTransform().SetLocalPosition({0, 0, -1});
    back.AddComponent<BoxCollider>().SetSize({2, 1, 2});
    Recorder& carRec = w.Record(car);
    Recorder& frontRec = w.Record(front);

    EXPECT_EQ(front.GetComponent<Collider>()->AttachedRigidBody(), car.GetComponent<RigidBody>());
    w.Steps(120);

    EXPECT_NEAR(car.GetTransform().Position().y, 0.5f, 0.03f);
    EXPECT_NEAR(Math::Angle(Quat(1, 0, 0, 0), car.GetTransform().Rotation()), 0.0f, 1.0f) << "lands flat";
    ASSERT_EQ(frontRec.enters.size(), 1u) << "the front collider's entity";
    // One enter per child collider, while the recorder on Front hears only about its own.
    EXPECT_EQ(carRec.enters.size(), 2u) << "the body's entity hears from both colliders";
    EXPECT_EQ(frontRec.enters[0].GetContact(0).thisCollider, front.GetComponent<Collider>());
}

TEST(Contacts, InactiveComponentsAreNotCalled) {
    World w;
    w.PlaneGround();
    Entity& box = w.Box("Box", {0, 1, 0}, {1, 1, 1}, 1.0f);
    Recorder& rec = w.Record(box);
    // Only the listener is disabled here. The collider stays on, so the box still lands and the
    // contact takes place without a call.
    rec.SetEnabled(false);
    w.Steps(60);
    EXPECT_TRUE(rec.enters.empty());
}

}  // namespace
}  // namespace PhysicsTest
