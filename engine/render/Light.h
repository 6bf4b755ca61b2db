#pragma once
// The scene's directional light: it shines along its entity's forward. Soft
// wrap-around shading, a sky/ground ambient and a flat shadow of every caster
// on the ground plane at `_shadowPlaneHeight`.
#include "engine/render/RenderTypes.h"
#include "engine/scene/Component.h"

namespace Engine {

class Scene;

class Light : public Component {
    WY_TRACKED(Light)
    WY_COMPONENT(Light)
public:
    /// The first active, enabled light of the scene, or null.
    static Light* Find(const Scene& scene);

    void Visit(SettingsVisitor& v) override;
    /// The light's settings with its current direction.
    LightData Data() const;

    void SetShadows(bool on) { _shadows = on; }
    void SetIntensity(float i) { _intensity = i; }

private:
    Rgba _color{1, 0.97f, 0.9f, 1};
    float _intensity = 0.8f;
    Rgba _skyAmbient{0.42f, 0.46f, 0.55f, 1};
    Rgba _groundAmbient{0.25f, 0.22f, 0.2f, 1};
    bool _shadows = true;
    float _shadowStrength = 0.45f;     // 0..1
    float _shadowPlaneHeight = 0.0f;   // world units
};

}  // namespace Engine
