/*
 * Keeps a match's paused state in one flag, _paused, and changes the clock hold, the panel and the
 * Paused and Resumed events along with it. Pause sets the flag; Resume clears it with the views'
 * normal hide, and Close clears it with an instant one when the match ends. Both return early
 * unless paused, so each hold taken by Pause is released once and Resumed fires once per pause.
 */
#include "game/ui/UIPauseMenu.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIView.h"
#include "game/flow/EventUIDispatcher.h"
#include "game/flow/GameController.h"
#include "game/services/GameFreeze.h"
#include "game/ui/UISettings.h"

namespace Game {

void UIPauseMenu::Visit(Engine::SettingsVisitor& v) {
    v.Field("_view", _view);
    v.Field("_giveUpPrompt", _giveUpPrompt);
    v.Field("_exitEvent", _exitEvent);
}

void UIPauseMenu::Inject(Engine::Container& c) {
    _gameController = c.Resolve<GameController>();
    _dispatcher = c.Resolve<EventUIDispatcher>();
    _freeze = c.Resolve<GameFreeze>();
}

void UIPauseMenu::Awake() {
    if (!_view) _view = GetComponent<Engine::UIView>();
    if (Engine::UIView* view = _view.Get()) view->HideInstantly();
    if (Engine::UIView* prompt = _giveUpPrompt.Get()) prompt->HideInstantly();
}

void UIPauseMenu::Start() {
    GameController* game = _gameController.Get();
    if (!game) return;
    // However the match ends while paused, the panel goes and the clock is let go.
    _subs.push_back(game->Stopped.Subscribe([this] { Close(); }));
    _subs.push_back(game->MovedToMenu.Subscribe([this] { Close(); }));
}

bool UIPauseMenu::Pause() {
    if (_paused || !_gameController || !_gameController->IsGameStarted()) return false;
    // Set before the views and the event, so a Paused listener already sees IsPaused() as true and
    // a nested Pause() returns false.
    _paused = true;
    if (_freeze) _freeze->Hold(GameFreeze::Reason::Pause);
    if (Engine::UIView* prompt = _giveUpPrompt.Get()) prompt->HideInstantly();
    if (Engine::UIView* view = _view.Get()) view->Show();
    Paused.Invoke();
    return true;
}

void UIPauseMenu::Resume() {
    if (!_paused) return;
    _paused = false;
    if (Engine::UIView* prompt = _giveUpPrompt.Get(); prompt && prompt->IsShownOrShowing()) prompt->Hide();
    if (Engine::UIView* view = _view.Get()) view->Hide();
    if (auto* settings = GetScene().FindComponent<UISettings>(true); settings && settings->IsViewShown())
        settings->HideView();
    if (_freeze) _freeze->Release(GameFreeze::Reason::Pause);
    Resumed.Invoke();
}

void UIPauseMenu::Close() {
    if (!_paused) return;
    _paused = false;
    if (Engine::UIView* prompt = _giveUpPrompt.Get()) prompt->HideInstantly();
    if (Engine::UIView* view = _view.Get()) view->HideInstantly();
    if (_freeze) _freeze->Release(GameFreeze::Reason::Pause);
    Resumed.Invoke();
}

bool UIPauseMenu::OnBack() {
    // Out of a match Pause() returns false, and that result is passed on to say the key did
    // nothing here.
    if (!_paused) return Pause();
    // One layer closes per press, in this order: with the settings and the question both up, the
    // first press hides the settings, the second the question, and the third resumes.
    if (auto* settings = GetScene().FindComponent<UISettings>(true); settings && settings->IsViewShown()) {
        settings->HideView();
        return true;
    }
    if (IsAskingGiveUp()) {
        CancelGiveUp();
        return true;
    }
    Resume();
    return true;
}

void UIPauseMenu::OpenSettings() {
    if (!_paused) return;
    if (auto* settings = GetScene().FindComponent<UISettings>(true)) settings->ShowView();
    else LogError("No settings panel to open");
}

bool UIPauseMenu::IsAskingGiveUp() const {
    const Engine::UIView* prompt = _giveUpPrompt.Get();
    // A prompt still on its way in counts as asking, so a back press during its show animation
    // cancels the question instead of resuming the match.
    return prompt && prompt->IsShownOrShowing();
}

void UIPauseMenu::AskGiveUp() {
    if (Engine::UIView* prompt = _giveUpPrompt.Get(); _paused && prompt) prompt->Show();
}

void UIPauseMenu::CancelGiveUp() {
    if (Engine::UIView* prompt = _giveUpPrompt.Get(); prompt && prompt->IsShownOrShowing()) prompt->Hide();
}

void UIPauseMenu::GiveUp() {
    if (!_paused) return;
    // Resuming comes first so the clock runs again before the exit event is raised. If that event
    // ends the match, Close() then finds _paused already false and does nothing.
    Resume();
    if (_dispatcher) _dispatcher->Raise(_exitEvent);
    else LogError("No UI event channel to give the match up through");
}

}  // namespace Game
