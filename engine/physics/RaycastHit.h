#pragma once
// The result of a ray, line or sweep query.
#include "engine/math/Math.h"

namespace Engine {

class Collider;
class RigidBody;

struct RaycastHit {
    Collider* collider = nullptr;    // what was hit
    RigidBody* rigidbody = nullptr;  // the body the hit collider belongs to, nullptr when static
    Vec3 point{0, 0, 0};             // world position of the hit (for a sweep: the contact on the hit collider)
    Vec3 normal{0, 1, 0};            // unit world surface normal at the hit
    float distance = 0;              // m from the query's origin along its direction
};

}  // namespace Engine
