#pragma once
// A camera-rig extension on the gameplay camera: after the stage that places
// the camera body (stage 0) the camera's raw position is held at a fixed
// world height; x and z stay as the rig computed them.
#include "engine/camera/CameraExtension.h"
#include "engine/math/Math.h"

namespace Game {

class CameraYFreezeExtension : public Engine::CameraExtension {
    WY_COMPONENT(CameraYFreezeExtension)

public:
    /// The rig's per-stage hook: holds the raw height after the body stage.
    void PostPipelineStageCallback(Engine::VirtualCamera& camera, Engine::CameraStage stage, Engine::CameraState& state,
                                   float deltaTime) override;
    float FreezeY() const { return _freezeYPosition; }

    void Visit(Engine::SettingsVisitor& v) override;

private:
    float _freezeYPosition = 45.2f;  // world height, units
};

}  // namespace Game
