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
// after 0.2 s, once per match (a match: from its level's start to the menu).
//
// Once a match has stopped, its world stands still until the next start or
// the menu (Engine::Scene::SetSimulationPaused).
//
// A match never runs without what it is played with: whoever puts the
// player's car into the level says so through the start check, and a start
// it refuses is an error that says why, and goes back to the menu.
#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "libs/debugtool/DebugMarks.h"

#include <functional>
#include <string>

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
    /// A match has stopped and the game is not back in the menu (the death and the won
    /// level's screens, a second chance's wait): nothing in the match acts, and the
    /// scene's simulation stands still (the arena stays on screen, still).
    bool IsStopped() const { return !_isGameStarted && !_inMenu; }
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
    /// A second chance after a loss, once per match: false (and a warning) when one was taken.
    bool RaiseSecondChance();
    /// Whether a second chance may still be taken: the match was lost and none was taken yet.
    bool CanTakeSecondChance() const;
    /// A second chance was taken in this match (none is left).
    bool SecondChanceTaken() const { return _secondChanceTaken; }
    /// A second chance was raised and its match has not started yet (the 0.2 s wait).
    bool SecondChanceStarting() const { return _secondChance.IsRunning(); }
    /// What a start needs (the roster: a living player's car); empty when all is there, else why not.
    void SetStartCheck(std::function<std::string()> check) { _startCheck = std::move(check); }
    /// The debug panel's level buttons. Out of a match they change the level the menu
    /// offers (the next start's) and start nothing; in a match the running one ends
    /// (a loss) and the other level starts at once.
    void DebugNextLevel();
    void DebugPrevLevel();
    void DebugReloadLevel();
    static void DeclareDebugMembers(Velmor::DebugTool::DebugMarks<GameController>& m);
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
    /// A debug level button: `inMenu` out of a match (none: nothing to change), `inMatch` after ending it.
    void DebugLevel(void (LevelSystem::*inMenu)(), void (LevelSystem::*inMatch)());

    Engine::Ref<LevelSystem> _levelSystem;
    Engine::Ref<EventUIDispatcher> _dispatcher;
    Engine::Ref<ProgressHandler> _progressHandler;
    Analytic* _analytic = nullptr;  // the run's, kept alive by its container
    Engine::Subscription _reachedSub;
    bool _lastMatchWon = false;
    std::function<int()> _killsCounter;
    std::function<std::string()> _startCheck;
    bool _secondChanceTaken = false;  // in this match
    bool _inMenu = true;
    bool _isGameStarted = false;
    bool _registered = false;
    double _startTimestamp = 0;  // s of game time
    double _endTimestamp = 0;    // s of game time
    Engine::RoutineHandle _secondChance;
};

}  // namespace Game
