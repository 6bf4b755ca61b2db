/*
 * Runs a click in two stages, event subscribers first and content actions second.
 */
#include "engine/ui/Button.h"

#include "engine/content/SettingsVisitor.h"

namespace Engine {

void Button::Visit(SettingsVisitor& v) {
    VisitInteractable(v);
    v.Field("_onClick", _onClick);
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    // A subscriber may destroy the button; the actions then must not run.
    Ref<Button> self(this);
    _clicked.Invoke();
    if (self) UiAction::RunAll(_onClick, *this);
    return true;
}

}  // namespace Engine
