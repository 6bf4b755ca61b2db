/*
 * Starts a timed wait when a match starts and reports an amount of 1 to the progress handler when
 * the wait runs out; a match that stops earlier cancels it. Awake builds the routine wrapper that
 * the two event handlers start and stop, and OnEnable can subscribe only once Inject has found the
 * controller.
 */
#include "game/flow/DummyTimeProgressChecker.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "game/flow/GameController.h"
#include "game/flow/ProgressHandler.h"

namespace Game {

void DummyTimeProgressChecker::Visit(Engine::SettingsVisitor& v) {
    v.Field("_durationToComplete", _durationToComplete, Engine::FieldDomain::AtLeast(0));
}

void DummyTimeProgressChecker::Inject(Engine::Container& c) {
    _progressHandler = c.Resolve<ProgressHandler>();
    _gameController = c.Resolve<GameController>();
}

void DummyTimeProgressChecker::Awake() {
    _waitRoutine = std::make_unique<Velmor::Extensions::AsyncFunc<>>(*this, [this] { return WaitAndComplete(); });
}

void DummyTimeProgressChecker::OnEnable() {
    // Only OnDestroy drops the subscriptions, so they outlast a disable and a second enable leaves
    // them as they are.
    if (!_gameController || _startedSub.IsActive()) return;
    _startedSub = _gameController->Started.Subscribe([this] { OnStarted(); });
    _stoppedSub = _gameController->Stopped.Subscribe([this] { OnStopped(); });
}

void DummyTimeProgressChecker::OnDestroy() {
    _startedSub.Reset();
    _stoppedSub.Reset();
}

bool DummyTimeProgressChecker::IsWaiting() const { return _waitRoutine && _waitRoutine->IsProcessing(); }

Engine::Routine DummyTimeProgressChecker::WaitAndComplete() {
    co_await Engine::WaitSeconds{_durationToComplete};
    if (_progressHandler) _progressHandler->SetAmount(1);
}

void DummyTimeProgressChecker::OnStarted() {
    if (_waitRoutine) _waitRoutine->Start();
}

void DummyTimeProgressChecker::OnStopped() {
    if (_waitRoutine) _waitRoutine->Stop();
}

}  // namespace Game
