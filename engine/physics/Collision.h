#pragma once
// What OnCollisionEnter / OnCollisionExit hand to a component: the other
// collider and body, how fast the two bodies approached each other before the
// solver separated them, and the contact points.
#include "engine/math/Math.h"

#include <array>

namespace Engine {

class Collider;
class RigidBody;
class Entity;

struct ContactPoint {
    Vec3 point{0, 0, 0};   // world position of the contact
    Vec3 normal{0, 1, 0};  // unit world normal, pointing from the other collider towards this one
    float separation = 0;  // m, negative while the two shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    static constexpr int MAX_CONTACTS = 4;

    Collider* collider = nullptr;   // the other collider
    RigidBody* rigidbody = nullptr; // the other body; nullptr for static geometry
    /// m/s, this body's velocity minus the other's, both read before the step's
    /// solver ran (a static side counts as still). Its length is the impact speed.
    Vec3 relativeVelocity{0, 0, 0};
    /// The contact points of this pair in this step (none on exit), at most MAX_CONTACTS.
    std::array<ContactPoint, MAX_CONTACTS> contacts{};
    int contactCount = 0;

    /// The other collider's entity.
    Entity& GetEntity() const;
    const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

}  // namespace Engine
