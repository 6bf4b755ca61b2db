/*
 * Hands the group's settings to a visitor by name, alpha together with its 0..1 range.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/content/SettingsVisitor.h"

namespace Engine {

void CanvasGroup::Visit(SettingsVisitor& v) {
    v.Range("_alpha", _alpha, 0.0f, 1.0f);
    v.Field("_interactable", _interactable);
    v.Field("_blocksRaycasts", _blocksRaycasts);
}

}  // namespace Engine
