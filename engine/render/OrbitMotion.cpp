/*
 * Carries an entity round a level circle by keeping one angle and deriving the whole pose from it.
 * Awake fixes the centre, and each Update advances the angle before Place writes the transform.
 */
#include "engine/render/OrbitMotion.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/scene/Entity.h"
#include "engine/time/Time.h"

#include <cmath>

namespace Engine {

void OrbitMotion::Visit(SettingsVisitor& v) {
    v.Field("_radius", _radius, FieldDomain::AtLeast(0));
    v.Field("_speed", _speed);
    v.Field("_startAngle", _startAngle);
    v.Field("_clockwise", _clockwise);
    v.Field("_faceMotion", _faceMotion);
}

void OrbitMotion::Awake() {
    _center = GetTransform().LocalPosition();
    _angle = _startAngle;
    Place();
}

void OrbitMotion::Update() {
    if (_radius <= 0) return;
    // Arc speed over radius is radians per second: 6 / 8 = 0.75, about 43 degrees. The test above
    // keeps the radius from being zero here.
    float degreesPerSecond = _speed / _radius * Math::RAD2DEG;
    _angle = std::fmod(_angle + (_clockwise ? -1.0f : 1.0f) * degreesPerSecond * GetTime().DeltaTime(), 360.0f);
    Place();
}

void OrbitMotion::Place() {
    float a = _angle * Math::DEG2RAD;
    Transform& t = GetTransform();
    t.SetLocalPosition(_center + Vec3{std::cos(a) * _radius, 0, std::sin(a) * _radius});
    if (!_faceMotion) return;
    // Counter-clockwise from above (+X towards +Z) the way ahead is (-sin, 0, cos).
    Vec3 ahead = Vec3{-std::sin(a), 0, std::cos(a)} * (_clockwise ? -1.0f : 1.0f);
    t.SetLocalRotation(Math::LookRotation(ahead));
}

}  // namespace Engine
