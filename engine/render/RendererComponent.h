#pragma once
// Base of everything the render system draws (MeshRenderer, SpriteRenderer,
// ParticleSystem, TrailRenderer, PrimitiveFigure). Each owns its material;
// game code and tweens change it by name:
//   renderer.SetColor("_BaseColor", Rgba{1, 0, 0});
//   renderer.SetFloat("_FlashPower", 0.5f);
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

#include <string_view>

namespace Engine {

struct RenderContext;

class RendererComponent : public Component {
    WY_TRACKED(RendererComponent)
public:
    Material& GetMaterial() { return _material; }
    const Material& GetMaterial() const { return _material; }
    void SetColor(std::string_view name, const Rgba& c) { _material.SetColor(name, c); }
    Rgba GetColor(std::string_view name) const { return _material.GetColor(name); }
    void SetFloat(std::string_view name, float v) { _material.SetFloat(name, v); }
    float GetFloat(std::string_view name) const { return _material.GetFloat(name); }
    void EnableKeyword(std::string_view k) { _material.EnableKeyword(k); }
    void DisableKeyword(std::string_view k) { _material.DisableKeyword(k); }

    bool CastShadows() const { return _castShadows; }
    void SetCastShadows(bool on) { _castShadows = on; }

    /// Whether the last rendered frame's main camera saw it (kept up to date headless too); one
    /// switched off since (a pooled zombie, a hidden part) is not seen whatever that frame said.
    bool IsVisible() const { return _visible && IsActiveAndEnabled(); }

    /// Where it is in the world (for culling and IsVisible).
    virtual Bounds WorldBounds() const = 0;
    /// Appends its draws for this frame.
    virtual void Collect(RenderContext& context) = 0;

    // Set by the render system.
    void SetVisibleThisFrame(bool visible) { _visible = visible; }

    /// Keeps the material as loaded, for the object pool. Subclasses call it first.
    void Awake() override {
        _spawnMaterial = _material;
        _spawnCastShadows = _castShadows;
    }
    /// Taken from the pool: the material (and shadow flag) as loaded, whatever tints a past life left.
    void OnSpawned() override {
        _material = _spawnMaterial;
        _castShadows = _spawnCastShadows;
    }

protected:
    Material _material;
    Material _spawnMaterial;
    bool _spawnCastShadows = true;
    bool _castShadows = true;
    bool _visible = false;
};

}  // namespace Engine
