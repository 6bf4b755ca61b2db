/*
 * Hands the settings shared by all graphics to a visitor.
 */
#include "engine/ui/Graphic.h"

#include "engine/content/SettingsVisitor.h"

namespace Engine {

void Graphic::VisitGraphic(SettingsVisitor& v) {
    v.Field("_color", _color);
    v.Field("_raycastTarget", _raycastTarget);
}

}  // namespace Engine
