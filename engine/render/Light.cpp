/*
 * Holds the scene's light settings and packs them into the plain LightData that drawing code
 * takes, so that code needs no access to the component.
 */
#include "engine/render/Light.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/scene/Scene.h"

namespace Engine {

// Returns the first tracked light not being destroyed, or null when there is none, so callers have
// to check.
Light* Light::Find(const Scene& scene) {
    for (Light* l : scene.Tracked<Light>())
        if (!l->IsDestroying()) return l;
    return nullptr;
}

void Light::Visit(SettingsVisitor& v) {
    v.Field("_color", _color);
    v.Field("_intensity", _intensity, FieldDomain::AtLeast(0));
    v.Field("_skyAmbient", _skyAmbient);
    v.Field("_groundAmbient", _groundAmbient);
    v.Field("_shadows", _shadows);
    v.Range("_shadowStrength", _shadowStrength, 0.0f, 1.0f);
    v.Field("_shadowPlaneHeight", _shadowPlaneHeight);
}

LightData Light::Data() const {
    LightData d;
    // The light is aimed by turning its entity; there is no separate direction setting.
    d.direction = GetTransform().Forward();
    d.color = _color;
    d.intensity = _intensity;
    d.skyAmbient = _skyAmbient;
    d.groundAmbient = _groundAmbient;
    d.shadows = _shadows;
    d.shadowStrength = _shadowStrength;
    d.shadowPlaneY = _shadowPlaneHeight;
    return d;
}

}  // namespace Engine
