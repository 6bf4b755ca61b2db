#pragma once
// Keeps the zombies below it that are on their way or alive, turns their
// deaths into match progress, and, when none is on screen, points the
// direction arrow at the one nearest to the player's car (decided at most once
// per _recalculationDelay).
//
// The progress is the zombies killed since the match started out of the
// level's goal. The goal is the populator's total for the match (SetGoal) and
// so finite; a zombie that can no longer be reached (sent back to the pool by
// its distance destroyer, destroyed) leaves the list without counting, and
// the populator is told to send another, so the goal stays reachable. With no
// goal set (no populator) the goal is every zombie registered since the start.
#include "engine/events/Subscription.h"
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
    void Start() override;
    void Update() override;

    /// A zombie joins the list (without a goal it also raises the goal by one).
    void Register(Zombie& zombie);
    /// A listed zombie died: the arrow hides and one more is killed.
    void Unregister(Zombie& zombie);
    /// A zombie that can no longer be reached leaves the list without counting;
    /// the populator below sends another in its place.
    void Forget(Zombie& zombie);
    /// The zombies to kill this match; the kills restart at 0.
    void SetGoal(int goal);
    /// A match starts: the kills restart at 0.
    void OnStarted();

    int Killed() const { return _killed; }
    int Goal() const;

    int Count() const { return static_cast<int>(_crushables.size()); }
    bool Contains(const Zombie& zombie) const;

private:
    void PointArrow();
    void Publish();

    float _recalculationDelay = 2;  // s between arrow decisions
    Engine::Ref<ProgressHandler> _progressHandler;
    Engine::Ref<CarsHolder> _carsHolder;
    Engine::Ref<GameController> _gameController;
    float _recalculationTimestamp = 0;  // s, time of the last arrow decision
    std::vector<Engine::Ref<Zombie>> _crushables;  // in registration order
    int _goal = 0;        // zombies to kill this match; 0: those registered since the start
    int _killed = 0;      // listed zombies killed since the match started
    int _registered = 0;  // zombies registered since the match started
    Engine::Subscription _startedSub;
};

}  // namespace Game
