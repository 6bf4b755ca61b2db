/*
 * Turns the stand and fits its camera to the window that claimed it. A claim only records the
 * rectangle and frame number; LateUpdate acts on it, so it has to arrive earlier in the same
 * frame. The last claim in a frame wins.
 */
#include "game/skins/PreviewStand.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/render/Camera.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Scene.h"

#include <cmath>

namespace Game {

void PreviewStand::Visit(Engine::SettingsVisitor& v) {
    v.Field("_camera", _camera);
    v.Field("_turntable", _turntable);
    v.Field("_turnSpeed", _turnSpeed);
    v.Field("_wideAspect", _wideAspect);
}

void PreviewStand::Claim(const Engine::UiRect& screenRect, Engine::Vec2 screenSize) {
    // A rectangle or screen without area would lead to a division by zero in LateUpdate, so it
    // counts as no claim.
    if (screenRect.Empty() || screenSize.x <= 0 || screenSize.y <= 0) return;
    _claimedFrame = GetScene().GetTime().FrameCount();
    _rect = screenRect;
    _screen = screenSize;
}

bool PreviewStand::IsShown() const {
    const Engine::Camera* camera = _camera.Get();
    return camera && camera->Enabled();
}

void PreviewStand::Update() {
    _yaw = std::fmod(_yaw + _turnSpeed * GetScene().GetTime().UnscaledDeltaTime(), 360.0f);
    if (Engine::Entity* table = _turntable.Get()) table->GetTransform().SetLocalEulerAngles({0, _yaw, 0});
}

void PreviewStand::LateUpdate() {
    Engine::Camera* camera = _camera.Get();
    if (!camera) return;
    const bool claimed = _claimedFrame == GetScene().GetTime().FrameCount();
    if (claimed) {
        camera->SetViewport(_rect.Min() / _screen, _rect.Max() / _screen);
        // Read once, before the first change. Starting from the camera's current value would widen
        // the view further each frame.
        if (_fieldOfView < 0) _fieldOfView = camera->FieldOfView();
        const float aspect = _rect.width / _rect.height;
        float fov = _fieldOfView;
        if (aspect < _wideAspect && aspect > 0) {
            // Keeps the horizontal angle of the wide window. At 40 degrees and 1.5, a square
            // window gets about 57 degrees.
            const float halfAcross = std::atan(std::tan(_fieldOfView * Engine::Math::DEG2RAD * 0.5f) * _wideAspect);
            fov = 2.0f * std::atan(std::tan(halfAcross) / aspect) * Engine::Math::RAD2DEG;
        }
        camera->SetFieldOfView(fov);
    }
    if (camera->Enabled() != claimed) camera->SetEnabled(claimed);
}

}  // namespace Game
