#pragma once
// The stand the selected car turns on in the menu, the garage and the store.
// It stands apart from any arena, on its own layer, and its own overlay camera
// draws it into the rectangle of whichever UI window claimed it this frame
// (UIPreviewWindow); with no claim the camera is off and nothing is drawn.
// The turntable turns `_turnSpeed` degrees a real second, paused or not. The
// camera's field of view is the one for a window `_wideAspect` wide to 1
// high; a narrower window widens it so the stand still fits across.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiRect.h"

#include <cstdint>

namespace Engine {
class Camera;
}

namespace Game {

class PreviewStand : public Engine::Component {
    WY_COMPONENT(PreviewStand)

public:
    /// Shows the stand in this rectangle of a screen of this size (px) for this frame.
    void Claim(const Engine::UiRect& screenRect, Engine::Vec2 screenSize);
    /// Whether a window showed it in the last frame.
    bool IsShown() const;
    float Yaw() const { return _yaw; }

    void Visit(Engine::SettingsVisitor& v) override;
    void Update() override;
    void LateUpdate() override;

private:
    Engine::Ref<Engine::Camera> _camera;
    Engine::Ref<Engine::Entity> _turntable;
    float _turnSpeed = 30;  // degrees per real second
    float _yaw = 0;         // degrees
    float _wideAspect = 1.5f;  // width / height the camera's own field of view is for
    float _fieldOfView = -1;   // degrees, the camera's own (read at the first claim)
    int64_t _claimedFrame = -1;
    Engine::UiRect _rect;
    Engine::Vec2 _screen{1, 1};
};

}  // namespace Game
