/*
 * Passes showing and hiding on to the UIView found in Awake, but only while the entity is active
 * in the hierarchy.
 */
#include "game/skins/UIGarageView.h"

#include "engine/ui/UIView.h"

namespace Game {

void UIGarageView::Awake() { _view = GetComponent<Engine::UIView>(); }

void UIGarageView::Show() {
    if (_view && GetEntity().ActiveInHierarchy()) _view->Show(false);
}

void UIGarageView::Hide() {
    if (_view && GetEntity().ActiveInHierarchy()) _view->Hide(false);
}

}  // namespace Game
