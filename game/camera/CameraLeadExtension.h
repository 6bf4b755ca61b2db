#pragma once
// On the gameplay camera: slides the view ahead of the followed car, along
// its motion on the ground, so there is more room in front of it than behind
// (the player sees what is coming). The lead grows with speed up to
// `_leadDistance` at `_fullSpeed` and eases in and out at `_response` per
// second; it is added as a position correction after the aim, so the view
// shifts and does not tilt. Purely visual: no rule reads the camera.
#include "engine/camera/CameraExtension.h"
#include "engine/math/Math.h"

namespace Game {

class CameraLeadExtension : public Engine::CameraExtension {
    WY_COMPONENT(CameraLeadExtension)

public:
    /// The lead it eases towards for a ground velocity (world units).
    Engine::Vec3 TargetLead(const Engine::Vec3& velocity) const;
    const Engine::Vec3& Lead() const { return _lead; }

    void PostPipelineStageCallback(Engine::VirtualCamera& camera, Engine::CameraStage stage, Engine::CameraState& state,
                                   float deltaTime) override;
    void Visit(Engine::SettingsVisitor& v) override;

private:
    float _leadDistance = 7;  // world units ahead at full speed
    float _fullSpeed = 20;    // units/s
    float _response = 1.6f;   // 1/s
    Engine::Vec3 _lead{0, 0, 0};
    const Engine::Entity* _followed = nullptr;
};

}  // namespace Game
