/*
 * Turns the followed car's ground velocity into an offset that is eased from frame to frame and
 * added to the camera state. The offset lives in _lead and starts from zero when the followed
 * entity changes. A dead car, or an entity that is no car, eases it back to zero.
 */
#include "game/camera/CameraLeadExtension.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/content/SettingsVisitor.h"
#include "engine/scene/Entity.h"
#include "game/cars/Car.h"

#include <algorithm>
#include <cmath>

namespace Game {

void CameraLeadExtension::Visit(Engine::SettingsVisitor& v) {
    v.Field("_leadDistance", _leadDistance, Engine::FieldDomain::AtLeast(0));
    v.Field("_fullSpeed", _fullSpeed, Engine::FieldDomain::Above(0));
    v.Field("_response", _response);
}

Engine::Vec3 CameraLeadExtension::TargetLead(const Engine::Vec3& velocity) const {
    const Engine::Vec3 ground{velocity.x, 0, velocity.z};
    const float speed = glm::length(ground);
    if (speed < 1e-3f || _fullSpeed <= 0) return {0, 0, 0};
    // With the defaults, 10 units/s gives a lead of 3.5 units; from 20 units/s on it stays at 7.
    return ground / speed * (_leadDistance * std::min(speed / _fullSpeed, 1.0f));
}

void CameraLeadExtension::PostPipelineStageCallback(Engine::VirtualCamera& camera, Engine::CameraStage stage,
                                                    Engine::CameraState& state, float deltaTime) {
    // The hook is called per stage, so easing at one stage only keeps the lead from advancing
    // several times a frame.
    if (stage != Engine::CameraStage::Aim) return;
    const Engine::Entity* followed = camera.Follow();
    if (followed != _followed) {
        _followed = followed;  // a new car starts centred
        _lead = {0, 0, 0};
    }
    const Car* car = followed ? followed->GetComponent<Car>() : nullptr;
    const Engine::Vec3 target = car && !car->IsDead() ? TargetLead(car->Velocity()) : Engine::Vec3{0, 0, 0};
    // The exponential makes the easing independent of frame rate: two half steps towards a steady
    // target equal one whole step. A negative deltaTime counts as zero.
    const float k = 1.0f - std::exp(-_response * std::max(deltaTime, 0.0f));
    _lead += (target - _lead) * k;
    // A correction, not the raw pose: the follow damping and the aim never see it, so it neither builds up nor tilts.
    state.positionCorrection += _lead;
}

}  // namespace Game
