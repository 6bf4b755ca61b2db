/*
 * Each frame advances the shake, chooses the live virtual camera and writes that camera's state to
 * this entity's transform and Camera. The last output is kept between frames because a blend
 * starts from it. Both Inject and Awake look for a shake service, and neither replaces one already
 * set.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/CameraShake.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

namespace Engine {

void CameraBrain::Visit(SettingsVisitor& v) { v.Field("_blendTime", _blendTime, FieldDomain::AtLeast(0)); }

void CameraBrain::Inject(Container& container) {
    if (!_shake) _shake = container.Resolve<CameraShake>();
}

void CameraBrain::Awake() {
    if (!_shake) _shake = GetScene().GetContainer().Resolve<CameraShake>();
}

void CameraBrain::LateUpdate() { UpdateRig(GetTime().DeltaTime()); }

VirtualCamera* CameraBrain::PickLive() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : GetScene().Tracked<VirtualCamera>()) {
        if (v->IsDestroying()) continue;
        if (!best || v->Priority() > best->Priority() ||
            (v->Priority() == best->Priority() && v->ActivationOrder() > best->ActivationOrder()))
            best = v;
    }
    return best;
}

void CameraBrain::UpdateRig(float dt) {
    // Comes before UpdateState, which is handed the shake, and runs even with no live camera.
    if (_shake) _shake->Update(dt);
    VirtualCamera* live = PickLive();
    VirtualCamera* previous = _live.Get();
    if (live != previous) {
        if (live) live->ResetDamping();
        _blendLeft = (_hasOutput && previous && live && _blendTime > 0) ? _blendTime : 0.0f;
        // Taken from the last output, not the previous camera, so a change in mid-blend continues
        // without a jump.
        _blendFrom = _output;
        _live = Ref<VirtualCamera>(live);
        _liveChanged.Invoke(previous, live);
    }
    // The transform keeps its last pose; the next live camera then cuts in, as previous is null.
    if (!live) return;
    live->UpdateState(dt, _shake);
    CameraState out = live->State();
    if (_blendLeft > 0) {
        _blendLeft = std::max(0.0f, _blendLeft - dt);
        // With _blendTime 0.5 and 0.4 left, t is 0.2, which the next line eases to 0.104.
        float t = 1.0f - _blendLeft / _blendTime;
        t = t * t * (3 - 2 * t);
        out.rawPosition = glm::mix(_blendFrom.FinalPosition(), out.rawPosition, t);
        out.rawOrientation = glm::slerp(_blendFrom.FinalOrientation(), out.rawOrientation, t);
        out.orthographicSize = Math::LerpUnclamped(_blendFrom.orthographicSize, out.orthographicSize, t);
    }
    _output = out;
    _hasOutput = true;
    GetTransform().SetPositionAndRotation(out.FinalPosition(), out.FinalOrientation());
    if (Camera* cam = GetComponent<Camera>()) cam->SetOrthographicSize(out.orthographicSize);
}

}  // namespace Engine
