/*
 * Opens and closes the quit prompt and passes a confirmed quit to the device's quit request.
 * OnBack picks its action from whether the view is open and whether the navigation graph stands on
 * _menuNode, and its result tells the caller whether the key was used up.
 */
#include "game/ui/UIExitPrompt.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/device/QuitRequest.h"
#include "engine/di/Container.h"
#include "engine/scene/Scene.h"
#include "engine/ui/NavigationGraphController.h"
#include "engine/ui/UIView.h"

namespace Game {

void UIExitPrompt::Visit(Engine::SettingsVisitor& v) {
    v.Field("_menuNode", _menuNode);
    v.Field("_view", _view);
}

void UIExitPrompt::Inject(Engine::Container& c) { _quit = c.Resolve<Engine::QuitRequest>(); }

void UIExitPrompt::Awake() {
    // A view given in the settings wins over the one on this entity.
    if (!_view) _view = GetComponent<Engine::UIView>();
    if (Engine::UIView* view = _view.Get()) view->HideInstantly();
}

bool UIExitPrompt::IsOpen() const {
    const Engine::UIView* view = _view.Get();
    // A view still animating in counts as open, so a quick second press of the back key closes it.
    return view && view->IsShownOrShowing();
}

bool UIExitPrompt::OnMenu() const {
    const Engine::NavigationGraphController* graph = Engine::NavigationGraphController::Of(GetScene());
    return graph && graph->ActiveNode() == _menuNode;
}

bool UIExitPrompt::OnBack() {
    // Tested before the menu check: an open prompt on the menu meets both conditions, and the
    // other order would show it again instead of closing it.
    if (IsOpen()) {
        Hide();
        return true;
    }
    if (!OnMenu()) return false;
    Show();
    return true;
}

void UIExitPrompt::Show() {
    if (Engine::UIView* view = _view.Get()) view->Show();
}

void UIExitPrompt::Hide() {
    if (Engine::UIView* view = _view.Get()) view->Hide();
}

void UIExitPrompt::Quit() {
    if (!_quit) {
        LogError("No quit request to quit through");
        return;
    }
    _quit->Quit();
}

}  // namespace Game
