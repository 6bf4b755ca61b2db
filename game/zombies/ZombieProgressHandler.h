#pragma once
// Keeps the zombies below it that are on their way or alive, turns their
// deaths into match progress, and leads the player to the next zombie with the
// direction arrow.
//
// The arrow: at most once per _recalculationDelay, when no living zombie is in
// sight of the player's car, it points at the nearest living one; once one is
// in sight it hides. In sight means on screen and, with a _sightRadius, no
// farther than that from the car: our camera sees most of an arena, so "on
// screen" alone would almost never let the arrow show. Between _sightRadius
// and _sightRadius + _sightMargin the arrow keeps what it does (a band, so a
// zombie on the edge of sight does not make it flicker). It follows a new
// nearest one at the next decision and hides at once when its own target dies.
// _sightRadius 0 counts every zombie on screen as in sight.
//
// The level's goal is the player's own: the progress handler above counts the
// zombies the player's car smashed (its body, its saw, its trailer) since the
// match started out of the level's goal, and the level is won when that count
// is full. The goal is the populator's total for the match (SetGoal) and so
// finite; a zombie the player can no longer smash (killed by a bot, by debris,
// by a fall; sent back to the pool by its distance destroyer; destroyed)
// leaves the list without counting, and the populator is told to send
// another, so the goal stays reachable. With no goal set (no populator) the
// goal is every zombie registered since the start, less those.
//
// Beside the goal it keeps the arena's own tally, Cleared(): every listed
// zombie that died this match, whoever killed it.
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Game {

class Car;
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
    /// A listed zombie died: the arena's tally grows; when `killer` is the player's
    /// car the player's count grows too, otherwise another zombie takes its place.
    /// The arrow hides if it pointed at it.
    void Unregister(Zombie& zombie, const Car* killer = nullptr);
    /// A zombie that can no longer be reached leaves the list without counting;
    /// the populator below sends another in its place.
    void Forget(Zombie& zombie);
    /// The zombies to kill this match; the kills restart at 0.
    void SetGoal(int goal);
    /// A match starts: the kills restart at 0.
    void OnStarted();

    /// Zombies the player's car smashed this match: the player's progress towards Goal().
    int Smashed() const { return _smashed; }
    /// Listed zombies that died this match by any cause (the arena's tally, not the goal).
    int Cleared() const { return _cleared; }
    int Goal() const;

    int Count() const { return static_cast<int>(_crushables.size()); }
    bool Contains(const Zombie& zombie) const;
    Zombie* PointedAt() const { return _pointedAt.Get(); }

private:
    void PointArrow();
    void HideArrow();
    void Publish();
    void GiveBack(Zombie& zombie);
    /// The player's car: its own input, or the roster's player (a car on the autopilot).
    bool IsPlayers(const Car* car) const;

    float _recalculationDelay = 2;  // s between arrow decisions
    float _sightRadius = 0;         // units from the player's car; 0: anywhere on screen
    float _sightMargin = 0;         // units beyond _sightRadius where the arrow keeps its state
    Engine::Ref<ProgressHandler> _progressHandler;
    Engine::Ref<CarsHolder> _carsHolder;
    Engine::Ref<GameController> _gameController;
    float _recalculationTimestamp = 0;  // s, time of the last arrow decision
    Engine::Ref<Zombie> _pointedAt;      // the arrow's target while it shows
    std::vector<Engine::Ref<Zombie>> _crushables;  // in registration order
    int _goal = 0;        // zombies to kill this match; 0: those registered since the start
    int _smashed = 0;     // listed zombies the player's car killed since the match started
    int _cleared = 0;     // listed zombies killed by anything since the match started
    int _registered = 0;  // zombies registered since the match started
    Engine::Subscription _startedSub;
};

}  // namespace Game
