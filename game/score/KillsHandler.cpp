/*
 * Turns each destruction reported by CarEvents into a credit, judged by the damagers the car
 * remembers, and passes it on as events. Counters grow before any event goes out, so listeners
 * read the new totals.
 */
#include "game/score/KillsHandler.h"

#include "engine/di/Container.h"
#include "game/cars/Car.h"
#include "game/cars/CarEvents.h"
#include "game/flow/GameController.h"

namespace Game {

void KillsHandler::Inject(Engine::Container& c) {
    _gameController = c.Resolve<GameController>();
    _carEvents = c.Resolve<CarEvents>();
    if (_gameController) {
        Engine::Ref<KillsHandler> self(this);
        // The function holds a Ref instead of a bare pointer, so it answers 0 once this component
        // is gone.
        _gameController->SetKillsCounter([self] { return self ? self->KillsAmount : 0; });
    }
}

void KillsHandler::OnEnable() {
    if (!_destroyedSub.IsActive() && _carEvents)
        _destroyedSub = _carEvents->Destroyed.Subscribe([this](Car& car) { OnCarDestroyed(car); });
    if (!_startedSub.IsActive() && _gameController)
        _startedSub = _gameController->Started.Subscribe([this] { OnGameStarted(); });
}

void KillsHandler::OnDestroy() {
    _destroyedSub.Reset();
    _startedSub.Reset();
}

KillCredit KillsHandler::Attribute(const Car& car) {
    auto byPlayer = [](const Car* damager) { return damager && damager->IsPlayer(); };
    // Tested first, so a player who dealt both the last and the most damage gets a kill and no
    // assist.
    if (byPlayer(car.LastDamageCar())) return KillCredit::Kill;
    if (byPlayer(car.MostDamageCar()) || byPlayer(car.PrevDamageCar())) return KillCredit::Assist;
    return KillCredit::None;
}

void KillsHandler::OnCarDestroyed(Car& car) {
    KillCredit credit = Attribute(car);
    if (credit == KillCredit::Kill) {
        ++KillsAmount;
        // With 2 kills and 1 assist before, a new kill sends 4 here, then KilledByPlayer, then
        // Credited.
        ScoreChanged.Invoke(FullScore());
        KilledByPlayer.Invoke();
    } else if (credit == KillCredit::Assist) {
        ++AssistAmount;
        ScoreChanged.Invoke(FullScore());
        KillAssist.Invoke();
    }
    Credited.Invoke(car, credit);
}

void KillsHandler::OnGameStarted() {
    KillsAmount = 0;
    AssistAmount = 0;
    ScoreChanged.Invoke(0);
}

}  // namespace Game
