#pragma once
// A simulated body. A dynamic body is moved by the physics step, which writes
// its pose back to the entity after every step; a kinematic one follows its
// entity's transform and pushes dynamic bodies aside. The body's colliders are
// the enabled colliders on its entity and on child entities that have no body
// of their own. The centre of mass is the entity's origin.
//
// Settings (camelCase): "mass" (kg), "drag" (1/s), "angularDrag" (1/s),
// "useGravity", "isKinematic", "canSleep" (false for cars: they must never
// stop reacting), "constraints" (a list of RigidBodyConstraint names),
// "continuous" (sweeps the body between steps so that a small fast one, a
// rocket, cannot pass through thin geometry).
//
// Drag: every step multiplies the velocity by 1 / (1 + drag·dt).
#include "engine/math/Math.h"
#include "engine/physics/PhysicsEnums.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Engine {

class PhysicsWorld;
namespace PhysicsInternal {
struct BodyState;
}

class RigidBody final : public Component {
    WY_COMPONENT(RigidBody)
public:
    float Mass() const { return _mass; }
    /// kg; values not above zero are refused with a warning.
    void SetMass(float kg);
    float Drag() const { return _drag; }
    void SetDrag(float perSecond);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float perSecond);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool use);
    bool IsKinematic() const { return _isKinematic; }
    void SetKinematic(bool kinematic);
    bool CanSleep() const { return _canSleep; }
    void SetCanSleep(bool canSleep);
    bool IsContinuous() const { return _continuous; }
    void SetContinuous(bool continuous);
    /// Mask of Constraints::FREEZE_* bits.
    unsigned GetConstraints() const;
    void SetConstraints(unsigned mask);

    Vec3 Velocity() const;  // m/s
    void SetVelocity(const Vec3& metresPerSecond);
    Vec3 AngularVelocity() const;  // rad/s, world axes
    void SetAngularVelocity(const Vec3& radiansPerSecond);
    /// m/s, velocity of a world point carried by the body.
    Vec3 GetPointVelocity(const Vec3& world) const;
    /// World position of the body (the entity's position).
    Vec3 Position() const;

    /// Force through the centre of mass. Force and Acceleration act during the
    /// next physics step; Impulse and VelocityChange at once.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
    /// Force at a world point: also turns the body.
    void AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode = ForceMode::Force);
    /// Torque about world axes (N·m for Force, rad/s² for Acceleration, and so on).
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

    /// Moves the body's entity: a kinematic body follows at the next step
    /// (pushing what is in its way), a dynamic one is put there.
    void MovePosition(const Vec3& world);
    void MoveRotation(const Quat& world);

    bool IsSleeping() const;
    void WakeUp();

    /// Checks the settings content gave: a mass not above zero becomes 1 kg, with a warning.
    void Awake() override;
    /// Takes the PhysicsWorld of the container that builds it (a template's), if there is one.
    void Inject(Container& container) override;
    void OnEnable() override;
    void OnDisable() override;
    void Visit(SettingsVisitor& v) override;

    // Used by PhysicsWorld only.
    PhysicsInternal::BodyState* State() const { return _state; }
    void SetState(PhysicsInternal::BodyState* state) { _state = state; }
    /// Copies the settings into the simulated body.
    void ApplySettings();

private:
    /// True (with a warning) when v has a NaN or endless part.
    bool Refuse(const Vec3& v, const char* what) const;

    float _mass = 1.0f;          // kg
    float _drag = 0.0f;          // 1/s
    float _angularDrag = 0.05f;  // 1/s
    bool _useGravity = true;
    bool _isKinematic = false;
    bool _canSleep = true;
    bool _continuous = false;
    std::vector<RigidBodyConstraint> _constraints;
    Vec3 _velocity{0, 0, 0};         // m/s, kept while not in a world
    Vec3 _angularVelocity{0, 0, 0};  // rad/s, kept while not in a world
    Ref<PhysicsWorld> _injectedWorld;
    PhysicsInternal::BodyState* _state = nullptr;
};

}  // namespace Engine
