// PhysicsWorld: poses in and out of Bullet around a step, and the contact and
// trigger callbacks read from the step's manifolds.
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsInternals.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Entity.h"

#include <algorithm>

namespace Engine {

using namespace PhysicsInternal;

namespace {

// m: a contact between solid shapes counts while they are this close (Bullet keeps
// points a little before the shapes touch); trigger volumes need a real overlap.
constexpr float COLLISION_CONTACT_DISTANCE = 0.01f;
constexpr float TRIGGER_CONTACT_DISTANCE = 0.0f;

uint64_t PairKey(uint32_t a, uint32_t b) {
    return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a;
}

bool IsCompound(const btCollisionObject* o) {
    auto* p = static_cast<const PhysicsObject*>(o->getUserPointer());
    return p && p->kind == PhysicsObject::Kind::Body && static_cast<const BodyState*>(p)->usesCompound;
}

bool IsDynamic(const ColliderState& c) { return c.body && !c.body->kinematic; }

Vec3 VelocityOf(const ColliderState& c) {
    if (!c.body) return {0, 0, 0};
    // Kinematic bodies get their velocity from the move Bullet just made.
    if (c.body->kinematic) return FromBt(c.body->rb->getLinearVelocity());
    return c.body->preStepVelocity;
}

template <class F>
void CallComponents(Entity& entity, F&& call) {
    auto& list = entity.Components();
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i].get();
        if (c->IsDestroying() || !c->IsActiveAndEnabled()) continue;
        call(*c);
    }
}

// The collider's entity first, then the body's entity when the collider hangs below it.
template <class F>
void CallSide(Collider& self, RigidBody* body, F&& call) {
    Entity& e = self.GetEntity();
    CallComponents(e, call);
    if (body && &body->GetEntity() != &e) CallComponents(body->GetEntity(), call);
}

Collision MakeCollision(const ContactPair& p, bool forA) {
    Collision c;
    c.collider = forA ? p.b : p.a;
    c.rigidbody = forA ? p.bodyB : p.bodyA;
    c.relativeVelocity = forA ? p.velocityA - p.velocityB : p.velocityB - p.velocityA;
    c.contactCount = p.pointCount;
    for (int i = 0; i < p.pointCount; ++i) {
        ContactPoint cp = p.points[static_cast<size_t>(i)];
        if (!forA) {
            cp.normal = -cp.normal;
            std::swap(cp.thisCollider, cp.otherCollider);
        }
        c.contacts[static_cast<size_t>(i)] = cp;
    }
    return c;
}

// A pair that ended: no points, the bodies' velocities as they are now.
ContactPair Ended(const PairRecord& r) {
    ContactPair p;
    p.key = r.key;
    p.a = r.a;
    p.b = r.b;
    p.bodyA = r.bodyA;
    p.bodyB = r.bodyB;
    p.trigger = r.trigger;
    if (r.bodyA) p.velocityA = r.bodyA->Velocity();
    if (r.bodyB) p.velocityB = r.bodyB->Velocity();
    return p;
}

void Deliver(const ContactPair& p, PhysicsWorld::Impl::Pending::Kind kind) {
    using Kind = PhysicsWorld::Impl::Pending::Kind;
    if (!p.a || !p.b) return;  // one side was destroyed
    if (p.trigger) {
        Collider& a = *p.a;
        Collider& b = *p.b;
        switch (kind) {
            case Kind::Enter:
                CallSide(a, p.bodyA, [&](Component& c) { c.OnTriggerEnter(b); });
                CallSide(b, p.bodyB, [&](Component& c) { c.OnTriggerEnter(a); });
                break;
            case Kind::Stay:
                CallSide(a, p.bodyA, [&](Component& c) { c.OnTriggerStay(b); });
                CallSide(b, p.bodyB, [&](Component& c) { c.OnTriggerStay(a); });
                break;
            case Kind::Exit:
                CallSide(a, p.bodyA, [&](Component& c) { c.OnTriggerExit(b); });
                CallSide(b, p.bodyB, [&](Component& c) { c.OnTriggerExit(a); });
                break;
        }
        return;
    }
    if (kind == Kind::Stay) return;
    const Collision forA = MakeCollision(p, true);
    const Collision forB = MakeCollision(p, false);
    const bool enter = kind == Kind::Enter;
    CallSide(*p.a, p.bodyA, [&](Component& c) { enter ? c.OnCollisionEnter(forA) : c.OnCollisionExit(forA); });
    CallSide(*p.b, p.bodyB, [&](Component& c) { enter ? c.OnCollisionEnter(forB) : c.OnCollisionExit(forB); });
}

// Wakes the sleeping dynamic bodies whose boxes overlap a region.
struct WakeBodies : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* rb = btRigidBody::upcast(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (rb && !rb->isStaticOrKinematicObject() && !rb->isActive()) rb->activate();
        return true;
    }
};

// An exit for one side only (the other is being destroyed).
void DeliverExit(const ContactPair& p, bool toA) {
    Collider& self = toA ? *p.a : *p.b;
    Collider& other = toA ? *p.b : *p.a;
    RigidBody* body = toA ? p.bodyA : p.bodyB;
    if (p.trigger) {
        CallSide(self, body, [&](Component& c) { c.OnTriggerExit(other); });
        return;
    }
    const Collision collision = MakeCollision(p, toA);
    CallSide(self, body, [&](Component& c) { c.OnCollisionExit(collision); });
}

}  // namespace

void PhysicsWorld::Impl::MoveStatic(ColliderState& c) {
    btCollisionObject& o = *c.object;
    WakeBodies wake;
    const btVector3 slop(0.05f, 0.05f, 0.05f);  // m: bodies resting on the old place
    if (btBroadphaseProxy* proxy = o.getBroadphaseHandle())
        broadphase.aabbTest(proxy->m_aabbMin - slop, proxy->m_aabbMax + slop, wake);
    o.setWorldTransform(ColliderPose(*c.owner));
    world.updateSingleAabb(&o);
    if (btBroadphaseProxy* proxy = o.getBroadphaseHandle())
        broadphase.aabbTest(proxy->m_aabbMin - slop, proxy->m_aabbMax + slop, wake);
}

void PhysicsWorld::Impl::SyncPoses() {
    for (auto& bp : bodies) {
        BodyState& b = *bp;
        if (!b.inWorld) continue;
        const Entity& e = *b.entity;
        if (e.Layer() != b.layer) {
            b.layer = e.Layer();
            Refresh(b.rb.get());
        }
        const Transform& t = e.GetTransform();
        const unsigned v = t.Version();
        if (v != b.version) {
            // Kinematic bodies follow their entity; a dynamic one was moved by hand (a teleport).
            btTransform pose = ToBt(t.Position(), t.Rotation());
            b.rb->setWorldTransform(pose);
            if (!b.kinematic) {
                b.rb->setInterpolationWorldTransform(pose);
                b.rb->activate();
            }
            world.updateSingleAabb(b.rb.get());
            b.version = v;
        }
        b.preStepVelocity = FromBt(b.rb->getLinearVelocity());
    }
    for (auto& cp : colliders) {
        ColliderState& c = *cp;
        if (!c.inWorld) continue;
        const Entity& e = *c.entity;
        if (e.Layer() != c.layer) {
            c.layer = e.Layer();
            Refresh(c.object.get());
        }
        const unsigned v = e.GetTransform().Version();
        if (v == c.version) continue;
        c.version = v;
        if (!c.body) {
            // Static geometry moved by hand: what slept on it or now lies in its way wakes up.
            MoveStatic(c);
            continue;
        }
        c.object->setWorldTransform(ColliderPose(*c.owner));
        world.updateSingleAabb(c.object.get());
    }
}

void PhysicsWorld::Impl::WriteBackPoses() {
    auto write = [](BodyState& b) {
        const btTransform& pose = b.rb->getWorldTransform();
        Transform& t = b.entity->GetTransform();
        t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        b.version = t.Version();
    };
    for (auto& bp : bodies) {
        BodyState& b = *bp;
        if (b.inWorld && !b.kinematic && b.rb->isActive()) write(b);
    }
    // A body under another body's entity moved along when its parent was
    // written after it: write it again (a few rounds cover deep nesting).
    for (int round = 0; round < 4; ++round) {
        bool moved = false;
        for (auto& bp : bodies) {
            BodyState& b = *bp;
            if (!b.inWorld || b.kinematic || b.version == b.entity->GetTransform().Version()) continue;
            if (!b.rb->isActive()) continue;
            write(b);
            moved = true;
        }
        if (!moved) break;
    }
}

namespace {

// Adds a manifold point to a pair, seen from the pair's collider a.
void AddPoint(ContactPair& pair, const btManifoldPoint& pt, bool zeroIsA) {
    if (pair.pointCount >= Collision::MAX_CONTACTS) return;
    ContactPoint& cp = pair.points[static_cast<size_t>(pair.pointCount++)];
    cp.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
    // Bullet's normal points from body1 to body0.
    cp.normal = zeroIsA ? FromBt(pt.m_normalWorldOnB) : -FromBt(pt.m_normalWorldOnB);
    cp.separation = pt.getDistance();
    cp.thisCollider = pair.a;
    cp.otherCollider = pair.b;
}

float Threshold(bool trigger) { return trigger ? TRIGGER_CONTACT_DISTANCE : COLLISION_CONTACT_DISTANCE; }

// Whether a component on either side would hear about the pair: pairs nobody hears are not collected.
bool Heard(const ColliderState& a, const ColliderState& b, bool trigger) {
    const uint32_t hooks = trigger ? Hooks::TRIGGER : Hooks::COLLISION;
    return SideListens(a, hooks) || SideListens(b, hooks);
}

}  // namespace

PhysicsInternal::ContactPair* PhysicsWorld::Impl::StartPair(ColliderState* c0, ColliderState* c1, bool trigger) {
    const bool zeroIsA = c0->id < c1->id;
    ColliderState* a = zeroIsA ? c0 : c1;
    ColliderState* b = zeroIsA ? c1 : c0;
    // Slots are reused from step to step: only the fields below are fresh.
    if (collectedCount == collected.size()) collected.emplace_back();
    ContactPair& pair = collected[collectedCount++];
    pair.manifold = nullptr;
    pair.pointCount = 0;
    pair.key = PairKey(c0->id, c1->id);
    pair.a = a->owner;
    pair.b = b->owner;
    pair.bodyA = a->body ? a->body->owner : nullptr;
    pair.bodyB = b->body ? b->body->owner : nullptr;
    pair.velocityA = VelocityOf(*a);
    pair.velocityB = VelocityOf(*b);
    pair.trigger = trigger;
    pair.zeroIsA = zeroIsA;
    return &pair;
}

void PhysicsWorld::Impl::CollectContacts() {
    collectedCount = 0;
    order.clear();
    next.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int n = manifold->getNumContacts();
        if (n == 0) continue;
        const btCollisionObject* o0 = manifold->getBody0();
        const btCollisionObject* o1 = manifold->getBody1();
        if (!IsCompound(o0) && !IsCompound(o1)) {
            // Two single shapes: one pair; its points are read later, and only if it begins now.
            ColliderState* c0 = ResolveCollider(o0, -1);
            ColliderState* c1 = ResolveCollider(o1, -1);
            if (!c0 || !c1 || c0 == c1) continue;
            const bool trigger = c0->trigger || c1->trigger;
            if (!trigger && !IsDynamic(*c0) && !IsDynamic(*c1)) continue;
            if (!Heard(*c0, *c1, trigger)) continue;
            bool touching = false;
            for (int i = 0; i < n && !touching; ++i) touching = manifold->getContactPoint(i).getDistance() <= Threshold(trigger);
            if (touching) StartPair(c0, c1, trigger)->manifold = manifold;
            continue;
        }
        // A compound body: every point may belong to another pair of colliders.
        const size_t firstOfManifold = collectedCount;
        for (int i = 0; i < n; ++i) {
            const btManifoldPoint& pt = manifold->getContactPoint(i);
            ColliderState* c0 = ResolveCollider(o0, pt.m_index0);
            ColliderState* c1 = ResolveCollider(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const bool trigger = c0->trigger || c1->trigger;
            if (!trigger && !IsDynamic(*c0) && !IsDynamic(*c1)) continue;
            if (pt.getDistance() > Threshold(trigger) || !Heard(*c0, *c1, trigger)) continue;
            const uint64_t key = PairKey(c0->id, c1->id);
            ContactPair* pair = nullptr;
            for (size_t k = firstOfManifold; k < collectedCount && !pair; ++k)
                if (collected[k].key == key) pair = &collected[k];
            if (!pair) pair = StartPair(c0, c1, trigger);
            if (!trigger) AddPoint(*pair, pt, c0->id < c1->id);
        }
    }
    for (size_t i = 0; i < collectedCount; ++i) order.emplace_back(collected[i].key, static_cast<uint32_t>(i));
    std::sort(order.begin(), order.end());
    // One pair may come from several manifolds (compound against compound): merge them into the first.
    size_t out = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        if (out > 0 && order[out - 1].first == order[i].first) {
            ContactPair& into = collected[order[out - 1].second];
            const ContactPair& from = collected[order[i].second];
            for (int p = 0; p < from.pointCount && into.pointCount < Collision::MAX_CONTACTS; ++p)
                into.points[static_cast<size_t>(into.pointCount++)] = from.points[static_cast<size_t>(p)];
            continue;
        }
        order[out++] = order[i];
    }
    order.resize(out);
    for (auto& [key, index] : order) {
        const ContactPair& p = collected[index];
        next.push_back({key, p.a, p.b, p.bodyA, p.bodyB, p.trigger});
    }
}

void PhysicsWorld::Impl::DeliverContacts() {
    using Kind = Pending::Kind;
    pending.clear();
    size_t i = 0, j = 0;
    while (i < order.size() || j < previous.size()) {
        if (j >= previous.size() || (i < order.size() && order[i].first < previous[j].key)) {
            pending.push_back({Kind::Enter, order[i++].second});
        } else if (i >= order.size() || previous[j].key < order[i].first) {
            pending.push_back({Kind::Exit, static_cast<uint32_t>(j++)});
        } else {
            if (previous[j].trigger) pending.push_back({Kind::Stay, order[i].second});
            ++i;
            ++j;
        }
    }
    // The points of contacts that begin, read while every manifold is still there.
    for (const Pending& e : pending) {
        if (e.kind != Kind::Enter) continue;
        ContactPair& p = collected[e.index];
        if (p.trigger || !p.manifold) continue;
        for (int i = 0; i < p.manifold->getNumContacts(); ++i) {
            const btManifoldPoint& pt = p.manifold->getContactPoint(i);
            if (pt.getDistance() <= COLLISION_CONTACT_DISTANCE) AddPoint(p, pt, p.zeroIsA);
        }
    }
    // Callbacks may add, remove or disable colliders; the lists above stay as they are until the next step.
    for (const Pending& e : pending) {
        if (e.kind == Kind::Exit) Deliver(Ended(previous[e.index]), e.kind);
        else Deliver(collected[e.index], e.kind);
    }
    pending.clear();
    std::swap(previous, next);
}

void PhysicsWorld::Impl::ForgetCollider(const Collider& collider) {
    // The other side hears at once that the pair ended: after this the collider is gone.
    for (size_t i = 0; i < previous.size(); ++i) {
        PairRecord& p = previous[i];
        const bool isA = p.a == &collider, isB = p.b == &collider;
        if (!isA && !isB) continue;
        if (p.a && p.b) {
            DeliverExit(Ended(p), isB);
        }
        // The record may have moved if a callback stepped or destroyed: look it up again.
        if (i < previous.size()) {
            if (previous[i].a == &collider) previous[i].a = nullptr;
            if (previous[i].b == &collider) previous[i].b = nullptr;
        }
    }
}

void PhysicsWorld::Impl::ForgetBody(const RigidBody& body) {
    for (auto& p : previous) {
        if (p.bodyA == &body) p.bodyA = nullptr;
        if (p.bodyB == &body) p.bodyB = nullptr;
    }
}

}  // namespace Engine
