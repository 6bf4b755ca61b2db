/*
 * Loads the base class's settings and the action list, then runs the whole list on a click.
 */
#include "game/ui/UIClickable.h"

#include "engine/content/SettingsVisitor.h"

namespace Game {

void UIClickable::Visit(Engine::SettingsVisitor& v) {
    VisitInteractable(v);
    v.Field("_action", _action);
}

void UIClickable::Click() { Engine::UiAction::RunAll(_action, *this); }

}  // namespace Game
