#pragma once
// A box of `size` (local units, edge lengths) around `center`. Settings:
// "center", "isTrigger", "size".
#include "engine/physics/Collider.h"

namespace Engine {

class BoxCollider final : public Collider {
    WY_COMPONENT(BoxCollider)
public:
    const Vec3& Size() const { return _size; }
    void SetSize(const Vec3& size);
    ColliderShape Shape() const override;
    void Visit(SettingsVisitor& v) override;

private:
    Vec3 _size{1, 1, 1};  // local units
};

}  // namespace Engine
