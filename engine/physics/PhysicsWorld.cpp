/*
 * Ties the scene's bodies, colliders and joints to Bullet objects, runs the fixed step and decides
 * which pairs may meet. The Add calls create a state, link it to its component and mark the
 * topology dirty; UpdateTopology brings Bullet up to date before a step or a change of ignore
 * pairs. A step copies poses in, lets Bullet advance, copies poses back, then collects contacts
 * and delivers callbacks. For a possible pair Bullet asks PairFilter, and ShouldPair answers from
 * the states behind the objects' user pointers, so a state must stay alive while its object is in
 * the world.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/log/Log.h"
#include "engine/physics/BallJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsInternals.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>

namespace Engine {

using namespace PhysicsInternal;

PhysicsWorld::Impl::Impl(PhysicsWorld& owner) : self(&owner) {
    // Set before the filter is installed, because needBroadphaseCollision follows this pointer
    // without a check.
    filter.world = this;
    // Boxes and capsules on a plane get several contact points a step, not one:
    // a sliding car would otherwise rock and sink into plane ground.
    config.setPlaneConvexMultipointIterations();
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(btVector3(0, -9.81f, 0));
    // Static geometry never moves on its own: its boxes are refreshed when its entity moves.
    world.setForceUpdateAllAabbs(false);
    queryObject.setCollisionShape(&querySphere);
    // The contact lists are reused from step to step, so this room is paid for once; a busier
    // scene still works, as they grow.
    collected.reserve(512);
    order.reserve(512);
    previous.reserve(512);
    next.reserve(512);
    pending.reserve(512);
    candidates.reserve(64);
}

PhysicsWorld::Impl::~Impl() {
    // Joints go first because a Bullet constraint refers to its bodies, which must still exist
    // when it is removed. Components that outlive the world get a null state, or they would keep a
    // pointer into freed memory.
    for (auto& j : joints) {
        if (j->constraint) world.removeConstraint(j->constraint.get());
        if (j->owner) j->owner->SetState(nullptr);
    }
    for (auto& b : bodies) {
        if (b->inWorld) world.removeRigidBody(b->rb.get());
        if (b->owner) b->owner->SetState(nullptr);
    }
    for (auto& c : colliders) {
        if (c->inWorld) world.removeCollisionObject(c->object.get());
        if (c->owner) c->owner->SetState(nullptr);
    }
}

BodyState* PhysicsWorld::Impl::FindBody(const RigidBody& body) const {
    // A body registered with another world counts as unknown here, so calls on this world leave it
    // alone.
    BodyState* s = body.State();
    return s && s->world == this ? s : nullptr;
}

ColliderState* PhysicsWorld::Impl::FindCollider(const Collider& collider) const {
    ColliderState* s = collider.State();
    return s && s->world == this ? s : nullptr;
}

// Bullet recreates the object's broadphase proxy, which drops its pairs and puts new ones through
// the filter. An object outside the world has no handle and is skipped.
void PhysicsWorld::Impl::Refresh(btCollisionObject* object) {
    if (object && object->getBroadphaseHandle()) world.refreshBroadphaseProxy(object);
}

void PhysicsInternal::EnsureTopology(PhysicsWorld::Impl& world) { world.UpdateTopology(); }
int PhysicsInternal::EntityLayer(const Entity& e) { return e.Layer(); }
uint32_t PhysicsInternal::EntityHooks(const Entity& e) { return e.ListenedHooks(); }

// PhysicsWorld ---------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>(*this)) {}

// An expired link means that the scene is gone, so the raw pointer stored beside it is not
// followed.
PhysicsWorld::~PhysicsWorld() {
    // Going before a scene it serves: that scene must not call this world again.
    for (auto& [scene, link] : _impl->scenes)
        if (!link.expired()) scene->RemoveSystem(*this);
}

namespace {
// Lives in a scene's container as long as the scene: tells the world whether the scene is still there.
struct SceneLink {};
}  // namespace

// The address alone does not identify a scene: a new one may be allocated where a dead one stood.
// The link must be alive as well, otherwise the scene is tracked afresh.
void PhysicsWorld::Impl::Track(Scene& scene) {
    for (auto& [s, link] : scenes)
        if (s == &scene && !link.expired()) return;
    std::erase_if(scenes, [](auto& entry) { return entry.second.expired(); });
    auto link = std::make_shared<SceneLink>();
    // The world's address in the name keeps the links of several worlds in one container apart.
    // The world itself keeps a weak pointer, so it does not prolong the link's life.
    scene.GetContainer().BindShared<SceneLink>(link, "PhysicsWorld@" + std::to_string(reinterpret_cast<uintptr_t>(self)));
    scenes.emplace_back(&scene, std::weak_ptr<void>(link));
}

Vec3 PhysicsWorld::Gravity() const { return FromBt(_impl->world.getGravity()); }

void PhysicsWorld::SetGravity(const Vec3& g) {
    _impl->world.setGravity(ToBt(g));
    // A Bullet body carries its own gravity, so the new value is written to the simulated ones
    // too. They are woken because a sleeping body would stay where it is even if gravity now
    // pulled it sideways.
    for (auto& b : _impl->bodies)
        if (b->inWorld && !b->owner->IsKinematic() && b->owner->UseGravity()) {
            b->rb->setGravity(ToBt(g));
            b->rb->activate();
        }
}

// Rebuilds the proxy of every object in the world, so the cost grows with the scene; meant for a
// change of rules, not for each step.
void PhysicsWorld::RefreshCollisionFilters() {
    for (auto& b : _impl->bodies)
        if (b->inWorld) _impl->Refresh(b->rb.get());
    for (auto& c : _impl->colliders)
        if (c->inWorld) _impl->Refresh(c->object.get());
}

int PhysicsWorld::BodyCount() const { return static_cast<int>(_impl->bodies.size()); }
int PhysicsWorld::ColliderCount() const { return static_cast<int>(_impl->colliders.size()); }
int PhysicsWorld::BroadphasePairs() const {
    return _impl->world.getPairCache()->getNumOverlappingPairs();
}

PhysicsWorld* PhysicsWorld::Of(const Component& component, const Ref<PhysicsWorld>& injected) {
    if (PhysicsWorld* world = injected.Get()) return world;
    PhysicsWorld* world = component.GetScene().GetContainer().Resolve<PhysicsWorld>();
    if (!world)
        component.LogError("no PhysicsWorld is bound in the scene's container; '" + component.GetEntity().Name() +
                           "' is not simulated");
    return world;
}

void PhysicsWorld::FixedStep(Scene& scene) {
    // Lets the destructor find this scene even if no component of it ever registered here.
    _impl->Track(scene);
    Step(Time::FIXED_DELTA);
}

void PhysicsWorld::Step(float dt) {
    Impl& w = *_impl;
    // A nested step would clear and refill the contact lists that DeliverContacts is still walking
    // through.
    if (w.stepping) {
        Log::Error("PhysicsWorld", "Step called from a contact or trigger callback; the step in progress is not finished");
        return;
    }
    // Written this way round so that NaN is turned away along with zero and negative values.
    if (!(dt > 0)) return;
    // The initialiser sets the flag and binds to it in one go; the destructor clears it on every
    // way out, an exception from a callback included.
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{w.stepping = true};
    const auto began = std::chrono::steady_clock::now();
    // Comes before SyncPoses, which skips whatever is not in the world yet.
    w.UpdateTopology();
    w.SyncPoses();
    // With at most one substep of length dt, Bullet makes exactly one internal step and carries no
    // time over: 0.02 / 0.02 = 1.
    w.world.stepSimulation(dt, 1, dt);
    // Poses are written back before the callbacks, so these see entities where the step left them.
    w.WriteBackPoses();
    w.CollectContacts();
    w.DeliverContacts();
    _lastStepMs = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - began).count();
}

void PhysicsWorld::OnComponentDestroyed(Component& component) {
    if (auto* c = dynamic_cast<Collider*>(&component)) {
        // RemoveCollider leaves the pair records of the last step in place, and their exits would
        // come with the next step. A destroyed collider can't wait for that: ForgetCollider
        // delivers the exits now and clears the pointers to it.
        RemoveCollider(*c);
        _impl->ForgetCollider(*c);
    } else if (auto* b = dynamic_cast<RigidBody*>(&component)) {
        RemoveBody(*b);
        _impl->ForgetBody(*b);
    } else if (auto* j = dynamic_cast<BallJoint*>(&component)) {
        RemoveJoint(*j);
    }
}

// Registration ----------------------------------------------------------------------

void PhysicsWorld::AddBody(RigidBody& body) {
    Impl& w = *_impl;
    if (body.State()) return;
    w.Track(body.GetScene());
    auto state = std::make_unique<BodyState>();
    BodyState& s = *state;
    // Bodies and colliders draw on one rising counter, so a lower id means an earlier
    // registration; contact pairs are ordered by the colliders' ids.
    s.id = ++w.nextId;
    s.owner = &body;
    s.entity = &body.GetEntity();
    s.world = &w;
    s.layer = body.GetEntity().Layer();
    // The body starts with an empty shape and no motion state, because SyncPoses and
    // WriteBackPoses carry the poses instead.
    btRigidBody::btRigidBodyConstructionInfo info(body.Mass(), nullptr, &s.empty, btVector3(0, 0, 0));
    s.rb = std::make_unique<btRigidBody>(info);
    // The cast to the base matters: Describe turns the void pointer back into a PhysicsObject, and
    // that must be the same type that was stored.
    s.rb->setUserPointer(static_cast<PhysicsObject*>(&s));
    const Transform& t = body.GetTransform();
    btTransform pose = ToBt(t.Position(), t.Rotation());
    s.rb->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the gap between these two poses. With this
    // one left at the origin, a body at x = 10 would seem to move at 500 m/s in a 0.02 s step.
    s.rb->setInterpolationWorldTransform(pose);
    // Remembering the version keeps SyncPoses from taking the starting pose for a teleport.
    s.version = t.Version();
    // The motion it kept while out of the world (read before the body answers from Bullet).
    s.rb->setLinearVelocity(ToBt(body.Velocity()));
    s.rb->setAngularVelocity(ToBt(body.AngularVelocity()));
    w.bodies.push_back(std::move(state));
    body.SetState(&s);
    w.ConfigureBody(s);
    // Colliders below this body now move with it.
    Entity& root = body.GetEntity();
    for (auto& c : w.colliders)
        if (c->owner && (&c->owner->GetEntity() == &root || c->owner->GetEntity().IsDescendantOf(&root))) c->dirty = true;
    s.shapeDirty = true;
    w.topologyDirty = true;
}

void PhysicsWorld::RemoveBody(RigidBody& body) {
    Impl& w = *_impl;
    BodyState* s = w.FindBody(body);
    if (!s) return;
    // Constraints on this body must go before the Bullet body they refer to is freed.
    w.DisconnectJointsOf(*s);
    for (auto& c : w.colliders)
        if (c->body == s) {
            w.Detach(*c);
            // The collider stays registered without this body, and the next topology update has to
            // place it anew.
            c->dirty = true;
            w.topologyDirty = true;
        }
    if (s->inWorld) w.world.removeRigidBody(s->rb.get());
    s->inWorld = false;
    body.SetState(nullptr);
    // Frees the state and its Bullet body, so this comes after the world and the component have
    // let go of them.
    std::erase_if(w.bodies, [s](auto& p) { return p.get() == s; });
}

void PhysicsWorld::AddCollider(Collider& collider) {
    Impl& w = *_impl;
    if (collider.State()) return;
    w.Track(collider.GetScene());
    auto state = std::make_unique<ColliderState>();
    state->id = ++w.nextId;
    state->owner = &collider;
    state->entity = &collider.GetEntity();
    state->world = &w;
    state->trigger = collider.IsTrigger();
    collider.SetState(state.get());
    w.colliders.push_back(std::move(state));
    // Just the record is made here; the Bullet side waits for UpdateTopology, so many colliders
    // enabled together share one update.
    w.topologyDirty = true;
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    Impl& w = *_impl;
    ColliderState* s = w.FindCollider(collider);
    if (!s) return;
    w.Detach(*s);
    collider.SetState(nullptr);
    std::erase_if(w.colliders, [s](auto& p) { return p.get() == s; });
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
    if (ColliderState* s = _impl->FindCollider(collider)) {
        // Marking is enough: several changes before the next step lead to one rebuild.
        s->dirty = true;
        _impl->topologyDirty = true;
    }
}

void PhysicsWorld::BodyChanged(RigidBody& body) {
    // Unlike a collider's change, this is applied at once.
    if (BodyState* s = _impl->FindBody(body)) _impl->ConfigureBody(*s);
}

void PhysicsWorld::AddJoint(BallJoint& joint) {
    Impl& w = *_impl;
    if (joint.State()) return;
    auto state = std::make_unique<JointState>();
    state->owner = &joint;
    state->world = &w;
    joint.SetState(state.get());
    w.joints.push_back(std::move(state));
    w.topologyDirty = true;
}

void PhysicsWorld::RemoveJoint(BallJoint& joint) {
    Impl& w = *_impl;
    JointState* s = joint.State();
    if (!s) return;
    w.DropConstraint(*s);
    joint.SetState(nullptr);
    std::erase_if(w.joints, [s](auto& p) { return p.get() == s; });
}

void PhysicsWorld::JointChanged(BallJoint& joint) {
    if (JointState* s = joint.State()) {
        _impl->DropConstraint(*s);
        _impl->topologyDirty = true;
    }
}

// Ignore pairs ------------------------------------------------------------------------

namespace {
// The Bullet object a collider's contacts come from: its own, or its body's.
const btCollisionObject* ObjectOf(const Collider& c) {
    // A collider with an object of its own is answered by that; a solid one that is part of a body
    // is answered by the body. Null means that neither has been built.
    ColliderState* s = c.State();
    if (!s) return nullptr;
    if (s->object) return s->object.get();
    return s->body ? s->body->rb.get() : nullptr;
}
}  // namespace

// Compares Bullet objects, not colliders, so ignoring one part of a car against a wall lets the
// whole car through. Entries with a vanished side are skipped here and purged by the next
// IgnoreCollision.
bool PhysicsWorld::Impl::IsIgnored(const btCollisionObject* a, const btCollisionObject* b) const {
    for (auto& [ra, rb] : ignored) {
        Collider* ca = ra.Get();
        Collider* cb = rb.Get();
        if (!ca || !cb) continue;
        const btCollisionObject* oa = ObjectOf(*ca);
        const btCollisionObject* ob = ObjectOf(*cb);
        if ((oa == a && ob == b) || (oa == b && ob == a)) return true;
    }
    return false;
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    Impl& w = *_impl;
    // The objects must be up to date, or ObjectOf could return null for a collider just enabled
    // and its pairs would not be refreshed.
    w.UpdateTopology();
    // Removing the pair in either order first prevents duplicates when it is ignored twice, and is
    // the whole of the restore when ignore is false.
    std::erase_if(w.ignored, [&](auto& p) {
        return !p.first || !p.second || (p.first == &a && p.second == &b) || (p.first == &b && p.second == &a);
    });
    if (ignore) w.ignored.emplace_back(Ref<Collider>(a), Ref<Collider>(b));
    // Drop the pairs the broadphase already made, so the new rule holds from the next step.
    w.Refresh(const_cast<btCollisionObject*>(ObjectOf(a)));
    w.Refresh(const_cast<btCollisionObject*>(ObjectOf(b)));
}

// Answers for the two colliders as they were given, in either order, not for other colliders of
// the same bodies.
bool PhysicsWorld::IsCollisionIgnored(const Collider& a, const Collider& b) const {
    for (auto& [ra, rb] : _impl->ignored)
        if ((ra == &a && rb == &b) || (ra == &b && rb == &a)) return true;
    return false;
}

// Broadphase filter ---------------------------------------------------------------------

namespace {
// The facts the filter needs, in one form for bodies and separate colliders. The default mask
// limits nothing, so a body never narrows a trigger's choice.
struct ObjectInfo {
    const BodyState* owner = nullptr;  // the body it belongs to
    int layer = 0;
    bool trigger = false;
    bool dynamic = false;
    LayerMask triggerMask = Layers::ALL;
};
ObjectInfo Describe(const btCollisionObject* o) {
    ObjectInfo info;
    auto* p = static_cast<const PhysicsObject*>(o->getUserPointer());
    if (!p) return info;
    info.layer = p->layer;
    // The kind decides which downcast is valid. A separate collider is never dynamic itself,
    // though its owner may be a moving body.
    if (p->kind == PhysicsObject::Kind::Body) {
        auto* b = static_cast<const BodyState*>(p);
        info.owner = b;
        info.dynamic = !b->kinematic;
    } else {
        auto* c = static_cast<const ColliderState*>(p);
        info.owner = c->body;
        info.trigger = c->trigger;
        info.triggerMask = c->triggerMask;
    }
    return info;
}
// Whether a trigger listener on `self`'s side would hear of meeting `other`.
bool WantsTrigger(const PhysicsObject& self, const ObjectInfo& info, const PhysicsObject& other) {
    // A trigger whose mask shares no layer with the other object would not report it, so its
    // listeners don't count.
    if (info.trigger && !(info.triggerMask & OwnLayers(other))) return false;
    if (self.kind == PhysicsObject::Kind::Collider) return SideListens(static_cast<const ColliderState&>(self), Hooks::TRIGGER);
    const auto& body = static_cast<const BodyState&>(self);
    if (EntityHooks(*body.entity) & Hooks::TRIGGER) return true;
    // One Bullet body stands for all its solid colliders, so a listener on any of their entities
    // is enough.
    for (const ColliderState* s : body.solids)
        if (EntityHooks(*s->entity) & Hooks::TRIGGER) return true;
    return false;
}
}  // namespace

// Bullet asks when two boxes begin to overlap, not at every step, so a later change of layer or
// ignore pair needs a Refresh to take effect. The ignore list is searched last, as its cost grows
// with its length.
bool PhysicsWorld::Impl::ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const {
    if (!a->getUserPointer() || !b->getUserPointer()) return false;
    ObjectInfo ia = Describe(a), ib = Describe(b);
    // The null check matters: two static objects both have no owner and would otherwise pass for
    // one body.
    if (ia.owner && ia.owner == ib.owner) return false;  // a body never touches itself
    if (ia.trigger || ib.trigger) {
        if (!ia.owner && !ib.owner) return false;  // a trigger needs a body on one side
        // The masks combine to ALL when neither side is limited. A trigger limited to layer 8
        // leaves just that bit, so the listeners are checked.
        if ((ia.triggerMask & ib.triggerMask) != Layers::ALL) {
            // A trigger limited to some layers meets the others only when their side listens.
            auto& pa = *static_cast<const PhysicsObject*>(a->getUserPointer());
            auto& pb = *static_cast<const PhysicsObject*>(b->getUserPointer());
            if (!WantsTrigger(pa, ia, pb) && !WantsTrigger(pb, ib, pa)) return false;
        }
    } else if (!ia.dynamic && !ib.dynamic) {
        return false;  // only simulated bodies make contacts
    }
    if (!Layers::Collides(ia.layer, ib.layer)) return false;
    return ignored.empty() || !IsIgnored(a, b);
}

// Once installed, this answer replaces Bullet's own group and mask test, so the layer matrix and
// ignore pairs must be handled in ShouldPair.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (!a || !b) return false;
    return world->ShouldPair(a, b);
}

}  // namespace Engine
