/*
 * Holds a collider's settings and its link to the physics world, and answers closest-point queries
 * from the shape alone. OnEnable hands the collider to a world and OnDisable takes it out. While
 * it is registered, setters mark its state dirty for a later rebuild; otherwise they just store
 * the value.
 */
#include "engine/physics/Collider.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/physics/PhysicsInternals.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Entity.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Collider::SetTrigger(bool trigger) {
    if (_isTrigger == trigger) return;
    _isTrigger = trigger;
    ShapeChanged();
}

void Collider::SetTriggerLayers(std::vector<std::string> layers) {
    _triggerLayers = std::move(layers);
    ShapeChanged();
}

LayerMask Collider::TriggerMask() const {
    // An empty list means every layer, but a list of only unknown names yields mask 0, which
    // matches none.
    if (_triggerLayers.empty()) return Layers::ALL;
    LayerMask mask = 0;
    for (const std::string& name : _triggerLayers)
        if (int layer = Layers::NameToLayer(name); layer >= 0) mask |= Layers::Bit(layer);
        else LogWarning("'" + GetEntity().Name() + "': no layer named '" + name + "' for its trigger");
    return mask;
}

void Collider::SetCenter(const Vec3& center) {
    _center = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    // One flag marks this collider, the other tells the world that something needs rebuilding.
    if (_state && _state->world) {
        _state->dirty = true;
        _state->world->topologyDirty = true;
    }
}

Vec3 Collider::Scale() const {
    Vec3 s = GetTransform().LossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

RigidBody* Collider::AttachedRigidBody() const {
    if (!_state || !_state->world) return nullptr;
    // The body link can be out of date until pending attachments are settled.
    PhysicsInternal::EnsureTopology(*_state->world);
    return _state->body ? _state->body->owner : nullptr;
}

void Collider::Inject(Container& container) { _injectedWorld = Ref<PhysicsWorld>(container.Resolve<PhysicsWorld>()); }

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Of(*this, _injectedWorld)) world->AddCollider(*this);
}

void Collider::OnDisable() {
    // The state knows its world, even when the container no longer does.
    if (_state && _state->world) _state->world->self->RemoveCollider(*this);
}

void Collider::Visit(SettingsVisitor& v) {
    v.Field("center", _center);
    v.Field("isTrigger", _isTrigger);
    v.Field("triggerLayers", _triggerLayers);
}

Vec3 Collider::ClosestPoint(const Vec3& world) const {
    const Transform& t = GetTransform();
    const Vec3 origin = t.TransformPoint(_center);
    const Quat rot = t.Rotation();
    // Only position and rotation are undone, because Shape() already includes the scale.
    const Vec3 p = glm::inverse(rot) * (world - origin);  // in the shape's frame, world units
    const ColliderShape s = Shape();
    Vec3 q = p;
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            q = glm::clamp(p, -s.halfExtents, s.halfExtents);
            break;
        case ColliderShape::Kind::Sphere: {
            float len = glm::length(p);
            // A point 4 m out with radius 1 is scaled by 0.25 onto the surface; inside points
            // stay.
            if (len > s.radius) q = p * (s.radius / len);
            break;
        }
        case ColliderShape::Kind::Capsule: {
            int axis = static_cast<int>(s.direction);
            // Half the distance between cap centres: height 2 and radius 0.5 give 0.5. The nearest
            // point on that segment then acts as a sphere's centre.
            float half = std::max(0.0f, s.height * 0.5f - s.radius);
            Vec3 seg{0, 0, 0};
            seg[axis] = Math::Clamp(p[axis], -half, half);
            Vec3 d = p - seg;
            float len = glm::length(d);
            if (len > s.radius) q = seg + d * (s.radius / len);
            break;
        }
        case ColliderShape::Kind::Plane:
            // Everything at or below local y = 0 counts as inside.
            if (p.y > 0) q.y = 0;
            break;
    }
    return origin + rot * q;
}

}  // namespace Engine
