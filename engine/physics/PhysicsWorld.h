#pragma once
// The physics of one scene on Bullet, as a scene system. The application
// creates it, adds it to the scene and binds it in the scene's container:
//
//   PhysicsWorld physics;
//   scene.AddSystem(physics);
//   scene.GetContainer().Bind<PhysicsWorld>(physics);
//
// RigidBody, colliders and joints find it there when they are enabled. Let
// the world outlive the scene, or remove it from the scene before it goes; a
// world that goes first takes itself out of every scene it has stepped or
// simulated components of.
//
// Each fixed step (0.02 s): kinematic bodies and moved static colliders and
// triggers take their entities' poses; Bullet steps once; dynamic bodies
// write their poses back to their entities; then the contact and trigger
// callbacks run, collected after the step. A callback goes to every active,
// enabled component of the collider's entity and, when the collider hangs
// under a body on a parent entity, of the body's entity too; the collider
// with the lower registration number hears first. The calls of one step run
// in the order of the pairs (by the lower, then the higher registration
// number), whatever their kind. A pair that ends because a side was disabled
// gets its exit call at the next step; one that ends because a side was
// destroyed gets it at once, in the end-of-frame destruction, on the side that
// stays (the collider it names is still alive during the call).
// "Registration" is when a collider was last enabled.
//
// Who meets whom: solid colliders make contacts when at least one side is a
// dynamic body (a kinematic body against static geometry makes none); a
// trigger reports every collider it overlaps, solid or trigger, when at least
// one of the two moves with a body (dynamic or kinematic). Contacts count
// from 1 cm apart, triggers from a real overlap; a collider never meets its
// own body. Relative velocity: see Collision.
//
// Queries see the world as of the last step plus everything enabled since.
// Results come in one documented order: the ray and sweep queries report the
// nearest hit (ties: the first-registered collider); overlap queries list
// colliders in registration order and drop the ones past the buffer's end.
// Layer masks filter by the hit collider's own entity layer; the layer matrix
// and ignore pairs by the layer of what a collider moves with (its body's
// entity, or its own for static geometry and triggers).
//
// Shapes take their entity's scale when a collider is enabled or one of its
// settings changes; moving a collider to another parent takes effect when it
// is enabled again.
#include "engine/math/Math.h"
#include "engine/physics/PhysicsEnums.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneSystem.h"

#include <limits>
#include <memory>
#include <span>

namespace Engine {

class Collider;
class RigidBody;
class BallJoint;

class PhysicsWorld final : public SceneSystem, public Object {
public:
    static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

    PhysicsWorld();
    ~PhysicsWorld() override;

    Vec3 Gravity() const;  // m/s²
    void SetGravity(const Vec3& metresPerSecondSquared);

    /// One physics step of `dt` seconds with its callbacks (FixedStep does it with Time::FIXED_DELTA).
    void Step(float dt);

    // Queries --------------------------------------------------------------------
    /// Nearest collider along a ray from origin (direction need not be unit).
    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = INFINITE_DISTANCE,
                 LayerMask mask = Layers::ALL, QueryTriggers triggers = QueryTriggers::Collide);
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = INFINITE_DISTANCE,
                 LayerMask mask = Layers::ALL, QueryTriggers triggers = QueryTriggers::Collide);
    /// Nearest collider on the segment from start to end.
    bool Linecast(const Vec3& start, const Vec3& end, RaycastHit& hit, LayerMask mask = Layers::ALL,
                  QueryTriggers triggers = QueryTriggers::Collide);
    /// Colliders touching the sphere, into `results`; returns how many were written.
    int OverlapSphere(const Vec3& center, float radius, std::span<Collider*> results, LayerMask mask = Layers::ALL,
                      QueryTriggers triggers = QueryTriggers::Collide);
    /// Colliders touching the capsule whose cap centres are point0 and point1.
    int OverlapCapsule(const Vec3& point0, const Vec3& point1, float radius, std::span<Collider*> results,
                       LayerMask mask = Layers::ALL, QueryTriggers triggers = QueryTriggers::Collide);
    /// Moves the body's solid colliders along direction up to maxDistance and
    /// reports the first other collider they would touch.
    bool SweepTest(RigidBody& body, const Vec3& direction, RaycastHit& hit, float maxDistance = INFINITE_DISTANCE,
                   LayerMask mask = Layers::ALL, QueryTriggers triggers = QueryTriggers::Collide);

    /// Stops (or restores) contacts and trigger calls between the two. The
    /// pair is kept by what the colliders move with: for colliders of
    /// compound bodies it applies between the two bodies.
    void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool IsCollisionIgnored(const Collider& a, const Collider& b) const;

    /// Makes pairs made before a change of the layer matrix follow the new matrix.
    void RefreshCollisionFilters();

    int BodyCount() const;
    int ColliderCount() const;
    /// Pairs of objects whose boxes overlap and that passed the pair filter (the narrow phase's work).
    int BroadphasePairs() const;
    /// Wall-clock milliseconds the last Step took, callbacks included (the debug overlay).
    float LastStepMs() const { return _lastStepMs; }

    // SceneSystem --------------------------------------------------------------
    void FixedStep(Scene& scene) override;
    void OnComponentDestroyed(Component& component) override;

    // Used by the physics components -----------------------------------------
    void AddBody(RigidBody& body);
    void RemoveBody(RigidBody& body);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    /// A collider's shape, centre or trigger flag changed.
    void ColliderChanged(Collider& collider);
    /// A body's settings changed (kinematic, mass ...).
    void BodyChanged(RigidBody& body);
    void AddJoint(BallJoint& joint);
    void RemoveJoint(BallJoint& joint);
    /// A joint's connection changed: the constraint is rebuilt before the next step.
    void JointChanged(BallJoint& joint);
    /// The world a component was injected with, else the one bound in its
    /// scene's container; nullptr (with an error) when there is none.
    static PhysicsWorld* Of(const Component& component, const Ref<PhysicsWorld>& injected = {});

    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
    float _lastStepMs = 0;
};

}  // namespace Engine
