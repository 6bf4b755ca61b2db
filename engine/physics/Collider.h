#pragma once
// Base of the collider components: a shape at `center` in the entity's local
// frame, solid or a trigger volume. A collider moves with the nearest
// RigidBody on its entity or a parent entity (several colliders under one body
// form a compound); without one it is static geometry.
//
// Settings (camelCase, as every engine component): "center" (Vec3, local
// units), "isTrigger" (bool), "triggerLayers" (layer names: while a trigger,
// its own listeners hear only of colliders on these layers; empty: every
// layer; see TriggerLayers). Shapes are built from the entity's world scale
// when the collider is enabled; SetCenter / SetTrigger and the shape setters
// rebuild it.
#include "engine/math/Math.h"
#include "engine/physics/PhysicsEnums.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

#include <string>
#include <vector>

namespace Engine {

class PhysicsWorld;
class RigidBody;
namespace PhysicsInternal {
struct ColliderState;
}

/// A shape in the collider's own frame, already scaled to world units.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Plane };
    Kind kind = Kind::Box;
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};  // m (box)
    float radius = 0.5f;                  // m (sphere, capsule)
    float height = 2.0f;                  // m, end to end including both caps (capsule)
    CapsuleDirection direction = CapsuleDirection::Y;
};

class Collider : public Component {
public:
    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool trigger);
    const Vec3& Center() const { return _center; }
    void SetCenter(const Vec3& center);
    /// While a trigger, the layers of the colliders its side's trigger
    /// listeners care about (a collider on a body counts by its own layer).
    /// A collider on another layer still meets it when a trigger listener on
    /// that collider's side would hear of it; otherwise the pair is never
    /// made (cheap crowds of triggers). Empty: every layer.
    const std::vector<std::string>& TriggerLayers() const { return _triggerLayers; }
    void SetTriggerLayers(std::vector<std::string> layers);
    LayerMask TriggerMask() const;

    /// The body this collider moves with, or nullptr while it is static (or not in a world).
    RigidBody* AttachedRigidBody() const;
    /// The nearest point on (or in) the shape to a world point; the point itself when it is inside.
    Vec3 ClosestPoint(const Vec3& world) const;
    /// The shape in world units, for the physics world and debug drawing.
    virtual ColliderShape Shape() const = 0;

    /// Takes the PhysicsWorld of the container that builds it (a template's), if there is one.
    void Inject(Container& container) override;
    void OnEnable() override;
    void OnDisable() override;
    void Visit(SettingsVisitor& v) override;

    // Used by PhysicsWorld only.
    PhysicsInternal::ColliderState* State() const { return _state; }
    void SetState(PhysicsInternal::ColliderState* state) { _state = state; }

protected:
    /// Call after a shape setting changed: the world rebuilds the shape.
    void ShapeChanged();
    /// World scale of the entity, absolute per axis.
    Vec3 Scale() const;

private:
    Vec3 _center{0, 0, 0};  // local units
    bool _isTrigger = false;
    std::vector<std::string> _triggerLayers;
    Ref<PhysicsWorld> _injectedWorld;
    PhysicsInternal::ColliderState* _state = nullptr;  // set while registered with a world
};

}  // namespace Engine
