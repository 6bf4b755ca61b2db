#pragma once
// Moves its entity round a circle on the game clock, facing the way it goes:
// the cars of demo scenes, turntables and idle props. The circle's centre is
// where the entity stood when it woke (local to its parent).
#include "engine/scene/Component.h"

namespace Engine {

class OrbitMotion : public Component {
    WY_COMPONENT(OrbitMotion)
public:
    void Visit(SettingsVisitor& v) override;
    void Awake() override;
    void Update() override;
    /// Angle round the circle in degrees (0: on the +X side of the centre).
    float Angle() const { return _angle; }

private:
    void Place();

    float _radius = 8;        // world units
    float _speed = 6;         // world units/s along the circle
    float _startAngle = 0;    // degrees
    bool _clockwise = false;  // seen from above
    bool _faceMotion = true;

    Vec3 _center{0, 0, 0};
    float _angle = 0;  // degrees
};

}  // namespace Engine
