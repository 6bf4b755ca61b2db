#pragma once
// Sits on the entity of the real Camera and, after the frame's updates
// (LateUpdate), lets the live virtual camera drive it: the highest priority
// active one (ties: the one enabled last). A change of live camera blends
// over `_blendTime` seconds (0: a cut). It also advances the camera-shake
// service it was given (or found bound in the scene's container).
#include "engine/camera/CameraState.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {

class Camera;
class CameraShake;
class VirtualCamera;

class CameraBrain : public Component {
    WY_COMPONENT(CameraBrain)
public:
    void Visit(SettingsVisitor& v) override;
    void Inject(Container& container) override;
    void Awake() override;
    void LateUpdate() override;

    void SetShake(CameraShake* shake) { _shake = shake; }
    CameraShake* Shake() const { return _shake; }
    /// The camera driving the view, or null.
    VirtualCamera* LiveCamera() const { return _live.Get(); }
    /// The pose written to the camera last frame.
    const CameraState& Output() const { return _output; }
    bool IsBlending() const { return _blendLeft > 0; }
    /// Raised when the live camera changes: (previous or null, new).
    Event<VirtualCamera*, VirtualCamera*>& LiveCameraChanged() { return _liveChanged; }

    /// Runs the rig for `deltaTime` game seconds (LateUpdate does this every frame).
    void UpdateRig(float deltaTime);

private:
    VirtualCamera* PickLive() const;

    float _blendTime = 0.5f;  // s
    CameraShake* _shake = nullptr;
    Ref<VirtualCamera> _live;
    CameraState _output;
    CameraState _blendFrom;
    float _blendLeft = 0;  // s
    bool _hasOutput = false;
    Event<VirtualCamera*, VirtualCamera*> _liveChanged;
};

}  // namespace Engine
