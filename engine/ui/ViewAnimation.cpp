/*
 * Passes each animation setting to a visitor under its member's name, with zero as the duration's
 * lower bound.
 */
#include "engine/ui/ViewAnimation.h"

#include "engine/content/SettingsVisitor.h"

namespace Engine {

void ViewAnimation::Visit(SettingsVisitor& v) {
    v.Field("_fade", _fade);
    v.Field("_scaleEnabled", _scaleEnabled);
    v.Field("_scale", _scale);
    v.Field("_offset", _offset);
    v.Field("_duration", _duration, FieldDomain::AtLeast(0));
    v.Field("_ease", _ease);
}

}  // namespace Engine
