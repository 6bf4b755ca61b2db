// PhysicsWorld: which colliders move with which body, the shapes Bullet sees,
// the bodies' mass and flags, and the joints between them.
#include "engine/log/Log.h"
#include "engine/physics/BallJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsInternals.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Entity.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace Engine {

using namespace PhysicsInternal;

namespace {

// Never returns null, so callers can use the shape at once. Sizes have a small floor, which keeps
// zero or negative values from making a degenerate shape.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s) {
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            // The floor works per axis: half extents (0, 1, 1) become (0.0001, 1, 1).
            return std::make_unique<btBoxShape>(ToBt(glm::max(s.halfExtents, Vec3(1e-4f))));
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(std::max(s.radius, 1e-4f));
        case ColliderShape::Kind::Capsule: {
            float r = std::max(s.radius, 1e-4f);
            // The collider's height includes both caps, Bullet's does not. Height 2 with radius
            // 0.5 leaves a cylinder of 1; height 0.8 leaves 0, which is a sphere.
            float cylinder = std::max(s.height - 2.0f * r, 0.0f);
            switch (s.direction) {
                case CapsuleDirection::X: return std::make_unique<btCapsuleShapeX>(r, cylinder);
                case CapsuleDirection::Y: return std::make_unique<btCapsuleShape>(r, cylinder);
                case CapsuleDirection::Z: return std::make_unique<btCapsuleShapeZ>(r, cylinder);
            }
            break;
        }
        case ColliderShape::Kind::Plane:
            // The plane passes through its own origin facing local Y; Attach places and turns it
            // through the object's transform.
            return std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0.0f);
    }
    return std::make_unique<btEmptyShape>();
}

// Climbs from the collider's own entity to the root and takes the nearest body. A RigidBody
// without a state is passed over and the climb goes on.
BodyState* FindOwningBody(const Collider& c) {
    for (const Entity* e = &c.GetEntity(); e; e = e->Parent())
        if (RigidBody* rb = e->GetComponent<RigidBody>(); rb && rb->State()) return rb->State();
    return nullptr;
}

// Velocity factor per step 1 / (1 + drag·dt) as Bullet's damping d: v *= (1 - d)^dt.
float ToDamping(float drag) {
    // Zero or negative drag means no damping.
    if (drag <= 0) return 0;
    const float dt = Time::FIXED_DELTA;
    // Solving (1 - d)^dt = 1 / (1 + drag·dt) for d. If dt were 0.02, drag 1 would give d = 1 -
    // 1.02^-50, about 0.63, and 0.37^0.02 is again about 1 / 1.02.
    return Math::Clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

}  // namespace

// The centre goes through the entity's transform, while the result holds only position and
// rotation, since a btTransform built this way carries no scale.
btTransform PhysicsInternal::ColliderPose(const Collider& collider) {
    const Transform& t = collider.GetTransform();
    return ToBt(t.TransformPoint(collider.Center()), t.Rotation());
}

// The child index can serve as an index into solids because RebuildBodyShape adds the compound's
// children in that order. Changing solids therefore requires a rebuild before the next query.
ColliderState* PhysicsInternal::ResolveCollider(const btCollisionObject* object, int childIndex) {
    auto* p = object ? static_cast<PhysicsObject*>(object->getUserPointer()) : nullptr;
    if (!p) return nullptr;
    if (p->kind == PhysicsObject::Kind::Collider) return static_cast<ColliderState*>(p);
    auto* b = static_cast<BodyState*>(p);
    if (b->solids.empty()) return nullptr;
    if (!b->usesCompound) return b->solids.front();
    // An unusable index still names a collider of the right body instead of losing the hit.
    if (childIndex < 0 || static_cast<size_t>(childIndex) >= b->solids.size()) return b->solids.front();
    return b->solids[static_cast<size_t>(childIndex)];
}

// The order matters: attaching colliders marks their bodies' shapes dirty, the second pass
// rebuilds each marked body once however many colliders joined it, and joints come last, when the
// bodies are configured and in the world.
void PhysicsWorld::Impl::UpdateTopology() {
    if (!topologyDirty) return;
    // Cleared before the work, so a change flagged during the passes is kept for the next call.
    topologyDirty = false;
    for (auto& c : colliders)
        if (c->dirty) {
            Detach(*c);
            Attach(*c);
            c->dirty = false;
        }
    for (auto& b : bodies)
        if (b->shapeDirty) RebuildBodyShape(*b);
    ConnectJoints();
}

void PhysicsWorld::Impl::Detach(ColliderState& c) {
    if (c.object) {
        // Bullet keeps plain pointers, so the object must leave the world before it is freed.
        if (c.inWorld) world.removeCollisionObject(c.object.get());
        c.inWorld = false;
        c.object.reset();
    } else if (c.body) {
        // The body lets go of the shape now: the shape may be freed right after.
        BodyState* body = c.body;
        std::erase(body->solids, &c);
        c.body = nullptr;
        RebuildBodyShape(*body);
    }
    // A trigger that rides on a body takes the first branch, so its link to the body is cleared
    // here.
    c.body = nullptr;
}

// Expects a collider that Detach has just released. A solid under a body becomes part of that
// body's shape; triggers and colliders without a body get a collision object of their own.
void PhysicsWorld::Impl::Attach(ColliderState& c) {
    Collider& col = *c.owner;
    ColliderShape desc = col.Shape();
    BodyState* body = FindOwningBody(col);
    c.trigger = col.IsTrigger();
    c.triggerMask = c.trigger ? col.TriggerMask() : Layers::ALL;
    c.layer = col.GetEntity().Layer();
    if (desc.kind == ColliderShape::Kind::Plane && body) {
        col.LogWarning("a plane is static ground and cannot move with the body of '" + body->owner->GetEntity().Name() +
                       "'; '" + col.GetEntity().Name() + "' is left out of the simulation");
        // With neither an object nor a body the collider cannot be hit, and a later Detach has
        // nothing to undo.
        return;
    }
    // This frees the previous shape, which is possible only because Detach made the object or body
    // drop it first.
    c.shape = MakeShape(desc);
    if (body && !c.trigger) {
        c.body = body;
        // Keeps solids sorted by id, so child order does not depend on the order of attaching: 5
        // goes between 2 and 7.
        auto pos = std::lower_bound(body->solids.begin(), body->solids.end(), &c,
                                    [](ColliderState* x, ColliderState* y) { return x->id < y->id; });
        body->solids.insert(pos, &c);
        body->shapeDirty = true;
        return;
    }
    c.body = body;
    c.object = std::make_unique<btCollisionObject>();
    c.object->setCollisionShape(c.shape.get());
    // Cast to the base before it becomes a void*, because readers cast it back to PhysicsObject.
    c.object->setUserPointer(static_cast<PhysicsObject*>(&c));
    int flags = 0;
    if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (body) {
        // A trigger under a body moves with it, so it is kinematic and kept awake; without a body
        // the object is static and may sleep.
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        c.object->setActivationState(DISABLE_DEACTIVATION);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        c.object->setActivationState(ISLAND_SLEEPING);
    }
    c.object->setCollisionFlags(flags);
    c.object->setWorldTransform(ColliderPose(col));
    c.version = col.GetTransform().Version();
    // Bullet's group filter lets every pair through; layers are not expressed in it.
    world.addCollisionObject(c.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    c.inWorld = true;
}

void PhysicsWorld::Impl::RebuildBodyShape(BodyState& b) {
    b.shapeDirty = false;
    const Transform& t = b.owner->GetTransform();
    btTransform bodyPose = ToBt(t.Position(), t.Rotation());
    btCollisionShape* shape = &b.empty;
    std::unique_ptr<btCompoundShape> compound;
    b.usesCompound = false;
    // A single centred solid on the body's own entity has no offset, so its shape is used
    // directly. Any offset, or a second solid, needs a compound; no solids leaves the empty shape.
    if (b.solids.size() == 1 && &b.solids[0]->owner->GetEntity() == &b.owner->GetEntity() &&
        b.solids[0]->owner->Center() == Vec3(0, 0, 0)) {
        shape = b.solids[0]->shape.get();
    } else if (!b.solids.empty()) {
        compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
        for (ColliderState* s : b.solids) {
            // The collider's pose seen from the body: without rotation, a body at x = 10 and a
            // collider at x = 12 give an offset of 2. SweepTest reads it again.
            s->localInBody = bodyPose.inverse() * ColliderPose(*s->owner);
            compound->addChildShape(s->localInBody, s->shape.get());
        }
        shape = compound.get();
        b.usesCompound = true;
    }
    // The body leaves the world while its shape changes. Clearing inWorld makes ConfigureBody add
    // it again with the new shape.
    if (b.inWorld) world.removeRigidBody(b.rb.get());
    b.inWorld = false;
    b.rb->setCollisionShape(shape);
    b.compound = std::move(compound);  // the old compound goes only now
    ConfigureBody(b);
}

void PhysicsWorld::Impl::ConfigureBody(BodyState& b) {
    RigidBody& r = *b.owner;
    btRigidBody& rb = *b.rb;
    // Bullet files bodies as static, kinematic or dynamic when they are added:
    // only a change of kind (or of shape, which removed the body) needs a new add.
    const bool readd = !b.inWorld || rb.isKinematicObject() != r.IsKinematic();
    if (readd && b.inWorld) world.removeRigidBody(&rb);
    // Read before setMassProps, which marks a body of mass 0 static; writing these saved flags
    // back afterwards removes that mark.
    int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (r.IsKinematic()) {
        rb.setMassProps(0, btVector3(0, 0, 0));
        // Mass 0 marks a Bullet body static: a kinematic one must stay off that list to get its velocity.
        rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0, 0, 0);
        btCollisionShape* shape = rb.getCollisionShape();
        const float mass = r.Mass() > 0 ? r.Mass() : 1.0f;  // content is checked in RigidBody::Awake
        // The empty shape has no inertia to compute. The zero vector stays, which Bullet takes as
        // a body that torque cannot turn.
        if (shape && shape != &b.empty) shape->calculateLocalInertia(mass, inertia);
        rb.setMassProps(mass, inertia);
        rb.setCollisionFlags(flags);
        // Forced because setActivationState does not replace DISABLE_DEACTIVATION, and a body must
        // be able to sleep again after being kinematic.
        rb.forceActivationState(r.CanSleep() ? ACTIVE_TAG : DISABLE_DEACTIVATION);
    }
    rb.setDamping(ToDamping(r.Drag()), ToDamping(r.AngularDrag()));
    unsigned m = r.GetConstraints();
    // A factor of 0 stops motion along that axis: freezing only Y gives (1, 0, 1).
    rb.setLinearFactor(btVector3(m & Constraints::FREEZE_POSITION_X ? 0.f : 1.f, m & Constraints::FREEZE_POSITION_Y ? 0.f : 1.f,
                                 m & Constraints::FREEZE_POSITION_Z ? 0.f : 1.f));
    rb.setAngularFactor(btVector3(m & Constraints::FREEZE_ROTATION_X ? 0.f : 1.f, m & Constraints::FREEZE_ROTATION_Y ? 0.f : 1.f,
                                  m & Constraints::FREEZE_ROTATION_Z ? 0.f : 1.f));
    // Must be set before the body is added, as addRigidBody reads this flag to decide about
    // gravity.
    if (r.UseGravity()) rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    else rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // addRigidBody gives world gravity to dynamic bodies that use it; a body staying in the world gets it here.
    rb.setGravity(r.UseGravity() && !r.IsKinematic() ? world.getGravity() : btVector3(0, 0, 0));
    float ccd = 0;
    // Otherwise ccd stays 0, which turns Bullet's continuous test off.
    if (r.IsContinuous() && rb.getCollisionShape() != &b.empty) {
        // The swept sphere fits inside the body's thinnest side.
        btVector3 lo, hi;
        rb.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 half = (hi - lo) * 0.5f;
        // Half sides of 1, 0.5 and 2 give 0.5: the test starts once a step moves the body more
        // than 0.5, with a sphere of radius 0.45.
        ccd = std::min({half.x(), half.y(), half.z()});
    }
    rb.setCcdMotionThreshold(ccd);
    rb.setCcdSweptSphereRadius(ccd * 0.9f);
    // setMassProps changes only the local inertia; this brings the world-space tensor into line
    // with it and the current rotation.
    rb.updateInertiaTensor();
    b.layer = r.GetEntity().Layer();
    b.kinematic = r.IsKinematic();
    if (readd) {
        world.addRigidBody(&rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        b.inWorld = true;
    }
}

// Joints ------------------------------------------------------------------------------

void PhysicsWorld::Impl::DropConstraint(JointState& j) {
    // Removed from the world before it is freed, as the world holds only a pointer.
    if (j.constraint) world.removeConstraint(j.constraint.get());
    j.constraint.reset();
    j.a = j.b = nullptr;
}

// Connects only joints that have no constraint yet, so it can run repeatedly; a joint that is
// skipped gets another try at the next topology update.
void PhysicsWorld::Impl::ConnectJoints() {
    for (auto& j : joints) {
        if (j->constraint) continue;
        BallJoint& joint = *j->owner;
        RigidBody* self = joint.GetComponent<RigidBody>();
        RigidBody* other = joint.ConnectedBody();
        if (!other) continue;
        if (!self) {
            joint.LogWarning("'" + joint.GetEntity().Name() + "' has no RigidBody to connect");
            continue;
        }
        BodyState* a = FindBody(*self);
        BodyState* b = FindBody(*other);
        // A body not known to this world yet, or a joint from a body to itself, is skipped without
        // a warning.
        if (!a || !b || a == b) continue;
        // From the entities' poses, not the bodies': a body placed by hand this
        // frame (a trailer put behind its car) takes that pose only in the step.
        btVector3 anchor = ToBt(joint.GetTransform().TransformPoint(joint.Anchor()));
        const Transform& ta = a->entity->GetTransform();
        const Transform& tb = b->entity->GetTransform();
        // Both pivots are the same world point in each body's own space: unrotated bodies at x = 0
        // and x = 4 with an anchor at x = 1 get 1 and -3.
        btVector3 pivotA = ToBt(ta.Position(), ta.Rotation()).inverse() * anchor;
        btVector3 pivotB = ToBt(tb.Position(), tb.Rotation()).inverse() * anchor;
        j->constraint = std::make_unique<btPoint2PointConstraint>(*a->rb, *b->rb, pivotA, pivotB);
        j->a = a;
        j->b = b;
        // The true argument turns off collisions between the two linked bodies.
        world.addConstraint(j->constraint.get(), true);
        // A sleeping body would not react to the new joint, so both are woken.
        a->rb->activate();
        b->rb->activate();
    }
}

// The constraint refers to both Bullet bodies, so it must be dropped before either of them goes
// away.
void PhysicsWorld::Impl::DisconnectJointsOf(BodyState& b) {
    for (auto& j : joints)
        if (j->a == &b || j->b == &b) {
            DropConstraint(*j);
            topologyDirty = true;  // reconnects when the body comes back
        }
}

}  // namespace Engine
