/*
 * Steers the parent car towards a shared point, read afresh at each tick so that it may move while
 * the task runs.
 */
#include "game/bots/MoveToPosition.h"

#include "game/bots/BotGeometry.h"
#include "game/cars/Car.h"

namespace Game {

using Engine::TaskStatus;

void MoveToPosition::OnAwake() { _car = GetComponentInParent<Car>(); }

TaskStatus MoveToPosition::OnUpdate() {
    if (!Target || !_car) return TaskStatus::Failure;
    const Engine::Vec3 target = Target.Value();
    // Returns before any input is written, so the car keeps the last ones it was given.
    if (BotGeometry::GroundDistance(GetTransform().Position(), target) < TOLERANCE) return TaskStatus::Success;
    Car& car = *_car;
    car.VerticalInput = 1.0f;
    const Engine::Transform& t = car.GetTransform();
    float angle = BotGeometry::SignedAngle(t.Forward(), target - t.Position());
    car.SetHorizontalInput(BotGeometry::Steering(angle));
    return TaskStatus::Running;
}

}  // namespace Game
