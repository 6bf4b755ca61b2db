/*
 * Keeps a snapshot of the player's last death, fed by events. Spawned cars are stored with their
 * display names, the player's death turns the car's damage history into a cause, a killer name and
 * score counts, and the start of a match clears these again. Title and Detail build their text
 * from the stored snapshot, so they stay valid after the cars are gone.
 */
#include "game/ui/MatchReport.h"

#include "engine/di/Container.h"
#include "game/cars/Car.h"
#include "game/match/CarsHolder.h"
#include "game/flow/GameController.h"
#include "game/score/KillsHandler.h"
#include "game/skins/CarSkin.h"
#include "game/skins/SkinLabel.h"

#include <algorithm>

namespace Game {

void MatchReport::Install(Engine::Container& c) { c.Bind(*this); }

void MatchReport::Inject(Engine::Container& c) {
    _carsHolder = c.Resolve<CarsHolder>();
    _killsHandler = c.Resolve<KillsHandler>();
    _gameController = c.Resolve<GameController>();
}

void MatchReport::OnEnable() {
    // OnEnable can run again when the object is switched back on; without this guard the handlers
    // would be subscribed anew. The subscriptions last until OnDestroy, not until a disable.
    if (_subscribed) return;
    _subscribed = true;
    if (CarsHolder* cars = _carsHolder.Get()) {
        _spawnedSub = cars->CarSpawned.Subscribe(
            [this](Car& car, const CarSkin& skin, Engine::Entity&) { OnCarSpawned(car, skin); });
        _diedSub = cars->PlayerDied.Subscribe([this] { OnPlayerDied(); });
    } else {
        LogWarning("No car roster: the death screen cannot tell what happened");
    }
    if (GameController* game = _gameController.Get()) _startedSub = game->Started.Subscribe([this] { OnStarted(); });
}

void MatchReport::OnDestroy() {
    _spawnedSub = {};
    _diedSub = {};
    _startedSub = {};
}

void MatchReport::OnCarSpawned(Car& car, const CarSkin& skin) { SetCarName(car, skin.Id()); }

void MatchReport::SetCarName(Car& car, const std::string& skinId) {
    // Entries whose car no longer exists are dropped on each addition, so names from earlier
    // levels do not pile up.
    std::erase_if(_names, [](const auto& entry) { return !entry.first; });
    _names.emplace_back(Engine::Ref<Car>(&car), SkinName(skinId));
}

std::string MatchReport::NameOf(const Car* car) const {
    // This check matters: a destroyed car's reference also yields null, so a null argument could
    // otherwise match it and return that car's name.
    if (!car) return {};
    for (const auto& [ref, name] : _names)
        if (ref.Get() == car) return name;
    return {};
}

void MatchReport::OnStarted() {
    _hasDeath = false;
    _cause = CrushCause::Other;
    _killerName.clear();
    _kills = 0;
    _assists = 0;
}

void MatchReport::OnPlayerDied() { Record(_carsHolder ? _carsHolder->Player() : nullptr); }

void MatchReport::Record(const Car* player) {
    _hasDeath = true;
    _cause = player ? player->LastCrushCause() : CrushCause::Other;
    _killerName.clear();
    if (player && _cause != CrushCause::Exit) {
        // The last attacker dealt the blow; a car that wore it down counts when nobody hit it lately.
        Car* killer = player->LastDamageCar();
        // Worn-down damage is considered for a Health loss but not for a fall, so a fall with no
        // recent attacker names nobody.
        if (!killer && _cause == CrushCause::Health) killer = player->MostDamageCar();
        if (killer && killer != player) {
            _killerName = NameOf(killer);
            // A killer without a known name still gets a word, because Detail takes an empty name
            // to mean that no car was to blame.
            if (_killerName.empty()) _killerName = "Rival";
        }
    }
    _kills = _killsHandler ? _killsHandler->KillsAmount : 0;
    _assists = _killsHandler ? _killsHandler->AssistAmount : 0;
    LogInfo(std::string("Player lost the car: ") + ToString(_cause) +
            (_killerName.empty() ? std::string() : ", by " + _killerName));
    // Raised last, so listeners read a complete report.
    Recorded.Invoke();
}

std::string MatchReport::Title() const {
    switch (_cause) {
        case CrushCause::Fall: return "FELL OFF";
        case CrushCause::Exit: return "GAVE UP";
        default: return "WRECKED";
    }
}

std::string MatchReport::Detail() const {
    switch (_cause) {
        case CrushCause::Fall:
            return _killerName.empty() ? "Off the edge of the yard" : "Pushed off by the " + _killerName;
        case CrushCause::Exit: return "You left the match";
        case CrushCause::Health:
            return _killerName.empty() ? "Your car fell apart" : "Smashed by the " + _killerName;
        default: return _killerName.empty() ? "Your car is scrap" : "Smashed by the " + _killerName;
    }
}

}  // namespace Game
