// Trigger volumes: enter, stay every step, exit; for kinematic and dynamic bodies.
#include "PhysicsTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace PhysicsTest {
namespace {

// The journal lines of one entity, with the stays counted rather than listed.
std::vector<std::string> Summary(const std::vector<std::string>& journal, const std::string& who) {
    std::vector<std::string> out;
    for (auto& line : journal) {
        // rfind with position 0 looks for a prefix. The space after the name keeps "Gate" from
        // also matching an entity called "Gate2".
        if (line.rfind(who + " ", 0) != 0) continue;
        // A run of stays becomes one "stays". Stays that follow another line start a new one, so a
        // gap between two visits remains visible.
        if (line.find("trigger-stay") != std::string::npos && !out.empty() && out.back() == "stays") continue;
        out.push_back(line.find("trigger-stay") != std::string::npos ? "stays" : line);
    }
    return out;
}

TEST(Triggers, ABodyPassingThroughAKinematicTriggerEntersStaysAndLeaves) {
    World w;
    // Mass 0 with both flags set: a kinematic body whose collider is a trigger.
    Entity& gate = w.Box("Gate", {0, 0, 0}, {2, 2, 2}, 0, true, true);
    Entity& ball = w.Sphere("Ball", {-3, 0, 0}, 0.5f, 1.0f);
    Body(ball).SetUseGravity(false);
    Body(ball).SetVelocity({5, 0, 0});
    Recorder& gateRec = w.Record(gate);
    Recorder& ballRec = w.Record(ball);

    w.Steps(60);  // 6 m at 5 m/s: in at x = -1.5, out at x = 1.5

    EXPECT_EQ(Summary(w.journal, "Gate"),
              (std::vector<std::string>{"Gate trigger-enter Ball", "stays", "Gate trigger-exit Ball"}));
    EXPECT_EQ(Summary(w.journal, "Ball"),
              (std::vector<std::string>{"Ball trigger-enter Gate", "stays", "Ball trigger-exit Gate"}));
    // Inside for 3 m (0.6 s): a stay on every step after the enter.
    EXPECT_NEAR(gateRec.triggerStays, 29, 2);
    // Both sides of a pair are told equally often.
    EXPECT_EQ(ballRec.triggerStays, gateRec.triggerStays);
    EXPECT_NEAR(Body(ball).Velocity().x, 5.0f, 1e-4f) << "a trigger does not push";
    EXPECT_TRUE(gateRec.enters.empty());
}

TEST(Triggers, AMovingKinematicTriggerSeesKinematicAndSleepingBodies) {
    World w;
    Entity& sweeper = w.Box("Sweeper", {-4, 0, 0}, {1, 1, 1}, 0, true, true);
    // Kinematic as well, so this pair has no dynamic body in it.
    w.Box("Post", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, 0, true);
    Entity& crate = w.Box("Crate", {2, 0, 0}, {0.5f, 0.5f, 0.5f}, 1.0f);
    Body(crate).SetUseGravity(false);
    Recorder& rec = w.Record(sweeper);
    w.Steps(200);  // long enough for the crate to fall asleep
    // Without this the test could pass with a crate that never slept. The sweeper waits far off at
    // x = -4 and does not disturb it.
    ASSERT_TRUE(Body(crate).IsSleeping());

    for (int i = 0; i < 100; ++i) {
        // Moved by its transform, with one step after each move so that no position is skipped.
        // 100 moves of 0.1 m take it from -4 to 6. It overlaps Post from -0.75 to 0.75 and Crate
        // from 1.25 to 2.75, so it has left the first before it meets the second.
        sweeper.GetTransform().Translate({0.1f, 0, 0});
        w.Steps(1);
    }
    EXPECT_EQ(Summary(w.journal, "Sweeper"),
              (std::vector<std::string>{"Sweeper trigger-enter Post", "stays", "Sweeper trigger-exit Post",
                                        "Sweeper trigger-enter Crate", "stays", "Sweeper trigger-exit Crate"}));
    EXPECT_EQ(rec.triggerEnters, 2);
}

TEST(Triggers, ABodyPutAwayLeavesTheTriggerAndAFreshOneEntersAgain) {
    World w;
    Entity& zone = w.Box("Zone", {0, 0, 0}, {4, 4, 4}, 0, false, true);
    Entity& zombie = w.Sphere("Zombie", {0, 0, 0}, 0.4f, 70.0f);
    // Without gravity the zombie stays in the middle of the zone, so the enters and exits come
    // from its activation alone.
    Body(zombie).SetUseGravity(false);
    Recorder& rec = w.Record(zone);
    w.Steps(3);
    ASSERT_EQ(rec.triggerEnters, 1);

    zombie.SetActive(false);  // back to the pool
    w.Steps(2);
    // The zombie did not move out; leaving the world ends the overlap and counts as an exit.
    EXPECT_EQ(rec.triggerExits, 1);
    EXPECT_EQ(w.journal.back(), "Zone trigger-exit Zombie");

    zombie.SetActive(true);  // spawned again
    w.Steps(1);
    // The earlier overlap is forgotten, so the first step after activation is an enter, not a
    // stay.
    EXPECT_EQ(rec.triggerEnters, 2);

    w.scene.Destroy(zombie);
    w.Steps(1);
    EXPECT_EQ(rec.triggerExits, 2) << "told in the frame the zombie went";
    EXPECT_EQ(w.journal.back(), "Zone trigger-exit Zombie");
    EXPECT_EQ(w.physics.BodyCount(), 0);
    w.Steps(3);
    // The exit was already told when the zombie was destroyed and must not be repeated in later
    // steps.
    EXPECT_EQ(rec.triggerExits, 2);
}

TEST(Triggers, StaticTriggerAndStaticGeometryNeverMeet) {
    World w;
    Entity& zone = w.Box("Zone", {0, 0, 0}, {4, 4, 4}, 0, false, true);
    // The wall lies wholly inside the zone, but neither has a body, so no trigger call is made for
    // the two.
    w.Box("Wall", {0, 0, 0}, {1, 1, 1}, 0);
    Recorder& rec = w.Record(zone);
    w.Steps(10);
    EXPECT_EQ(rec.triggerEnters, 0);
}

TEST(Triggers, ATriggerOnABodyNeverSeesItsOwnBody) {
    World w;
    Entity& car = w.Box("Car", {0, 0, 0}, {2, 1, 4}, 1.0f);
    Body(car).SetUseGravity(false);
    Entity& sensor = w.scene.CreateEntity("Sensor", &car);
    // The sensor has no body of its own and joins the car's, right inside the car's box. The two
    // colliders overlap all the time but belong to one body.
    sensor.AddComponent<SphereCollider>().SetTrigger(true);
    Recorder& rec = w.Record(sensor);
    w.Steps(5);
    EXPECT_EQ(rec.triggerEnters, 0);
    EXPECT_EQ(sensor.GetComponent<Collider>()->AttachedRigidBody(), &Body(car));
}

// A kinematic trigger that cares only about layer "Car" meets one collider on
// "Car" or "Other": listeners on the other side still hear of it.
struct LayeredCase {
    const char* name;
    const char* otherLayer;
    bool otherIsTrigger;          // a static trigger (a door); else a dynamic box
    bool otherMasked;             // the other trigger cares only about "Car" too
    bool otherListens;
    std::vector<std::string> heard;
    bool paired;                  // the broadphase made the pair
};

class TriggerLayers : public ::testing::TestWithParam<LayeredCase> {};

TEST_P(TriggerLayers, OnlyWhatSomeoneHearsIsPaired) {
    const LayeredCase& c = GetParam();
    World w;
    // Named after World is made, because its constructor resets the layers. The names must exist
    // before NameToLayer looks them up below.
    Layers::SetName(8, "Car");
    Layers::SetName(9, "Other");
    Entity& sensor = w.Sphere("Sensor", {0, 0, 0}, 1.0f, 0, true);
    // Sphere with mass 0 adds no body, so the kinematic one is added here.
    sensor.AddComponent<RigidBody>().SetKinematic(true);
    sensor.GetComponent<Collider>()->SetTriggerLayers({"Car"});
    w.Record(sensor);
    // The box's near face is at 1.2 - 0.5 = 0.7, inside the sensor's radius of 1, so the two
    // overlap in each case and only layers and listeners decide the outcome.
    Entity& other = c.otherIsTrigger ? w.Box("Other", {1.2f, 0, 0}, {1, 1, 1}, 0, false, true)
                                     : w.Box("Other", {1.2f, 0, 0}, {1, 1, 1}, 1.0f);
    other.SetLayer(Layers::NameToLayer(c.otherLayer));
    if (!c.otherIsTrigger) Body(other).SetUseGravity(false);
    if (c.otherMasked) other.GetComponent<Collider>()->SetTriggerLayers({"Car"});
    // Having a component that listens is what changes the result: two of the cases differ in
    // nothing but this, and one is paired while the other is not.
    if (c.otherListens) w.Record(other);

    w.Steps(2);
    std::vector<std::string> enters;
    // The second step may add stays, so only the enters are compared.
    for (auto& line : w.journal)
        if (line.find("trigger-enter") != std::string::npos) enters.push_back(line);
    EXPECT_EQ(enters, c.heard);
    // A pair that nobody hears is already left out in the broadphase, not just kept silent
    // afterwards.
    EXPECT_EQ(w.physics.BroadphasePairs() > 0, c.paired);
}

// Once the other side hears the pair, the sensor is told too, although its own mask leaves that
// layer out. In the last case both listen, but each cares only about "Car" and neither is on it.
// The case names become part of the test names, so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerLayers,
    ::testing::Values(
        LayeredCase{"CarBody", "Car", false, false, false, {"Sensor trigger-enter Other"}, true},
        LayeredCase{"OtherBodyNobodyHears", "Other", false, false, false, {}, false},
        LayeredCase{"OtherBodyThatListens", "Other", false, false, true, {"Sensor trigger-enter Other", "Other trigger-enter Sensor"}, true},
        LayeredCase{"DoorThatListens", "Other", true, false, true, {"Sensor trigger-enter Other", "Other trigger-enter Sensor"}, true},
        LayeredCase{"TwoMaskedOnOtherLayers", "Other", true, true, true, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace PhysicsTest
