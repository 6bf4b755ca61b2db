/*
 * Binds the look's template reference to its setting.
 */
#include "game/skins/VisualContainer.h"

#include "engine/content/SettingsVisitor.h"

namespace Game {

// SkinPreview reads this key by name from the template's JSON, so both must change together.
void VisualContainer::Visit(Engine::SettingsVisitor& v) { v.Field("_visual", _visual); }

}  // namespace Game
