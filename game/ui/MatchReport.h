#pragma once
// What the death screen tells: how the player's car was lost (wrecked, fallen
// off, given up), the rival car that did it, and the match's kills and
// assists. Lives on the always-active root of the game's UI, so it hears the
// player's death while the death screen is still hidden; the report of the
// last match is kept until the next one starts.
#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/cars/CrushCause.h"

#include <string>
#include <utility>
#include <vector>

namespace Game {

class Car;
class CarSkin;
class CarsHolder;
class GameController;
class KillsHandler;

class MatchReport : public Engine::Component {
    WY_COMPONENT(MatchReport)

public:
    /// A new report was taken (the player died).
    Engine::Event<> Recorded;

    bool HasDeath() const { return _hasDeath; }
    CrushCause Cause() const { return _cause; }
    /// The rival's display name ("Dozer"), or empty when no car is to blame.
    const std::string& KillerName() const { return _killerName; }
    int Kills() const { return _kills; }
    int Assists() const { return _assists; }

    /// The screen's headline for the death ("WRECKED", "FELL OFF", "GAVE UP").
    std::string Title() const;
    /// The line under it: who did it, or how it happened.
    std::string Detail() const;

    /// The display name of a car built by the roster ("Dozer"); empty for an unknown car.
    std::string NameOf(const Car* car) const;

    /// Remembers a car's display name from its skin id ("dozer" → "Dozer").
    void SetCarName(Car& car, const std::string& skinId);
    /// Takes the report of the player's lost car, while it is being crushed.
    void Record(const Car* player);

    void OnCarSpawned(Car& car, const CarSkin& skin);
    void OnPlayerDied();
    void OnStarted();

    void Install(Engine::Container& c) override;
    void Inject(Engine::Container& c) override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    Engine::Ref<CarsHolder> _carsHolder;
    Engine::Ref<KillsHandler> _killsHandler;
    Engine::Ref<GameController> _gameController;
    Engine::Subscription _spawnedSub, _diedSub, _startedSub;
    bool _subscribed = false;

    std::vector<std::pair<Engine::Ref<Car>, std::string>> _names;  // cars of this level, by skin
    bool _hasDeath = false;
    CrushCause _cause = CrushCause::Other;
    std::string _killerName;
    int _kills = 0;
    int _assists = 0;
};

}  // namespace Game
