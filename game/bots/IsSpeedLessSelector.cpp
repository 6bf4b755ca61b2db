/*
 * Compares the car's speed with the limit at each update; a speed equal to the limit succeeds, and
 * a missing car fails.
 */
#include "game/bots/IsSpeedLessSelector.h"

#include "game/cars/Car.h"

namespace Game {

void IsSpeedLessSelector::OnAwake() { _car = GetComponentInParent<Car>(); }

Engine::TaskStatus IsSpeedLessSelector::OnUpdate() {
    if (!_car) return Engine::TaskStatus::Failure;
    return _car->Speed() <= SpeedLimit ? Engine::TaskStatus::Success : Engine::TaskStatus::Failure;
}

}  // namespace Game
