/*
 * Supplies a box's world-scaled half extents and requests a rebuild when its size changes.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/content/SettingsVisitor.h"

namespace Engine {

void BoxCollider::SetSize(const Vec3& size) {
    _size = size;
    ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    // A negative size counts as positive: -2 at scale 3 gives 3.
    s.halfExtents = glm::abs(_size) * Scale() * 0.5f;
    return s;
}

void BoxCollider::Visit(SettingsVisitor& v) {
    Collider::Visit(v);
    v.Field("size", _size);
}

}  // namespace Engine
