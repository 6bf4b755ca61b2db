/*
 * Turns UI names and match progress into the start and end of a match, and tells the rest of the
 * game through events and analytics. A loaded level leads to StartGame; a loss, a win and leaving
 * for the menu during a match all end in Finish. _isGameStarted and the two timestamps are the
 * state these steps share. Inject must come before OnEnable, which registers with the channel and
 * the progress handler it resolved.
 */
#include "game/flow/GameController.h"

#include "engine/di/Container.h"
#include "engine/scene/Scene.h"
#include "game/flow/EventUIDispatcher.h"
#include "game/flow/LevelSystem.h"
#include "game/flow/ProgressHandler.h"
#include "game/services/Analytic.h"

#include <cmath>

namespace Game {

void GameController::Inject(Engine::Container& c) {
    _levelSystem = c.Resolve<LevelSystem>();
    _dispatcher = c.Resolve<EventUIDispatcher>();
    _progressHandler = c.Resolve<ProgressHandler>();
    _analytic = c.Resolve<Analytic>();
}

void GameController::Awake() { GetScene().GetTime().SetTargetFrameRate(TARGET_FRAME_RATE); }

void GameController::OnEnable() {
    // AddHandler does not check for duplicates and its handlers stay, so registering again on a
    // later enable would start each match twice.
    if (_registered) return;
    _registered = true;
    if (EventUIDispatcher* dispatcher = _dispatcher.Get()) {
        // The channel keeps its handlers for its whole life: never call back a dead controller.
        Engine::Ref<GameController> self(this);
        dispatcher->AddHandler("start-clicked", [self] {
            if (self) self->OnStartClicked();
        });
        dispatcher->AddHandler("level-loaded", [self] {
            if (self) self->OnLevelLoaded();
        });
    } else {
        LogWarning("No UI event channel: matches cannot be started from the menu");
    }
    if (ProgressHandler* progress = _progressHandler.Get())
        _reachedSub = progress->ProgressReached.Subscribe([this] { CompleteLevel(); });
    MoveToMenu();
}

double GameController::Now() const { return GetTime().NowPrecise(); }

int GameController::SessionDuration() const {
    // A frame's duration is a float: 1/60 s reads a hair long, and 750 of them
    // sum to 12.5000007 s. The match's time is taken to the millisecond first,
    // so that a 12.5 s match rounds to 12 as halves go to even.
    const double milliseconds = std::nearbyint((_endTimestamp - _startTimestamp) * 1000.0);
    return static_cast<int>(std::nearbyint(milliseconds / 1000.0));
}

void GameController::OnStartClicked() {
    LevelSystem* levels = _levelSystem.Get();
    if (!levels) {
        LogError("No level system: cannot start a level");
        return;
    }
    // The pass tuning is picked from the level number while the level is being chosen, so the
    // number may advance only afterwards.
    levels->LoadLast();
    levels->IncreaseLevelNum();
}

void GameController::OnLevelLoaded() { StartGame(); }

void GameController::StartGame() {
    LevelSystem* levels = _levelSystem.Get();
    AnalyticsParams params;
    params.Add("level", levels ? levels->LevelNumPretty() : std::string("1"));
    params.Add("raw_level", levels ? levels->RawLevelNum() : 0);
    if (_analytic) {
        _analytic->Send("level_start", params);
        _analytic->SendBufferForce();
    }
    _startTimestamp = Now();
    // Set before Started goes out, so that its handlers already see a running match.
    _isGameStarted = true;
    Started.Invoke();
}

void GameController::StopGame() { Finish(false); }

void GameController::CompleteLevel() {
    if (!_isGameStarted) return;
    Finish(true);
}

void GameController::Finish(bool won) {
    // Cleared first: a handler of the events below that calls CompleteLevel or MoveToMenu then
    // finds no running match and cannot finish it again.
    _isGameStarted = false;
    _endTimestamp = Now();
    _lastMatchWon = won;
    if (won) {
        if (_dispatcher) _dispatcher->Raise("level-completed");
        LevelCompleted.Invoke();
    }
    LevelSystem* levels = _levelSystem.Get();
    AnalyticsParams params;
    params.Add("level", levels ? levels->LevelNumPretty() : std::string("1"));
    params.Add("result", std::string(won ? "win" : "lose"));
    params.Add("raw_level", levels ? levels->RawLevelNum() : 0);
    params.Add("time", SessionDuration());
    params.Add("kills", _killsCounter ? _killsCounter() : 0);
    params.Add("progress", won ? 100 : 0);
    if (_analytic) {
        _analytic->Send("level_finish", params);
        _analytic->SendBufferForce();
    }
    Stopped.Invoke();
}

void GameController::MoveToMenu() {
    // StopGame does not test for a running match; without this test the start-up call from
    // OnEnable would report a lost match.
    if (_isGameStarted) StopGame();
    MovedToMenu.Invoke();
}

void GameController::ReturnToMenu() {
    // The match is finished before "ToMenu" goes out, because the level controller destroys the
    // level on that name.
    MoveToMenu();
    if (_dispatcher) _dispatcher->Raise("ToMenu");
    else LogWarning("No UI event channel: the level stays after leaving for the menu");
}

void GameController::RaiseSecondChance() {
    SecondChanceStarted.Invoke();
    // A second request within the delay replaces the first, so StartGame runs once.
    StopRoutine(_secondChance);
    _secondChance = StartRoutine(WaitForResetAndStart());
}

Engine::Routine GameController::WaitForResetAndStart() {
    co_await Engine::WaitSeconds{SECOND_CHANCE_DELAY};
    StartGame();
}

}  // namespace Game
