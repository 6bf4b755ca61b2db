/*
 * Full throttle with no steering while the match runs and the car lives, and both inputs at zero
 * otherwise, written again each frame so that a stopped match or a death releases the throttle.
 */
#include "game/cars/ForwardDriveInput.h"

#include "engine/di/Container.h"
#include "game/cars/Car.h"
#include "game/flow/GameController.h"

namespace Game {

void ForwardDriveInput::Inject(Engine::Container& c) { _gameController = c.Resolve<GameController>(); }

void ForwardDriveInput::Awake() { _car = GetEntity().GetComponentInParent<Car>(); }

void ForwardDriveInput::Update() {
    Car* car = _car.Get();
    if (!car) return;
    bool driving = _gameController && _gameController->IsGameStarted() && !car->IsDead();
    car->SetHorizontalInput(0);
    car->VerticalInput = driving ? 1.0f : 0.0f;
}

}  // namespace Game
