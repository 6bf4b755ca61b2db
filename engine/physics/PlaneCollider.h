#pragma once
// Static ground: the endless plane through `center` facing the entity's local
// +Y. Meant for entities without a RigidBody (a plane never moves with a
// body; under one it is ignored with a warning). Settings: "center", "isTrigger".
#include "engine/physics/Collider.h"

namespace Engine {

class PlaneCollider final : public Collider {
    WY_COMPONENT(PlaneCollider)
public:
    ColliderShape Shape() const override;
};

}  // namespace Engine
