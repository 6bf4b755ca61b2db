/*
 * Turns the entity a little every frame, in step with the frame's length.
 */
#include "game/zombies/SimpleRotator.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/scene/Entity.h"
#include "engine/time/Time.h"

namespace Game {

void SimpleRotator::Visit(Engine::SettingsVisitor& v) {
    v.Field("_rotation", _rotation);
    v.Field("_speed", _speed);
    v.Field("_space", _space);
    v.Field("_isUnscaledDelta", _isUnscaledDelta);
}

void SimpleRotator::Update() {
    float dt = _isUnscaledDelta ? GetTime().UnscaledDeltaTime() : GetTime().DeltaTime();
    // With 90 on one axis, _speed 2 and a frame of 0.02 s this is a turn of 3.6 degrees.
    Engine::Quat turn = Engine::Math::Euler(_rotation * (dt * _speed));
    Engine::Transform& t = GetTransform();
    // Multiplying on the right turns about the entity's own axes, on the left about the world's;
    // normalizing stops rounding errors from piling up.
    if (_space == RotationSpace::Self) t.SetLocalRotation(glm::normalize(t.LocalRotation() * turn));
    else t.SetRotation(glm::normalize(turn * t.Rotation()));
}

}  // namespace Game
