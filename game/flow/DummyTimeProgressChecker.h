#pragma once
// A time-based stand-in driver of the match progress: a fixed time after each
// match start it reports an amount of 1. A match that stops first sets nothing.
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "libs/extensions/AsyncFunc.h"

#include <memory>

namespace Game {

class GameController;
class ProgressHandler;

class DummyTimeProgressChecker : public Engine::Component {
    WY_COMPONENT(DummyTimeProgressChecker)
public:
    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    bool IsWaiting() const;

private:
    Engine::Routine WaitAndComplete();
    void OnStarted();
    void OnStopped();

    float _durationToComplete = 10;  // s after the match start
    Engine::Ref<ProgressHandler> _progressHandler;
    Engine::Ref<GameController> _gameController;
    std::unique_ptr<Velmor::Extensions::AsyncFunc<>> _waitRoutine;
    Engine::Subscription _startedSub, _stoppedSub;
};

}  // namespace Game
