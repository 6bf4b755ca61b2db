/*
 * Runs a per-frame routine between two events: Started zeroes the seconds and launches it,
 * LevelCompleted stops it and leaves the last value readable through Timer().
 */
#include "game/score/GameTimer.h"

#include "engine/di/Container.h"
#include "game/flow/GameController.h"
#include "game/score/ScoreController.h"

namespace Game {

void GameTimer::Inject(Engine::Container& c) {
    _gameController = c.Resolve<GameController>();
    _scoreController = c.Resolve<ScoreController>();
}

void GameTimer::OnEnable() {
    if (_gameController && !_startedSub.IsActive())
        _startedSub = _gameController->Started.Subscribe([this] { OnStarted(); });
    if (_scoreController && !_completedSub.IsActive())
        _completedSub = _scoreController->LevelCompleted.Subscribe([this](const CompleteLevelInfo&) { OnLevelCompleted(); });
}

void GameTimer::OnDestroy() {
    _startedSub.Reset();
    _completedSub.Reset();
}

void GameTimer::OnStarted() {
    // Two routines running at once would add every frame twice.
    StopRoutine(_counting);
    _timer = 0;
    _counting = StartRoutine(Count());
}

void GameTimer::OnLevelCompleted() { StopRoutine(_counting); }

Engine::Routine GameTimer::Count() {
    for (;;) {
        // Waiting first keeps the starting frame out: two following frames of 0.02 s give 0.04.
        co_await Engine::NextFrame{};
        _timer += GetTime().DeltaTime();
    }
}

}  // namespace Game
