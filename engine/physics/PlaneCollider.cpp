/*
 * Reports an endless plane, so the shape carries no size.
 */
#include "engine/physics/PlaneCollider.h"

namespace Engine {

ColliderShape PlaneCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Plane;
    return s;
}

}  // namespace Engine
