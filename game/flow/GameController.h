#pragma once
// Knows whether a match is running. "start-clicked" loads the saved level and
// advances the level number; "level-loaded" starts the match; the roster's
// StopGame (the player's car destroyed) or MoveToMenu ends it with a loss, a
// full match progress (the level's goal of zombies smashed by the player's car) ends it with a win:
// LevelCompleted, then "level_finish" with "result" "win" and "progress" 100,
// then Stopped. The start and the end of every match are reported to analytics.
//
// States: menu (start-up) → running (StartGame) → stopped (StopGame or the
// win) → menu (MoveToMenu, or ReturnToMenu with the level taken away); a second chance goes from stopped back to running
// after 0.2 s.
#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <functional>

namespace Game {

class LevelSystem;
class EventUIDispatcher;
class ProgressHandler;
class Analytic;

class GameController : public Engine::Component {
    WY_COMPONENT(GameController)

public:
    static constexpr float SECOND_CHANCE_DELAY = 0.2f;  // s
    static constexpr int TARGET_FRAME_RATE = 60;         // frames/s

    void Inject(Engine::Container& c) override;
    void Awake() override;
    void OnEnable() override;

    bool IsGameStarted() const { return _isGameStarted; }
    /// Seconds from the last start to the last stop, rounded half to even.
    int SessionDuration() const;

    void StartGame();
    /// Ends the match as a loss.
    void StopGame();
    /// Ends the running match as a win (the progress handler's ProgressReached
    /// calls it); does nothing outside a match.
    void CompleteLevel();
    /// Whether the last match ended with a win.
    bool LastMatchWon() const { return _lastMatchWon; }
    void MoveToMenu();
    /// Leaving for the menu from a screen or a key: MoveToMenu, then "ToMenu" on the
    /// UI channel, so the screens go to the menu and the level and the cars go.
    void ReturnToMenu();
    void RaiseSecondChance();
    /// Where the "kills" of "level_finish" come from (the kills handler sets it).
    void SetKillsCounter(std::function<int()> counter) { _killsCounter = std::move(counter); }

    Engine::Event<> Started;
    Engine::Event<> Stopped;
    Engine::Event<> MovedToMenu;
    Engine::Event<> SecondChanceStarted;
    /// The level was won; raised before the match stops.
    Engine::Event<> LevelCompleted;

private:
    Engine::Routine WaitForResetAndStart();
    void OnStartClicked();
    void OnLevelLoaded();
    double Now() const;
    void Finish(bool won);

    Engine::Ref<LevelSystem> _levelSystem;
    Engine::Ref<EventUIDispatcher> _dispatcher;
    Engine::Ref<ProgressHandler> _progressHandler;
    Analytic* _analytic = nullptr;  // the run's, kept alive by its container
    Engine::Subscription _reachedSub;
    bool _lastMatchWon = false;
    std::function<int()> _killsCounter;
    bool _isGameStarted = false;
    bool _registered = false;
    double _startTimestamp = 0;  // s of game time
    double _endTimestamp = 0;    // s of game time
    Engine::RoutineHandle _secondChance;
};

}  // namespace Game
