/*
 * Gives a sphere collider its scaled shape and announces radius changes through ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/content/SettingsVisitor.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
    Vec3 scale = Scale();
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    // A negative radius counts by its size: -0.5 under scale (1, 3, 2) gives 0.5 * 3 = 1.5.
    s.radius = std::fabs(_radius) * std::max({scale.x, scale.y, scale.z});
    return s;
}

void SphereCollider::Visit(SettingsVisitor& v) {
    Collider::Visit(v);
    v.Field("radius", _radius, FieldDomain::Above(0));
}

}  // namespace Engine
