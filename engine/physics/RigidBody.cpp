/*
 * Forwards the settings, motion and forces of a body component to its Bullet body. `_state`
 * decides which side answers: while it is set, motion is read from and written to Bullet; while it
 * is null, the kept _velocity and _angularVelocity stand in. OnEnable hands the component to a
 * PhysicsWorld, and OnDisable copies the motion back before leaving it. The setters of settings
 * store their value first and then call ApplySettings, which does nothing without a world.
 */
#include "engine/physics/RigidBody.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/physics/PhysicsInternals.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Entity.h"

#include <cmath>
#include <string>

namespace Engine {

using namespace PhysicsInternal;

namespace {
// World inertia tensor of a body: turns an angular acceleration into a torque.
btVector3 TimesInertia(const btRigidBody& rb, const btVector3& v) {
    // Bullet keeps the inverse of the inertia diagonal, in body axes, so it is inverted back:
    // (0.5, 0.25, 0) gives (2, 4, 0). A zero stands for an axis that cannot be turned; leaving it
    // 0 avoids a division by zero.
    const btVector3& inv = rb.getInvInertiaDiagLocal();
    btVector3 diag(inv.x() != 0 ? 1 / inv.x() : 0, inv.y() != 0 ? 1 / inv.y() : 0, inv.z() != 0 ? 1 / inv.z() : 0);
    const btMatrix3x3& r = rb.getWorldTransform().getBasis();
    // Read from the right: into body axes, scaled there, then back to world axes. The transpose
    // serves as the inverse because the basis is a pure rotation.
    return r * (diag * (r.transpose() * v));
}
// A NaN or endless vector would poison the whole simulation island.
bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

bool RigidBody::Refuse(const Vec3& v, const char* what) const {
    if (Finite(v)) return false;
    LogWarning(std::string("ignored a ") + what + " that is not a finite vector on '" + GetEntity().Name() + "'");
    return true;
}

void RigidBody::Awake() {
    // Written as a negation so that a NaN mass is caught too.
    if (!(_mass > 0)) {
        LogWarning("mass of '" + GetEntity().Name() + "' must be above zero, got " + std::to_string(_mass) +
                   "; using 1 kg");
        _mass = 1.0f;
    }
    if (_drag < 0) _drag = 0;
    if (_angularDrag < 0) _angularDrag = 0;
}

void RigidBody::SetMass(float kg) {
    if (!(kg > 0)) {
        LogWarning("mass must be above zero, got " + std::to_string(kg) + "; keeping " + std::to_string(_mass));
        return;
    }
    _mass = kg;
    ApplySettings();
}

void RigidBody::SetDrag(float perSecond) {
    _drag = perSecond < 0 ? 0 : perSecond;
    ApplySettings();
}

void RigidBody::SetAngularDrag(float perSecond) {
    _angularDrag = perSecond < 0 ? 0 : perSecond;
    ApplySettings();
}

void RigidBody::SetUseGravity(bool use) {
    _useGravity = use;
    ApplySettings();
}

void RigidBody::SetKinematic(bool kinematic) {
    if (_isKinematic == kinematic) return;
    _isKinematic = kinematic;
    ApplySettings();
}

void RigidBody::SetCanSleep(bool canSleep) {
    _canSleep = canSleep;
    ApplySettings();
}

void RigidBody::SetContinuous(bool continuous) {
    _continuous = continuous;
    ApplySettings();
}

unsigned RigidBody::GetConstraints() const {
    // Each enum value is a bit index: values 1 and 4 give 2 | 16 = 18. A constraint listed twice
    // in the settings still sets its bit once.
    unsigned mask = 0;
    for (RigidBodyConstraint c : _constraints) mask |= 1u << static_cast<unsigned>(c);
    return mask;
}

void RigidBody::SetConstraints(unsigned mask) {
    _constraints.clear();
    // Bits from 6 upwards are dropped, and the list comes out in ascending order without
    // duplicates.
    for (unsigned i = 0; i < 6; ++i)
        if (mask & (1u << i)) _constraints.push_back(static_cast<RigidBodyConstraint>(i));
    ApplySettings();
}

void RigidBody::ApplySettings() {
    if (_state && _state->world) _state->world->ConfigureBody(*_state);
}

Vec3 RigidBody::Velocity() const { return _state ? FromBt(_state->rb->getLinearVelocity()) : _velocity; }

void RigidBody::SetVelocity(const Vec3& v) {
    if (Refuse(v, "velocity")) return;
    _velocity = v;
    // On a kinematic body only the field changes; the simulated velocity is left alone.
    if (!_state || _isKinematic) return;
    _state->rb->setLinearVelocity(ToBt(v));
    // Bullet does not move a sleeping body, so without the wake-up the new velocity would have no
    // effect.
    _state->rb->activate();
}

Vec3 RigidBody::AngularVelocity() const {
    return _state ? FromBt(_state->rb->getAngularVelocity()) : _angularVelocity;
}

void RigidBody::SetAngularVelocity(const Vec3& w) {
    if (Refuse(w, "angular velocity")) return;
    _angularVelocity = w;
    if (!_state || _isKinematic) return;
    _state->rb->setAngularVelocity(ToBt(w));
    _state->rb->activate();
}

Vec3 RigidBody::GetPointVelocity(const Vec3& world) const {
    // Linear velocity plus w x r: turning at (0, 2, 0) rad/s, a point 3 m along +X gets (0, 0, -6)
    // m/s on top.
    if (!_state) return _velocity + glm::cross(_angularVelocity, world - Position());
    return FromBt(_state->rb->getVelocityInLocalPoint(ToBt(world) - _state->rb->getWorldTransform().getOrigin()));
}

Vec3 RigidBody::Position() const {
    return _state ? FromBt(_state->rb->getWorldTransform().getOrigin()) : GetTransform().Position();
}

void RigidBody::AddForce(const Vec3& force, ForceMode mode) {
    if (_isKinematic || Refuse(force, "force")) return;
    if (!_state) {
        // Not simulated yet: only the instant modes can take effect, on the kept velocity.
        if (mode == ForceMode::Impulse) _velocity += force / _mass;
        else if (mode == ForceMode::VelocityChange) _velocity += force;
        return;
    }
    btRigidBody& rb = *_state->rb;
    const btVector3 f = ToBt(force);
    // Bullet divides by the mass itself, so the two modes that ignore mass multiply by it first: 3
    // m/s² on 4 kg becomes a force of 12 N.
    switch (mode) {
        case ForceMode::Force: rb.applyCentralForce(f); break;
        case ForceMode::Acceleration: rb.applyCentralForce(f * _mass); break;
        case ForceMode::Impulse: rb.applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: rb.applyCentralImpulse(f * _mass); break;
    }
    rb.activate();
}

void RigidBody::AddRelativeForce(const Vec3& localForce, ForceMode mode) {
    AddForce(GetTransform().TransformDirection(localForce), mode);
}

void RigidBody::AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
    if (_isKinematic || Refuse(force, "force") || Refuse(position, "force position")) return;
    // While the body is not simulated the position is dropped: only the linear part can be kept.
    if (!_state) return AddForce(force, mode);
    btRigidBody& rb = *_state->rb;
    const btVector3 f = ToBt(force);
    // Offset from the centre of mass in world axes, from which Bullet derives the torque as rel x
    // force.
    const btVector3 rel = ToBt(position) - rb.getWorldTransform().getOrigin();
    switch (mode) {
        case ForceMode::Force: rb.applyForce(f, rel); break;
        case ForceMode::Acceleration: rb.applyForce(f * _mass, rel); break;
        case ForceMode::Impulse: rb.applyImpulse(f, rel); break;
        case ForceMode::VelocityChange: rb.applyImpulse(f * _mass, rel); break;
    }
    rb.activate();
}

// No torque is kept for a body that is not simulated, whatever the mode. Acceleration and
// VelocityChange are multiplied by the inertia, as AddForce does with the mass.
void RigidBody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (_isKinematic || !_state || Refuse(torque, "torque")) return;
    btRigidBody& rb = *_state->rb;
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force: rb.applyTorque(t); break;
        case ForceMode::Acceleration: rb.applyTorque(TimesInertia(rb, t)); break;
        case ForceMode::Impulse: rb.applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange: rb.applyTorqueImpulse(TimesInertia(rb, t)); break;
    }
    rb.activate();
}

void RigidBody::MovePosition(const Vec3& world) {
    if (Refuse(world, "position")) return;
    GetTransform().SetPosition(world);
}

void RigidBody::MoveRotation(const Quat& world) { GetTransform().SetRotation(world); }

bool RigidBody::IsSleeping() const { return _state && !_state->rb->isActive(); }

void RigidBody::WakeUp() {
    // The argument forces the wake-up on a kinematic body too, which Bullet otherwise skips.
    if (_state) _state->rb->activate(true);
}

void RigidBody::Inject(Container& container) { _injectedWorld = Ref<PhysicsWorld>(container.Resolve<PhysicsWorld>()); }

void RigidBody::OnEnable() {
    // When no world is found `_state` stays null, and the body goes on with its kept velocities.
    if (PhysicsWorld* world = PhysicsWorld::Of(*this, _injectedWorld)) world->AddBody(*this);
}

void RigidBody::OnDisable() {
    if (!_state || !_state->world) return;
    // Keep the motion so that the body goes on as it was when enabled again.
    _velocity = FromBt(_state->rb->getLinearVelocity());
    _angularVelocity = FromBt(_state->rb->getAngularVelocity());
    // Comes last, because the two reads above need the Bullet body behind `_state`.
    _state->world->self->RemoveBody(*this);
}

void RigidBody::Visit(SettingsVisitor& v) {
    v.Field("mass", _mass, FieldDomain::AtLeast(0));
    v.Field("drag", _drag, FieldDomain::AtLeast(0));
    v.Field("angularDrag", _angularDrag, FieldDomain::AtLeast(0));
    v.Field("useGravity", _useGravity);
    v.Field("isKinematic", _isKinematic);
    v.Field("canSleep", _canSleep);
    v.Field("continuous", _continuous);
    v.Field("constraints", _constraints);
}

}  // namespace Engine
