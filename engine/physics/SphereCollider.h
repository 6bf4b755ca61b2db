#pragma once
// A sphere of `radius` (local units, scaled by the largest axis of the
// entity's scale) around `center`. Settings: "center", "isTrigger", "radius".
#include "engine/physics/Collider.h"

namespace Engine {

class SphereCollider final : public Collider {
    WY_COMPONENT(SphereCollider)
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    ColliderShape Shape() const override;
    void Visit(SettingsVisitor& v) override;

private:
    float _radius = 0.5f;  // local units
};

}  // namespace Engine
