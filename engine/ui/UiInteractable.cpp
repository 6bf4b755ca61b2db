/*
 * Keeps a widget's pressed state and decides whether it takes input. The pointer entry points
 * update `_pressed` before calling the virtual hooks, so a hook already sees the new state.
 */
#include "engine/ui/UiInteractable.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {

void UiInteractable::VisitInteractable(SettingsVisitor& v) {
    v.Field("_interactable", _interactable);
    v.Field("_pressedTint", _pressedTint);
    v.Field("_disabledTint", _disabledTint);
}

bool UiInteractable::IsInteractable() const {
    if (!_interactable || !IsActiveAndEnabled() || IsDestroying()) return false;
    // One enabled group that refuses, on this entity or any ancestor, is enough; a nearer group
    // cannot allow it again.
    for (const Entity* e = &GetEntity(); e; e = e->Parent())
        for (CanvasGroup* g : e->GetComponents<CanvasGroup>())
            if (g->Enabled() && !g->Interactable()) return false;
    return true;
}

Rgba UiInteractable::StateTint() const {
    if (!IsInteractable()) return _disabledTint;
    return _pressed ? _pressedTint : Rgba::White();
}

void UiInteractable::PointerDown(const UiPointerEvent& e) {
    _pressed = true;
    OnPointerDown(e);
}

void UiInteractable::PointerUp(const UiPointerEvent& e, bool click) {
    _pressed = false;
    OnPointerUp(e);
    // Asked again after OnPointerUp, since the widget may have been disabled since the press or by
    // that hook.
    if (click && IsInteractable()) OnPointerClick(e);
}

void UiInteractable::PointerCancel() { _pressed = false; }

}  // namespace Engine
