/*
 * Registers the rigid body, the four colliders and the ball joint with a component registry in one
 * call; a new physics component needs its own line here to be registered along with them.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/physics/BallJoint.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace Engine {

void RegisterPhysicsTypes(ComponentRegistry& registry) {
    registry.RegisterComponent<RigidBody>();
    registry.RegisterComponent<BoxCollider>();
    registry.RegisterComponent<SphereCollider>();
    registry.RegisterComponent<CapsuleCollider>();
    registry.RegisterComponent<PlaneCollider>();
    registry.RegisterComponent<BallJoint>();
}

}  // namespace Engine
