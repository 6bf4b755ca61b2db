#pragma once
// Decides whether a destroyed car counts for the player: a kill when a
// player's car damaged it last, an assist when a player's car dealt it the
// most damage or was the damager before the last one; never both. The
// damagers' own "is the player" flags decide. Counters
// are zeroed by every match start and kept after the match ends.
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "game/score/KillCredit.h"

namespace Game {

class Car;
class CarEvents;
class GameController;

class KillsHandler : public Engine::Component {
    WY_COMPONENT(KillsHandler)

public:
    /// Once per counted kill, after KillsAmount grew.
    Engine::Event<> KilledByPlayer;
    /// Once per counted assist, after AssistAmount grew.
    Engine::Event<> KillAssist;
    /// FullScore changed (a kill, an assist, or the counters zeroed at a start).
    Engine::Event<int> ScoreChanged;
    /// Every destruction with what it counted for (the trace records it).
    Engine::Event<Car&, KillCredit> Credited;

    int KillsAmount = 0;
    int AssistAmount = 0;
    int FullScore() const { return KillsAmount + AssistAmount; }

    /// What the destruction of `car` counts for the player.
    static KillCredit Attribute(const Car& car);

    void OnCarDestroyed(Car& car);
    void OnGameStarted();

    void Inject(Engine::Container& c) override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    Engine::Ref<GameController> _gameController;
    CarEvents* _carEvents = nullptr;
    Engine::Subscription _destroyedSub;
    Engine::Subscription _startedSub;
};

}  // namespace Game
