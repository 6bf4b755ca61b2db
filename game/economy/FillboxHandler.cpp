/*
 * Turns kill and assist events into fillbox progress. Start hooks both events to the same
 * callback, which reads the current progress, adds one step and writes it back. Inject has to run
 * before Start, since nothing is subscribed without a fillbox and a kills handler.
 */
#include "game/economy/FillboxHandler.h"

#include "engine/di/Container.h"
#include "game/economy/Fillbox.h"
#include "game/flow/GameController.h"
#include "game/score/KillsHandler.h"

namespace Game {

void FillboxHandler::Inject(Engine::Container& c) {
    _fillbox = c.Resolve<Fillbox>();
    _killsHandler = c.Resolve<KillsHandler>();
    _gameController = c.Resolve<GameController>();
}

void FillboxHandler::Start() {
    if (!_fillbox || !_killsHandler) {
        LogError(!_fillbox ? "No fillbox bound: kills fill nothing" : "No kills handler bound: the fillbox stays as it is");
        return;
    }
    _killSub = _killsHandler->KilledByPlayer.Subscribe([this] { OnKill(); });
    _assistSub = _killsHandler->KillAssist.Subscribe([this] { OnKill(); });
}

void FillboxHandler::OnDestroy() {
    _killSub.Reset();
    _assistSub.Reset();
}

void FillboxHandler::OnKill() {
    if (!_fillbox || !_gameController || !_gameController->IsGameStarted()) return;
    // Progress is a fraction of a full box: at 5 fill times one kill adds 1 / 5 = 0.2.
    _fillbox->SetProgress(_fillbox->Progress() + 1.0f / static_cast<float>(_fillbox->FillTimesToComplete()));
}

}  // namespace Game
