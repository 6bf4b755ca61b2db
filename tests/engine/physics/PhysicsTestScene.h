/*
 * Gives a test a scene whose Tick also steps a physics world. The world is joined to the scene
 * twice, as a system so that it is stepped and as a container binding so that components find it.
 * A test builds its entities, attaches recorders, runs a number of steps and then looks at
 * transforms, counts and the journal. The recorders of one World share that journal, which
 * therefore keeps the order of calls across entities.
 */
#pragma once
// A scene with a physics world and helpers to build bodies and ground, plus a
// component that writes down every contact and trigger call it gets.
#include "engine/log/LogCapture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"

#include <string>
#include <vector>

namespace PhysicsTest {

using namespace Engine;

struct Recorder : Component {
    WY_COMPONENT(Recorder)
public:
    std::vector<std::string>* journal = nullptr;  // shared by every recorder of a test
    // Copies, so a test can look at a contact after its callback has returned.
    std::vector<Collision> enters;
    std::vector<Collision> exits;
    int triggerEnters = 0, triggerStays = 0, triggerExits = 0;

    void Write(const char* what, const Collider& other) {
        // The receiver comes first, as in "Gate trigger-enter Ball"; tests pick out one entity's
        // lines by that prefix. Without a journal the lines are dropped, but the counts and the
        // lists of contacts still work.
        if (journal) journal->push_back(GetEntity().Name() + " " + what + " " + other.GetEntity().Name());
    }
    void OnCollisionEnter(const Collision& c) override {
        enters.push_back(c);
        Write("enter", *c.collider);
    }
    void OnCollisionExit(const Collision& c) override {
        exits.push_back(c);
        Write("exit", *c.collider);
    }
    void OnTriggerEnter(Collider& other) override {
        ++triggerEnters;
        Write("trigger-enter", other);
    }
    void OnTriggerStay(Collider& other) override {
        ++triggerStays;
        Write("trigger-stay", other);
    }
    void OnTriggerExit(Collider& other) override {
        ++triggerExits;
        Write("trigger-exit", other);
    }
};

struct World {
    PhysicsWorld physics;  // outlives the scene
    Scene scene;
    std::vector<std::string> journal;

    World() {
        // Layer names and the collision matrix are global, so they are cleared for each World. A
        // test that names layers must do so after it has made its World.
        Layers::Reset();
        scene.AddSystem(physics);
        scene.GetContainer().Bind<PhysicsWorld>(physics);
    }
    // Shutdown has to come before the members are destroyed. The journal is declared last and
    // would go first, while recorders in the scene still point to it.
    ~World() { scene.Shutdown(); }

    void Steps(int n) {
        // One tick of the fixed length is one physics step of 0.02 s, so 50 steps are one second.
        for (int i = 0; i < n; ++i) scene.Tick(Time::FIXED_DELTA);
    }

    Recorder& Record(Entity& e) {
        auto& r = e.AddComponent<Recorder>();
        r.journal = &journal;
        return r;
    }

    Entity& PlaneGround(const std::string& name = "Ground") {
        Entity& e = scene.CreateEntity(name);
        e.AddComponent<PlaneCollider>();
        return e;
    }

    /// A box; mass 0 makes it static geometry, kinematic a kinematic body.
    Entity& Box(const std::string& name, const Vec3& position, const Vec3& size, float mass, bool kinematic = false,
                bool trigger = false) {
        Entity& e = scene.CreateEntity(name);
        e.GetTransform().SetPosition(position);
        auto& box = e.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        // A kinematic box gets a body even with mass 0, and then weighs 1 kg. The collider is
        // already there when the body is added, so the body has to take it over.
        if (mass > 0 || kinematic) {
            auto& rb = e.AddComponent<RigidBody>();
            rb.SetMass(mass > 0 ? mass : 1.0f);
            rb.SetKinematic(kinematic);
        }
        return e;
    }

    Entity& Sphere(const std::string& name, const Vec3& position, float radius, float mass, bool trigger = false) {
        Entity& e = scene.CreateEntity(name);
        e.GetTransform().SetPosition(position);
        auto& s = e.AddComponent<SphereCollider>();
        s.SetRadius(radius);
        s.SetTrigger(trigger);
        // With mass 0 the sphere is static; a test that wants a kinematic one adds the body
        // itself.
        if (mass > 0) e.AddComponent<RigidBody>().SetMass(mass);
        return e;
    }
};

// The entity must have a body: a box or sphere made with mass 0 has none, and this would
// dereference null.
inline RigidBody& Body(Entity& e) { return *e.GetComponent<RigidBody>(); }

}  // namespace PhysicsTest
