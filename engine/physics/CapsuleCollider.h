#pragma once
// A capsule along a local axis: `height` is the length end to end (caps
// included, never less than two radii), `radius` the cap radius, both local
// units. Settings: "center", "isTrigger", "radius", "height", "direction"
// ("X", "Y" or "Z").
#include "engine/physics/Collider.h"

namespace Engine {

class CapsuleCollider final : public Collider {
    WY_COMPONENT(CapsuleCollider)
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    CapsuleDirection Direction() const { return _direction; }
    void SetDirection(CapsuleDirection direction);
    ColliderShape Shape() const override;
    void Visit(SettingsVisitor& v) override;

private:
    float _radius = 0.5f;  // local units
    float _height = 2.0f;  // local units, end to end
    CapsuleDirection _direction = CapsuleDirection::Y;
};

}  // namespace Engine
