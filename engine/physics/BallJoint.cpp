/*
 * Passes a joint's changes on to the physics world, whose state for it holds the constraint.
 * Connect and Disconnect store the other body and report the change only while the joint is
 * registered, which OnEnable and OnDisable control.
 */
#include "engine/physics/BallJoint.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/physics/PhysicsInternals.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace Engine {

void BallJoint::Connect(RigidBody& other) {
    _connectedBody = Ref<RigidBody>(other);
    if (_state) _state->world->self->JointChanged(*this);  // otherwise it connects when enabled
}

void BallJoint::Disconnect() {
    _connectedBody.Reset();
    if (_state) _state->world->self->JointChanged(*this);
}

bool BallJoint::IsConnected() const {
    if (!_state) return false;
    // Pending topology work runs first, so the constraint is read after it; a stored connectedBody
    // alone does not count as connected.
    PhysicsInternal::EnsureTopology(*_state->world);
    return _state->constraint != nullptr;
}

void BallJoint::Inject(Container& container) { _injectedWorld = Ref<PhysicsWorld>(container.Resolve<PhysicsWorld>()); }

void BallJoint::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Of(*this, _injectedWorld)) world->AddJoint(*this);
}

void BallJoint::OnDisable() {
    if (_state) _state->world->self->RemoveJoint(*this);
}

void BallJoint::Visit(SettingsVisitor& v) {
    v.Field("anchor", _anchor);
    v.Field("connectedBody", _connectedBody);
}

}  // namespace Engine
