#include "game/score/KillsHandler.h"

#include "engine/di/Container.h"
#include "game/cars/Car.h"
#include "game/cars/CarsHolder.h"
#include "game/flow/GameController.h"

namespace Game {

void KillsHandler::Inject(Engine::Container& c) {
    _carsHolder = c.Resolve<CarsHolder>();
    _gameController = c.Resolve<GameController>();
}

void KillsHandler::OnEnable() {
    if (!_destroyedSub.IsActive())
        _destroyedSub = Car::Destroyed.Subscribe([this](Car& car) { OnCarDestroyed(car); });
    if (!_startedSub.IsActive() && _gameController)
        _startedSub = _gameController->Started.Subscribe([this] { OnGameStarted(); });
}

void KillsHandler::OnDestroy() {
    _destroyedSub.Reset();
    _startedSub.Reset();
}

KillCredit KillsHandler::Attribute(const Car& car, const Car* player) {
    if (!player) return KillCredit::None;
    if (car.LastDamageCar() == player) return KillCredit::Kill;
    if (car.MostDamageCar() == player || car.PrevDamageCar() == player) return KillCredit::Assist;
    return KillCredit::None;
}

void KillsHandler::OnCarDestroyed(Car& car) {
    const Car* player = _carsHolder ? _carsHolder->Player() : nullptr;
    KillCredit credit = Attribute(car, player);
    if (credit == KillCredit::Kill) {
        ++KillsAmount;
        KilledByPlayer.Invoke();
    } else if (credit == KillCredit::Assist) {
        ++AssistAmount;
        KillAssist.Invoke();
    }
    Credited.Invoke(car, credit);
}

void KillsHandler::OnGameStarted() {
    KillsAmount = 0;
    AssistAmount = 0;
}

}  // namespace Game
