#pragma once
// Private to engine/physics: the Bullet side of bodies, colliders and joints,
// and the world's state. Nothing outside this folder includes this header.
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

class Collider;
class RigidBody;
class BallJoint;
class Transform;
class Scene;
class Entity;

namespace PhysicsInternal {

inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const Vec3& p, const Quat& q) { return btTransform(ToBt(q), ToBt(p)); }

struct BodyState;
// Entity is only declared here; these read it in PhysicsWorld.cpp.
int EntityLayer(const Entity& e);
uint32_t EntityHooks(const Entity& e);

/// What a btCollisionObject's user pointer points at.
struct PhysicsObject {
    enum class Kind { Body, Collider };
    Kind kind;
    uint32_t id = 0;  // registration order, unique in the world
    int layer = 0;    // the broadphase's layer (the owning entity's)
    explicit PhysicsObject(Kind k) : kind(k) {}
};

struct ColliderState : PhysicsObject {
    ColliderState() : PhysicsObject(Kind::Collider) {}
    Collider* owner = nullptr;
    Entity* entity = nullptr;  // the owner's
    PhysicsWorld::Impl* world = nullptr;
    BodyState* body = nullptr;                  // the body it moves with
    std::unique_ptr<btCollisionShape> shape;    // in the collider's frame
    std::unique_ptr<btCollisionObject> object;  // static geometry and triggers: their own object
    btTransform localInBody;                    // pose in the body's frame (solid colliders of a body)
    unsigned version = ~0u;                     // entity transform version last pushed
    bool trigger = false;
    LayerMask triggerMask = Layers::ALL;  // the owner's, read when attached
    bool dirty = true;       // to be (re)attached and its shape (re)built
    bool inWorld = false;    // `object` is in the Bullet world
    uint32_t queryStamp = 0; // last overlap query that listed it
};

struct BodyState : PhysicsObject {
    BodyState() : PhysicsObject(Kind::Body) {}
    RigidBody* owner = nullptr;
    Entity* entity = nullptr;  // the owner's, kept at hand for the per-step loops
    bool kinematic = false;    // the owner's flag as the body was last configured
    PhysicsWorld::Impl* world = nullptr;
    std::unique_ptr<btRigidBody> rb;
    std::unique_ptr<btCompoundShape> compound;
    btEmptyShape empty;
    std::vector<ColliderState*> solids;  // compound children in order (registration order)
    bool usesCompound = false;
    Vec3 preStepVelocity{0, 0, 0};       // m/s, read before the step's solver
    unsigned version = ~0u;              // entity transform version last pushed or written
    bool shapeDirty = true;
    bool inWorld = false;
};

struct JointState {
    BallJoint* owner = nullptr;
    PhysicsWorld::Impl* world = nullptr;
    std::unique_ptr<btPoint2PointConstraint> constraint;
    BodyState* a = nullptr;
    BodyState* b = nullptr;
};

/// The layers of the colliders an object carries: its own collider's, or each solid's of a body.
inline LayerMask OwnLayers(const PhysicsObject& p) {
    if (p.kind == PhysicsObject::Kind::Collider) {
        const Entity* e = static_cast<const ColliderState&>(p).entity;
        return Layers::Bit(EntityLayer(*e));
    }
    LayerMask mask = 0;
    for (const ColliderState* s : static_cast<const BodyState&>(p).solids) mask |= Layers::Bit(EntityLayer(*s->entity));
    return mask;
}

/// Whether any component on a collider's side (its entity, and its body's) overrides one of these Hooks.
inline bool SideListens(const ColliderState& c, uint32_t hooks) {
    if (EntityHooks(*c.entity) & hooks) return true;
    return c.body && c.body->entity != c.entity && (EntityHooks(*c.body->entity) & hooks);
}

/// A pair of colliders in contact during one step, with its points; `a` has the lower id.
struct ContactPair {
    uint64_t key = 0;
    Collider* a = nullptr;
    Collider* b = nullptr;
    RigidBody* bodyA = nullptr;
    RigidBody* bodyB = nullptr;
    Vec3 velocityA{0, 0, 0};  // m/s before the step
    Vec3 velocityB{0, 0, 0};
    bool trigger = false;
    bool zeroIsA = true;  // the manifold's body0 is a's
    const btPersistentManifold* manifold = nullptr;  // set for two single shapes: points are read on enter
    int pointCount = 0;
    std::array<ContactPoint, Collision::MAX_CONTACTS> points{};  // seen from a: normals point from b to a
};

/// What is kept of a pair from one step to the next.
struct PairRecord {
    uint64_t key = 0;
    Collider* a = nullptr;
    Collider* b = nullptr;
    RigidBody* bodyA = nullptr;
    RigidBody* bodyB = nullptr;
    bool trigger = false;
};

/// Rejects broadphase pairs by layer, trigger rules, ignore pairs and self contact.
struct PairFilter : btOverlapFilterCallback {
    PhysicsWorld::Impl* world = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

/// World pose of a collider's shape: the entity's pose moved by the scaled centre.
btTransform ColliderPose(const Collider& collider);
/// The collider a point or hit on `object` belongs to (child index for compound bodies).
ColliderState* ResolveCollider(const btCollisionObject* object, int childIndex);
/// Brings bodies' shapes and collider attachments up to date.
void EnsureTopology(PhysicsWorld::Impl& world);

}  // namespace PhysicsInternal

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& owner);
    ~Impl();

    PhysicsWorld* self;

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PhysicsInternal::PairFilter filter;

    std::vector<std::unique_ptr<PhysicsInternal::BodyState>> bodies;        // registration order
    std::vector<std::unique_ptr<PhysicsInternal::ColliderState>> colliders;  // registration order
    std::vector<std::unique_ptr<PhysicsInternal::JointState>> joints;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> ignored;
    uint32_t nextId = 0;
    bool topologyDirty = false;
    bool stepping = false;  // inside Step: a callback may not step again
    // The scenes this world serves, each with a token that expires with the scene.
    std::vector<std::pair<Scene*, std::weak_ptr<void>>> scenes;
    void Track(Scene& scene);

    // Contacts: this step's pairs in manifold order, their order by key, and
    // the pairs of the last step and of this one, sorted by key.
    std::vector<PhysicsInternal::ContactPair> collected;  // the first collectedCount are this step's
    size_t collectedCount = 0;
    std::vector<std::pair<uint64_t, uint32_t>> order;  // key, index into collected
    std::vector<PhysicsInternal::PairRecord> previous;
    std::vector<PhysicsInternal::PairRecord> next;
    struct Pending {
        enum class Kind { Enter, Stay, Exit } kind;
        uint32_t index;  // into collected (enter, stay) or previous (exit)
    };
    std::vector<Pending> pending;

    // Query scratch space, kept between queries.
    std::vector<PhysicsInternal::ColliderState*> candidates;
    uint32_t queryStamp = 0;
    btSphereShape querySphere{1.0f};
    btCollisionObject queryObject;

    PhysicsInternal::BodyState* FindBody(const RigidBody& body) const;
    PhysicsInternal::ColliderState* FindCollider(const Collider& collider) const;
    bool ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const;
    bool IsIgnored(const btCollisionObject* a, const btCollisionObject* b) const;
    void Refresh(btCollisionObject* object);

    // PhysicsWorldTopology.cpp
    void UpdateTopology();
    void Detach(PhysicsInternal::ColliderState& c);
    void Attach(PhysicsInternal::ColliderState& c);
    void RebuildBodyShape(PhysicsInternal::BodyState& b);
    void ConfigureBody(PhysicsInternal::BodyState& b);
    void DropConstraint(PhysicsInternal::JointState& j);
    void ConnectJoints();
    void DisconnectJointsOf(PhysicsInternal::BodyState& b);

    // PhysicsWorldContacts.cpp
    void SyncPoses();
    void MoveStatic(PhysicsInternal::ColliderState& c);
    void WriteBackPoses();
    void CollectContacts();
    PhysicsInternal::ContactPair* StartPair(PhysicsInternal::ColliderState* c0, PhysicsInternal::ColliderState* c1,
                                            bool trigger);
    void DeliverContacts();
    void ForgetCollider(const Collider& collider);
    void ForgetBody(const RigidBody& body);
};

}  // namespace Engine
