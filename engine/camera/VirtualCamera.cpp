/*
 * Turns a virtual camera's settings and targets into one CameraState per frame. UpdateState starts
 * from a blank state, fills it stage by stage, lets extensions and hooks change it in between,
 * then keeps it in _state as the starting point for the next frame's damping. _stateValid says
 * whether that starting point may be used: enabling the camera or giving it another follow target
 * clears it, and the next update then snaps.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraExtension.h"
#include "engine/camera/CameraShake.h"
#include "engine/content/SettingsVisitor.h"
#include "engine/scene/Entity.h"

#include <cmath>

namespace Engine {
namespace {

// Shared by the virtual cameras and raised before use, so the first one enabled gets 1 and 0 means
// not enabled yet.
uint64_t g_activations = 0;

/// The share of the gap closed in dt when `damping` seconds close 99 % of it.
float DampFactor(float damping, float dt) {
    // Without damping the gap closes at once, even in a frame of zero length; with damping, such a
    // frame moves nothing. Both cases also keep the division below away from zero.
    if (damping <= 0 || dt <= 0) return dt <= 0 && damping > 0 ? 0.0f : 1.0f;
    // exp(-4.605) is about 0.01, so dt equal to damping gives 0.99. With damping 0.3 and dt 1/60
    // the share is about 0.23. Being exponential, two half steps leave the same gap as one whole
    // step.
    return 1.0f - std::exp(-4.605f * dt / damping);
}

}  // namespace

void VirtualCamera::Visit(SettingsVisitor& v) {
    v.Field("_priority", _priority);
    v.Field("_follow", _follow);
    v.Field("_lookAt", _lookAt);
    v.Field("_followOffset", _followOffset);
    v.Field("_offsetInTargetSpace", _offsetInTargetSpace);
    v.Field("_damping", _damping);
    v.Field("_lookAtOffset", _lookAtOffset);
    v.Field("_aimDamping", _aimDamping, FieldDomain::AtLeast(0));
    v.Field("_orthographicSize", _orthographicSize, FieldDomain::Above(0));
    v.Field("_receiveShake", _receiveShake);
}

void VirtualCamera::OnEnable() {
    _activation = ++g_activations;
    _stateValid = false;
}

void VirtualCamera::SetFollow(Entity* target) {
    // Compare before assigning: setting the same target again must not break off the damping.
    if (target != _follow.Get()) _stateValid = false;
    _follow = Ref<Entity>(target);
}

size_t VirtualCamera::AddHook(Hook hook) {
    _hooks.push_back(std::move(hook));
    return _hooks.size() - 1;
}

void VirtualCamera::RunHooks(CameraStage stage, CameraState& state, float dt) {
    // Extensions run before hooks, so a hook sees the state as the extensions left it.
    for (CameraExtension* e : GetEntity().GetComponents<CameraExtension>())
        if (e->Enabled()) e->PostPipelineStageCallback(*this, stage, state, dt);
    for (auto& h : _hooks)
        if (h) h(*this, stage, state, dt);
}

void VirtualCamera::UpdateState(float dt, const CameraShake* shake) {
    Transform& t = GetTransform();
    CameraState s;
    s.orthographicSize = _orthographicSize;

    // Body.
    if (Entity* target = _follow.Get()) {
        const Transform& tt = target->GetTransform();
        Vec3 offset = _offsetInTargetSpace ? tt.TransformDirection(_followOffset) : _followOffset;
        Vec3 desired = tt.Position() + offset;
        if (_stateValid) {
            // This is last frame's raw position after its hooks ran, so a hook's change to the raw
            // pose carries into the damping, while corrections do not.
            Vec3 prev = _state.rawPosition;
            for (int i = 0; i < 3; ++i) s.rawPosition[i] = prev[i] + (desired[i] - prev[i]) * DampFactor(_damping[i], dt);
        } else {
            s.rawPosition = desired;
        }
    } else {
        s.rawPosition = t.Position();
    }
    RunHooks(CameraStage::Body, s, dt);

    // Aim.
    if (Entity* target = _lookAt.Get()) {
        // Aims from the position the Body hooks left, not from the undamped one.
        Vec3 dir = target->GetTransform().Position() + _lookAtOffset - s.rawPosition;
        // A target at the camera's own position gives no direction to look in, so the entity's
        // rotation stands in.
        Quat desired = glm::length(dir) > 1e-5f ? Math::LookRotation(dir, Math::UP) : t.Rotation();
        s.rawOrientation = _stateValid ? glm::slerp(_state.rawOrientation, desired, DampFactor(_aimDamping, dt)) : desired;
    } else {
        s.rawOrientation = t.Rotation();
    }
    RunHooks(CameraStage::Aim, s, dt);

    // Noise.
    if (shake && _receiveShake) {
        s.positionCorrection += shake->PositionOffset();
        s.orientationCorrection = s.orientationCorrection * Math::Euler(shake->RotationOffset());
    }
    RunHooks(CameraStage::Noise, s, dt);
    RunHooks(CameraStage::Finalize, s, dt);

    _state = s;
    _stateValid = true;
    // Only the raw pose is written. Without targets the next frame reads this transform back, so
    // writing the shaken pose would pile up the shake.
    t.SetPositionAndRotation(s.rawPosition, s.rawOrientation);
}

}  // namespace Engine
