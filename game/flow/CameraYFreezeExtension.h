#pragma once
// A camera-rig extension on the gameplay camera: after the stage that places
// the camera body (stage 0) the camera's raw position is held at a fixed
// world height; x and z stay as the rig computed them.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace Game {

class CameraYFreezeExtension : public Engine::Component {
    WY_COMPONENT(CameraYFreezeExtension)

public:
    static constexpr int BODY_STAGE = 0;

    /// The rig's per-stage hook: changes the raw position after the body stage.
    void PostPipelineStage(int stage, Engine::Vec3& rawPosition, float deltaTime) const;
    float FreezeY() const { return _freezeYPosition; }

    void Visit(Engine::SettingsVisitor& v) override;

private:
    float _freezeYPosition = 45.2f;  // world height, units
};

}  // namespace Game
