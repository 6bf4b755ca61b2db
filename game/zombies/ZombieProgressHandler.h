#pragma once
// Keeps the zombies below it that are on their way or alive, turns their
// deaths into match progress (killed out of registered), and, when none is on
// screen, points the direction arrow at the one nearest to the player's car
// (decided at most once per _recalculationDelay).
#include "engine/scene/Component.h"

#include <vector>

namespace Game {

class CarsHolder;
class GameController;
class ProgressHandler;
class Zombie;

class ZombieProgressHandler : public Engine::Component {
    WY_COMPONENT(ZombieProgressHandler)
public:
    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Update() override;

    /// A zombie joins: the number registered becomes the progress maximum, the progress restarts at 0.
    void Register(Zombie& zombie);
    /// A zombie died: the arrow hides and the progress becomes maximum minus those left.
    void Unregister(Zombie& zombie);
    /// A zombie destroyed without dying leaves the list without counting.
    void Forget(Zombie& zombie);

    int Count() const { return static_cast<int>(_crushables.size()); }
    bool Contains(const Zombie& zombie) const;

private:
    void PointArrow();

    float _recalculationDelay = 2;  // s between arrow decisions
    Engine::Ref<ProgressHandler> _progressHandler;
    Engine::Ref<CarsHolder> _carsHolder;
    Engine::Ref<GameController> _gameController;
    float _recalculationTimestamp = 0;  // s, time of the last arrow decision
    std::vector<Engine::Ref<Zombie>> _crushables;  // in registration order
};

}  // namespace Game
