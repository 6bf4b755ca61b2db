/*
 * Holds a capsule's settings in local units and turns them into a world-sized shape; each setter
 * reports the change so the shape is rebuilt.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/content/SettingsVisitor.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleDirection direction) {
    _direction = direction;
    ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
    Vec3 scale = Scale();
    int axis = static_cast<int>(_direction);
    float across = 0;
    // Caps stay round, so the larger cross scale wins. Scale (2, 3, 1) along Y with radius 0.5 and
    // height 2 gives radius 1 and height 6.
    for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, scale[i]);
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.direction = _direction;
    s.radius = std::fabs(_radius) * across;
    // Never shorter than its two caps; at that limit it is a sphere.
    s.height = std::max(std::fabs(_height) * scale[axis], 2.0f * s.radius);
    return s;
}

void CapsuleCollider::Visit(SettingsVisitor& v) {
    Collider::Visit(v);
    v.Field("radius", _radius, FieldDomain::Above(0));
    v.Field("height", _height, FieldDomain::AtLeast(0));
    v.Field("direction", _direction);
}

}  // namespace Engine
