#pragma once
// Ties this entity's RigidBody to another body at one point (a ball socket:
// the bodies keep the point together and turn freely about it), as a trailer
// hangs on a hitch. Connect at run time or name the other body in content;
// Disconnect lets go. The two bodies do not collide while connected.
//
// Settings (camelCase): "anchor" (Vec3, local units of this entity),
// "connectedBody" (child path of the entity with the other RigidBody).
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {

class RigidBody;
class PhysicsWorld;
namespace PhysicsInternal {
struct JointState;
}

class BallJoint final : public Component {
    WY_COMPONENT(BallJoint)
public:
    /// Connects this entity's body to `other` at the anchor, keeping both
    /// where they are now. Replaces a previous connection.
    void Connect(RigidBody& other);
    void Disconnect();
    /// True while the constraint is in the world.
    bool IsConnected() const;
    RigidBody* ConnectedBody() const { return _connectedBody.Get(); }
    const Vec3& Anchor() const { return _anchor; }
    void SetAnchor(const Vec3& local) { _anchor = local; }

    /// Takes the PhysicsWorld of the container that builds it (a template's), if there is one.
    void Inject(Container& container) override;
    void OnEnable() override;
    void OnDisable() override;
    void Visit(SettingsVisitor& v) override;

    // Used by PhysicsWorld only.
    PhysicsInternal::JointState* State() const { return _state; }
    void SetState(PhysicsInternal::JointState* state) { _state = state; }

private:
    Vec3 _anchor{0, 0, 0};  // local units
    Ref<RigidBody> _connectedBody;
    Ref<PhysicsWorld> _injectedWorld;
    PhysicsInternal::JointState* _state = nullptr;
};

}  // namespace Engine
