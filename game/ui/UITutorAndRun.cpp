/*
 * Shows a hint view on each game start and hides it on pointer input; Awake finds the view that
 * both the start subscription and Update use.
 */
#include "game/ui/UITutorAndRun.h"

#include "engine/di/Container.h"
#include "engine/input/Input.h"
#include "engine/ui/UIView.h"
#include "game/flow/GameController.h"

namespace Game {

void UITutorAndRun::Inject(Engine::Container& c) {
    _gameController = c.Resolve<GameController>();
    _input = c.Resolve<Engine::Input>();
}

void UITutorAndRun::Awake() {
    _view = GetComponent<Engine::UIView>();
    if (!_view) LogWarning("'" + GetEntity().Name() + "' has no UIView: the hint never shows");
}

void UITutorAndRun::Start() {
    if (GameController* game = _gameController.Get())
        _startedSub = game->Started.Subscribe([this] {
            if (Engine::UIView* view = _view.Get()) view->ShowAnimated();
        });
}

void UITutorAndRun::Update() {
    Engine::UIView* view = _view.Get();
    // The visibility test comes first, so a pointer held while the hint is away does nothing.
    // Input may be null, in which case the hint is not hidden from here.
    if (view && view->IsVisible() && _input && _input->PointerHeld()) view->HideAnimated();
}

void UITutorAndRun::OnDestroy() { _startedSub.Reset(); }

}  // namespace Game
