#pragma once
// Is another car in the way? The first car (in the order they started)
// within Range whose direction lies within Angle of the heading counts; the
// swerve point on the side away from it goes into Target (the other side when
// that one is blocked). Fails, leaving Target alone, when the way is clear.
#include "engine/bt/Condition.h"
#include "engine/scene/Ref.h"
#include "game/bots/SharedVec3.h"

namespace Game {

class Car;

class AvoidCollisionSelector : public Engine::Condition {
    WY_TASK(AvoidCollisionSelector)
public:
    void Visit(Engine::SettingsVisitor& v) override;
    void OnAwake() override;
    Engine::TaskStatus OnUpdate() override;

    float Angle = 45.0f;       // degrees, half-width of the cone ahead
    float Range = 10.0f;       // units
    float AvoidAngle = 45.0f;  // degrees, side angle of the swerve point
    float AvoidRange = 20.0f;  // units
    SharedVec3Ref Target;

private:
    Engine::Ref<Car> _car;
};

}  // namespace Game
