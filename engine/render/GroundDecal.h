#pragma once
// A mark lying flat on the ground: a scorch where a car blew up, a splat where
// a zombie fell. A few overlapping discs (laid out from the effects' own
// random stream when it wakes or leaves the pool) make a ragged blot; it
// holds for `_holdTime`, fades over `_fadeTime`, then destroys its entity.
#include "engine/render/RendererComponent.h"

#include <vector>

namespace Engine {

class GroundDecal : public RendererComponent {
    WY_COMPONENT(GroundDecal)
public:
    static constexpr float THICKNESS = 0.02f;  // units

    GroundDecal() { _castShadows = false; }
    void Visit(SettingsVisitor& v) override;
    void Awake() override;
    void OnSpawned() override;
    void Update() override;
    Bounds WorldBounds() const override;
    void Collect(RenderContext& context) override;

    void SetRadius(float radius) { _radius = radius; }
    float Radius() const { return _radius; }
    /// 0..1 of its colour's alpha left (1 until the fade starts).
    float Opacity() const;

private:
    struct Blot {
        Vec2 offset;   // in radii
        float radius;  // in radii
    };
    void Scatter();

    float _radius = 2;      // units, of the whole mark
    int _blots = 5;
    float _holdTime = 8;    // s at full colour
    float _fadeTime = 3;    // s to nothing, then the entity goes
    Rgba _color{0.04f, 0.035f, 0.03f, 0.8f};
    float _age = 0;
    std::vector<Blot> _layout;
};

}  // namespace Engine
