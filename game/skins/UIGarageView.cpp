#include "game/skins/UIGarageView.h"

#include "engine/scene/Entity.h"
#include "engine/ui/UIView.h"

namespace Game {

void UIGarageView::Awake() { _view = GetComponent<Engine::UIView>(); }

Engine::UIView* UIGarageView::View() {
    // A view hidden the default way has its entity inactive: this component may
    // not have woken yet, and is asked to show it all the same.
    if (!_view) _view = GetEntity().GetComponent<Engine::UIView>();
    return _view.Get();
}

void UIGarageView::Show() {
    if (Engine::UIView* view = View()) view->Show(false);
}

void UIGarageView::Hide() {
    if (Engine::UIView* view = View()) view->Hide(false);
}

}  // namespace Game
