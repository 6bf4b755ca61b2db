#pragma once
// Registers the physics components with the content registry, so templates can
// name them: RigidBody, BoxCollider, SphereCollider, CapsuleCollider,
// PlaneCollider, BallJoint.
namespace Engine {

class ComponentRegistry;

void RegisterPhysicsTypes(ComponentRegistry& registry);

}  // namespace Engine
