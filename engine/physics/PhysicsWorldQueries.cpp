// PhysicsWorld: ray, line, overlap and sweep queries.
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsInternals.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Entity.h"

#include <algorithm>
#include <cmath>

namespace Engine {

using namespace PhysicsInternal;

namespace {

// m: rays asked for an endless distance stop here (Bullet needs an end point).
constexpr float MAX_QUERY_DISTANCE = 100000.0f;

// Whether a query with this mask and trigger rule sees the collider.
bool Accepts(const ColliderState* c, LayerMask mask, QueryTriggers triggers) {
    // Colliders without an owner are refused here, so FillHit and Finish can read c->owner
    // unchecked.
    if (!c || !c->owner) return false;
    if (c->trigger && triggers == QueryTriggers::Ignore) return false;
    // The layer is read from the entity at query time, not from the copy Attach stored in
    // c->layer.
    return (Layers::Bit(c->owner->GetEntity().Layer()) & mask) != 0;
}

// A cheap first test on whole objects, in the broadphase: skips objects that
// carry no collider on a wanted layer, and trigger objects when they are not wanted.
bool ObjectWanted(const btCollisionObject* o, LayerMask mask, QueryTriggers triggers, const BodyState* exclude) {
    // The user pointer is a void*, so it must be cast back to the PhysicsObject base it was stored
    // as; kind then tells which derived type it is.
    auto* p = static_cast<const PhysicsObject*>(o->getUserPointer());
    if (!p) return false;
    if (mask != Layers::ALL && !(OwnLayers(*p) & mask)) return false;
    // A body passes here if one of its layers fits; Accepts later judges the single collider that
    // was hit. The trigger rule is not needed, because Attach never puts a trigger among a body's
    // solids.
    if (p->kind == PhysicsObject::Kind::Body) return static_cast<const BodyState*>(p) != exclude;
    auto* c = static_cast<const ColliderState*>(p);
    // A trigger riding on the excluded body has its own collision object, so it has to be
    // recognised through c->body.
    if (exclude && c->body == exclude) return false;
    return !(c->trigger && triggers == QueryTriggers::Ignore);
}

// Keeps the nearest accepted hit; ties go to the first-registered collider.
struct NearestRay : btCollisionWorld::RayResultCallback {
    LayerMask mask;
    QueryTriggers triggers;
    ColliderState* best = nullptr;
    btVector3 normal{0, 1, 0};
    NearestRay(LayerMask m, QueryTriggers t) : mask(m), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ObjectWanted(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers, nullptr);
    }
    // Bullet shortens the ray to the returned fraction. A refused hit returns the old fraction, so
    // colliders behind it can still be found.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound shape Bullet passes the child's index in m_triangleIndex; for a plain
        // shape there is no shape info and -1 stands for no child.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderState* c = ResolveCollider(r.m_collisionObject, child);
        if (!Accepts(c, mask, triggers)) return m_closestHitFraction;
        // With best at fraction 0.25 and id 7, another hit at 0.25 replaces it if its id is 4 but
        // not if it is 9. This keeps the result independent of the order in which Bullet reports
        // hits.
        if (best && (r.m_hitFraction > m_closestHitFraction || (r.m_hitFraction == m_closestHitFraction && c->id > best->id)))
            return m_closestHitFraction;
        best = c;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        // A normal given in object space only needs the object's rotation, not its position.
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return m_closestHitFraction;
    }
};

// Lists every accepted collider touching the query shape once.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* query;
    LayerMask mask;
    QueryTriggers triggers;
    // A number unique to this query. Comparing it with queryStamp finds duplicates without having
    // to reset a flag on the colliders afterwards.
    uint32_t stamp;
    std::vector<ColliderState*>& out;
    OverlapCollector(const btCollisionObject* q, LayerMask m, QueryTriggers t, uint32_t s, std::vector<ColliderState*>& o)
        : query(q), mask(m), triggers(t), stamp(s), out(o) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != query && ObjectWanted(o, mask, triggers, nullptr);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also reports points that are merely close, with a positive distance. Exactly 0 is
        // touching and counts as an overlap.
        if (cp.getDistance() > 0) return 0;
        // The query object can arrive as either side of the pair, so the collider and its child
        // index must be taken from the opposite side.
        const bool firstIsQuery = w0->getCollisionObject() == query;
        const btCollisionObjectWrapper* other = firstIsQuery ? w1 : w0;
        int child = firstIsQuery ? index1 : index0;
        // Without an index in the contact, the wrapper's own is used; if that is negative too,
        // ResolveCollider falls back to the body's first solid.
        if (child < 0) child = other->m_index;
        ColliderState* c = ResolveCollider(other->getCollisionObject(), child);
        // A box touching at four points may cause four calls: the first stamps and lists it, the
        // other three stop here.
        if (!Accepts(c, mask, triggers) || c->queryStamp == stamp) return 0;
        c->queryStamp = stamp;
        out.push_back(c);
        return 0;
    }
};

// Keeps the nearest accepted hit of a moving shape.
struct NearestSweep : btCollisionWorld::ConvexResultCallback {
    LayerMask mask;
    QueryTriggers triggers;
    // The body being swept. It is left out along with its triggers, since the sweep would
    // otherwise hit the body at its starting place.
    const BodyState* self;
    ColliderState* best = nullptr;
    btVector3 point{0, 0, 0}, normal{0, 1, 0};
    NearestSweep(LayerMask m, QueryTriggers t, const BodyState* s) : mask(m), triggers(t), self(s) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ObjectWanted(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers, self);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderState* c = ResolveCollider(r.m_hitCollisionObject, child);
        if (!Accepts(c, mask, triggers)) return m_closestHitFraction;
        if (best && (r.m_hitFraction > m_closestHitFraction || (r.m_hitFraction == m_closestHitFraction && c->id > best->id)))
            return m_closestHitFraction;
        best = c;
        m_closestHitFraction = r.m_hitFraction;
        // Despite the name, Bullet gives this point in world space for convex sweeps, so it is not
        // transformed.
        point = r.m_hitPointLocal;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return m_closestHitFraction;
    }
};

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The rigidbody is null for a collider that belongs to no body. A trigger riding on a body reports
// that body, because Attach sets c->body for it too.
void FillHit(RaycastHit& hit, ColliderState* c, const Vec3& point, const Vec3& normal, float distance) {
    hit.collider = c->owner;
    hit.rigidbody = c->body ? c->body->owner : nullptr;
    hit.point = point;
    hit.normal = Math::SafeNormalize(normal);
    hit.distance = distance;
}

}  // namespace

// Writes hit only when it returns true; on a miss or on refused arguments the caller's old
// contents stay.
bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                           QueryTriggers triggers) {
    Impl& w = *_impl;
    // Pending collider and body changes are applied first, so the query sees them without waiting
    // for a physics step.
    w.UpdateTopology();
    if (!Finite(origin) || !Finite(direction)) return false;
    Vec3 dir = Math::SafeNormalize(direction);
    // Written as a negated comparison so that NaN is refused as well. An infinite distance passes
    // and is cut to MAX_QUERY_DISTANCE below.
    if (dir == Vec3(0, 0, 0) || !(maxDistance > 0)) return false;
    float length = std::min(maxDistance, MAX_QUERY_DISTANCE);
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    NearestRay cb(mask, triggers);
    w.world.rayTest(from, to, cb);
    if (!cb.best) return false;
    // The fraction is a share of the ray's length: 0.25 on a ray of 40 m gives 10 m.
    float distance = cb.m_closestHitFraction * length;
    FillHit(hit, cb.best, origin + dir * distance, FromBt(cb.normal), distance);
    return true;
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                           QueryTriggers triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

// From (0,0,0) to (3,4,0) this casts 5 m along the segment. If start equals end, the direction is
// zero and Raycast returns false.
bool PhysicsWorld::Linecast(const Vec3& start, const Vec3& end, RaycastHit& hit, LayerMask mask, QueryTriggers triggers) {
    return Raycast(start, end - start, hit, glm::length(end - start), mask, triggers);
}

namespace {
// Sorts before cutting to the span, so a short span gets the lowest ids: with five found and room
// for three, the first three by id are written and 3 is returned, not 5. Entries past the returned
// count are left alone.
int Finish(std::vector<ColliderState*>& found, std::span<Collider*> results) {
    std::sort(found.begin(), found.end(), [](ColliderState* a, ColliderState* b) { return a->id < b->id; });
    size_t n = std::min(found.size(), results.size());
    for (size_t i = 0; i < n; ++i) results[i] = found[i]->owner;
    found.clear();
    return static_cast<int>(n);
}
}  // namespace

int PhysicsWorld::OverlapSphere(const Vec3& center, float radius, std::span<Collider*> results, LayerMask mask,
                                QueryTriggers triggers) {
    Impl& w = *_impl;
    w.UpdateTopology();
    // NaN fails the radius comparison and infinity fails isfinite. An empty span has no room for a
    // result, so the contact test is skipped.
    if (!(radius > 0) || !std::isfinite(radius) || !Finite(center) || results.empty()) return 0;
    w.querySphere.setUnscaledRadius(radius);
    w.queryObject.setCollisionShape(&w.querySphere);
    w.queryObject.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    w.candidates.clear();
    // The stamp is raised before each collection, so marks left by earlier queries do not match.
    OverlapCollector cb(&w.queryObject, mask, triggers, ++w.queryStamp, w.candidates);
    w.world.contactTest(&w.queryObject, cb);
    return Finish(w.candidates, results);
}

int PhysicsWorld::OverlapCapsule(const Vec3& point0, const Vec3& point1, float radius, std::span<Collider*> results,
                                 LayerMask mask, QueryTriggers triggers) {
    Impl& w = *_impl;
    w.UpdateTopology();
    if (!(radius > 0) || !std::isfinite(radius) || !Finite(point0) || !Finite(point1) || results.empty()) return 0;
    const Vec3 axis = point1 - point0;
    const float length = glm::length(axis);
    // Bullet's height is the cylinder part alone, so the cap centres lie on point0 and point1.
    // Points 2 m apart with radius 0.5 give a capsule 3 m long.
    btCapsuleShape capsule(radius, length);  // along its local Y
    // Nearly equal points give no usable axis to divide by, so the capsule stays unrotated; with
    // almost no cylinder it acts as a sphere.
    Quat rot = length > 1e-6f ? glm::rotation(Vec3(0, 1, 0), axis / length) : Quat(1, 0, 0, 0);
    w.queryObject.setCollisionShape(&capsule);
    w.queryObject.setWorldTransform(ToBt((point0 + point1) * 0.5f, rot));
    w.candidates.clear();
    OverlapCollector cb(&w.queryObject, mask, triggers, ++w.queryStamp, w.candidates);
    w.world.contactTest(&w.queryObject, cb);
    // The capsule is a local variable, so the shared query object must let go of it before this
    // method returns.
    w.queryObject.setCollisionShape(&w.querySphere);
    return Finish(w.candidates, results);
}

// Sweeps the body's convex solids one at a time, each on the same straight path, and keeps the
// nearest hit of them all. Leaves hit untouched when it returns false.
bool PhysicsWorld::SweepTest(RigidBody& body, const Vec3& direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                             QueryTriggers triggers) {
    Impl& w = *_impl;
    w.UpdateTopology();
    BodyState* b = w.FindBody(body);
    if (!Finite(direction)) return false;
    Vec3 dir = Math::SafeNormalize(direction);
    if (!b || dir == Vec3(0, 0, 0) || !(maxDistance > 0)) return false;
    float length = std::min(maxDistance, MAX_QUERY_DISTANCE);
    // The path starts at the entity's pose, not at the Bullet body's, which may still lag behind a
    // move made by hand.
    const Transform& t = body.GetTransform();
    btTransform bodyPose = ToBt(t.Position(), t.Rotation());
    btVector3 move = ToBt(dir * length);
    ColliderState* best = nullptr;
    float bestDistance = 0;
    btVector3 bestPoint(0, 0, 0), bestNormal(0, 1, 0);
    for (ColliderState* s : b->solids) {
        auto* convex = dynamic_cast<btConvexShape*>(s->shape.get());
        // convexSweepTest takes convex shapes only, so other solids do not take part.
        if (!convex) continue;
        // localInBody is filled in only when the body uses a compound. Otherwise the single solid
        // sits exactly at the body's origin.
        btTransform from = b->usesCompound ? bodyPose * s->localInBody : bodyPose;
        btTransform to = from;
        // Only the origin moves, so the shape keeps its rotation along the path.
        to.setOrigin(from.getOrigin() + move);
        NearestSweep cb(mask, triggers, b);
        w.world.convexSweepTest(convex, from, to, cb);
        if (!cb.best) continue;
        float d = cb.m_closestHitFraction * length;
        // Each callback compares hits of one solid; the same nearest-then-lowest-id rule is
        // applied here between solids. Hits at 3 m and then 2 m leave the 2 m one.
        if (best && (d > bestDistance || (d == bestDistance && cb.best->id > best->id))) continue;
        best = cb.best;
        bestDistance = d;
        bestPoint = cb.point;
        bestNormal = cb.normal;
    }
    if (!best) return false;
    FillHit(hit, best, FromBt(bestPoint), FromBt(bestNormal), bestDistance);
    return true;
}

}  // namespace Engine
