/*
 * Lays out a random cluster of flat discs and submits them as see-through mesh instances while the
 * mark ages. The layout is kept in radii and scaled when collected, so a later change of radius
 * needs no new scatter. Update() advances the age, Opacity() turns it into alpha, and the entity
 * goes once that reaches zero.
 */
#include "engine/render/GroundDecal.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/random/EffectRandom.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Scene.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace Engine {

void GroundDecal::Visit(SettingsVisitor& v) {
    v.Field("_radius", _radius, FieldDomain::Above(0));
    v.Field("_blots", _blots, FieldDomain::AtLeast(0).AtMost(1000));
    v.Field("_holdTime", _holdTime, FieldDomain::AtLeast(0));
    v.Field("_fadeTime", _fadeTime, FieldDomain::AtLeast(0));
    v.Field("_color", _color);
    v.Field("_material", _material);
}

void GroundDecal::Awake() {
    RendererComponent::Awake();
    Scatter();
}

// A pooled entity comes back with its old age, so without the reset it would start faded or be
// destroyed at once.
void GroundDecal::OnSpawned() {
    RendererComponent::OnSpawned();
    _age = 0;
    Scatter();
}

void GroundDecal::Scatter() {
    _layout.clear();
    // The central disc is there even at 0 blots, and a setting above 12 draws 12.
    const int n = std::clamp(_blots, 1, 12);
    _layout.push_back({{0, 0}, 0.75f});
    for (int i = 1; i < n; ++i) {
        float a = EffectRandom::Range(0.0f, 2 * Math::PI), d = EffectRandom::Range(0.3f, 0.7f);
        _layout.push_back({{std::cos(a) * d, std::sin(a) * d}, EffectRandom::Range(0.25f, 0.45f)});
    }
}

// With a hold of 8 s and a fade of 3 s, an age of 9.5 gives 1 - 1.5 / 3 = 0.5. A zero fade time
// skips the division and drops straight to 0.
float GroundDecal::Opacity() const {
    if (_age <= _holdTime) return 1;
    return _fadeTime > 0 ? Math::Clamp01(1 - (_age - _holdTime) / _fadeTime) : 0.0f;
}

void GroundDecal::Update() {
    _age += GetTime().DeltaTime();
    if (_age >= _holdTime + std::max(_fadeTime, 0.0f)) GetScene().Destroy(GetEntity());
}

Bounds GroundDecal::WorldBounds() const {
    Vec3 c = GetTransform().Position();
    Bounds b;
    b.Encapsulate(c - Vec3{_radius, THICKNESS, _radius});
    b.Encapsulate(c + Vec3{_radius, THICKNESS, _radius});
    return b;
}

void GroundDecal::Collect(RenderContext& context) {
    const Rgba& tint = _material.BaseColor();
    Rgba c{_color.r * tint.r, _color.g * tint.g, _color.b * tint.b, _color.a * tint.a * Opacity()};
    if (c.a <= 0.001f) return;
    c.a = std::min(c.a, 0.99f);  // always drawn with the see-through meshes, after the ground
    const MeshId disc = context.renderer.PrimitiveMeshId(PrimitiveShape::Cylinder);
    const Vec3 at = GetTransform().Position();
    for (size_t i = 0; i < _layout.size(); ++i) {
        const Blot& b = _layout[i];
        MeshInstance m;
        m.mesh = disc;
        // Each blot a hair above the last, so the overlaps do not flicker.
        Vec3 p = at + Vec3{b.offset.x * _radius, THICKNESS * 0.5f + 0.004f * static_cast<float>(i), b.offset.y * _radius};
        // A diameter: the central blot at the default radius gets 2 * 0.75 * 2 = 3 units.
        float r = 2 * b.radius * _radius;
        m.model = glm::scale(glm::translate(Mat4(1.0f), p), Vec3{r, THICKNESS, r});
        m.color = c;
        m.gloss = 0;
        m.castShadow = false;
        context.queue.meshes.push_back(m);
    }
}

}  // namespace Engine
