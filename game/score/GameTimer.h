#pragma once
// Seconds since the match started, counted once per frame. Every start
// restarts the count; a completed level (the score controller) stops it. The
// end of a match does not: the count runs on until the next start.
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

namespace Game {

class GameController;
class ScoreController;

class GameTimer : public Engine::Component {
    WY_COMPONENT(GameTimer)
public:
    void Inject(Engine::Container& c) override;
    void OnEnable() override;
    void OnDestroy() override;

    float Timer() const { return _timer; }
    bool IsCounting() const { return _counting.IsRunning(); }

    void OnStarted();
    void OnLevelCompleted();

private:
    Engine::Routine Count();

    Engine::Ref<GameController> _gameController;
    Engine::Ref<ScoreController> _scoreController;
    float _timer = 0;  // s since the last start
    Engine::RoutineHandle _counting;
    Engine::Subscription _startedSub, _completedSub;
};

}  // namespace Game
