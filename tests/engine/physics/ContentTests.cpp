// Physics components built from a template, with their settings by name.
#include "PhysicsTestScene.h"

#include "engine/content/ContentLibrary.h"
#include "engine/di/Container.h"
#include "engine/physics/BallJoint.h"
#include "engine/physics/PhysicsTypes.h"

#include <gtest/gtest.h>

namespace PhysicsTest {
namespace {

// The world is declared last, so it is destroyed first: its scene shuts down while the library it
// was given, and the registry that library was built on, still exist. Moving w above them would
// reverse that.
struct FromContent : ::testing::Test {
    ComponentRegistry registry;
    std::unique_ptr<ContentLibrary> library;
    World w;
    FromContent() {
        RegisterPhysicsTypes(registry);
        library = std::make_unique<ContentLibrary>(std::filesystem::temp_directory_path(), registry);
        w.scene.SetContent(library.get());
    }
    // The template lives only for this call, while the entity built from it belongs to the scene.
    // A template with faults gives null and leaves the reasons in errors, so a test checks the
    // result before using it.
    Entity* Build(const char* json, ContentErrors& errors) {
        Template tpl("test/rig.json", Json::parse(json));
        return library->Instantiate(tpl, w.scene, nullptr, errors);
    }
};

TEST_F(FromContent, SettingsReachTheSimulation) {
    ContentErrors errors;
    // The joint names "Car" although that child comes later in the text, so the name can only be
    // resolved once the children exist. The anchor at z = 2 lies midway between the rig at 0 and
    // the car at 4.
    Entity* rig = Build(R"({
        "name": "Rig", "position": [0, 0, 0],
        "components": [
            {"type": "RigidBody", "mass": 200, "useGravity": false, "canSleep": false,
             "constraints": ["FreezeRotationX", "FreezeRotationZ"]},
            {"type": "BallJoint", "anchor": [0, 0, 2], "connectedBody": "Car"}
        ],
        "children": [
            {"name": "Bed", "components": [{"type": "BoxCollider", "size": [2, 1, 3], "center": [0, 0.5, 0]}]},
            {"name": "Sensor", "components": [{"type": "SphereCollider", "radius": 3, "isTrigger": true}]},
            {"name": "Car", "position": [0, 0, 4], "components": [
                {"type": "RigidBody", "mass": 1000, "useGravity": false},
                {"type": "CapsuleCollider", "radius": 0.5, "height": 3, "direction": "Z"}]}
        ]})", errors);
    ASSERT_NE(rig, nullptr) << errors.ToString();
    RigidBody& body = *rig->GetComponent<RigidBody>();
    EXPECT_FLOAT_EQ(body.Mass(), 200.0f);
    EXPECT_FALSE(body.CanSleep());
    EXPECT_EQ(body.GetConstraints(), Constraints::FREEZE_ROTATION_X | Constraints::FREEZE_ROTATION_Z);
    EXPECT_TRUE(rig->GetComponent<BallJoint>()->IsConnected());
    auto* capsule = rig->FindChild("Car")->GetComponent<CapsuleCollider>();
    EXPECT_EQ(capsule->Direction(), CapsuleDirection::Z);
    EXPECT_EQ(capsule->AttachedRigidBody(), rig->FindChild("Car")->GetComponent<RigidBody>())
        << "a collider moves with the nearest body above it";
    // Bed has no body of its own and goes to the rig's, while Car, just as much a child of the
    // rig, keeps its own.
    EXPECT_EQ(rig->FindChild("Bed")->GetComponent<Collider>()->AttachedRigidBody(), &body);

    RaycastHit hit;
    // The ray comes down through the Sensor sphere of radius 3, which it would meet at y = 3, so
    // triggers must be ignored for it to reach Bed. Bed's top is at 0.5 + 1 / 2 = 1.
    ASSERT_TRUE(w.physics.Raycast({0, 10, 0}, {0, -1, 0}, hit, 20.0f, Layers::ALL, QueryTriggers::Ignore));
    EXPECT_EQ(hit.collider->GetEntity().Name(), "Bed");
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f) << "the centre lifts the box by half a metre";

    rig->FindChild("Car")->GetComponent<RigidBody>()->SetVelocity({0, 0, 4});
    w.Steps(25);
    // 1000 kg at 4 m/s share their momentum with the 200 kg rig: 3.33 m/s for 0.5 s.
    EXPECT_NEAR(rig->GetTransform().Position().z, 1.67f, 0.1f) << "the car pulls the rig by the joint";
}

TEST_F(FromContent, ComponentsJoinTheWorldOfTheContainerThatBuildsThem) {
    PhysicsWorld other;
    Container child(&w.scene.GetContainer());
    // The child's own binding hides the one that World made in the scene's container, its parent.
    child.Bind<PhysicsWorld>(other);
    Template tpl("test/box.json", Json::parse(R"({"name": "Box", "components": [
        {"type": "RigidBody"}, {"type": "BoxCollider"}]})"));
    ContentErrors errors;
    ASSERT_NE(library->Instantiate(tpl, w.scene, nullptr, errors, &child), nullptr) << errors.ToString();
    // No step runs before the counts: the components have joined their world by the time
    // Instantiate returns.
    EXPECT_EQ(other.BodyCount(), 1);
    EXPECT_EQ(other.ColliderCount(), 1);
    EXPECT_EQ(w.physics.BodyCount(), 0);
}

TEST_F(FromContent, BadSettingsAreLocated) {
    ContentErrors errors;
    Entity* rig = Build(R"({"name": "Rig", "components": [
            {"type": "RigidBody", "mass": "heavy", "constraints": ["FreezeEverything"]},
            {"type": "CapsuleCollider", "direction": "W"}]})",
                        errors);
    EXPECT_EQ(rig, nullptr);
    std::string all = errors.ToString();
    // One call reports the faults of both components instead of stopping at the first. A path
    // counts array entries from 0, so constraints/0 is the first name in that list.
    EXPECT_NE(all.find("/components/0/mass"), std::string::npos) << all;
    EXPECT_NE(all.find("/components/0/constraints/0"), std::string::npos) << all;
    EXPECT_NE(all.find("/components/1/direction"), std::string::npos) << all;
}

}  // namespace
}  // namespace PhysicsTest
