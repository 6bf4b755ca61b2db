/*
 * Turns one sprite into a coloured world-space quad each frame. Collect finds two half-edge
 * vectors, from the camera or the entity, then settles the colour, and queues the four corners
 * with a texture and blend mode.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/render/RenderContext.h"
#include "engine/render/TextureLibrary.h"
#include "engine/scene/Entity.h"

namespace Engine {

void SpriteRenderer::Visit(SettingsVisitor& v) {
    v.Field("_size", _size);
    v.Field("_color", _color);
    v.Field("_texture", _texture);
    v.Field("_billboard", _billboard);
    v.Field("_additive", _additive);
    v.Field("_material", _material);
}

Bounds SpriteRenderer::WorldBounds() const {
    const Transform& t = GetTransform();
    Vec3 scale = t.LossyScale();
    // Half the diagonal, so the bounds hold the corners whichever way the quad faces, billboards
    // included: a 3 × 4 sprite gives 2.5.
    float r = 0.5f * glm::length(Vec2{_size.x * scale.x, _size.y * scale.y});
    Bounds b;
    b.Encapsulate(t.Position());
    b.Expand(r);
    return b;
}

void SpriteRenderer::Collect(RenderContext& context) {
    const Transform& t = GetTransform();
    Vec3 center = t.Position(), right, up;
    if (_billboard) {
        Vec3 s = t.LossyScale();
        right = context.cameraRight * (0.5f * _size.x * s.x);
        up = context.cameraUp * (0.5f * _size.y * s.y);
    } else {
        right = t.TransformDirection({0.5f * _size.x, 0, 0});
        up = t.TransformDirection({0, 0.5f * _size.y, 0});
        // TransformDirection ignores scale: apply it.
        Vec3 s = t.LossyScale();
        right *= s.x;
        up *= s.y;
    }
    const Rgba& base = _material.BaseColor();
    Rgba c{_color.r * base.r, _color.g * base.g, _color.b * base.b, _color.a * base.a};
    float f = _material.FlashPower();
    if (f > 0) {
        const Rgba& fc = _material.FlashColor();
        // Blends colour only and keeps alpha, so a flash can't reveal a faded sprite. A channel at
        // 0.2 flashing to 1 with power 0.25 becomes 0.4.
        c = {c.r + (fc.r - c.r) * f, c.g + (fc.g - c.g) * f, c.b + (fc.b - c.b) * f, c.a};
    }
    // A fully transparent sprite queues nothing and looks up no texture.
    if (c.a <= 0) return;
    Vec3 corners[4] = {center - right - up, center + right - up, center + right + up, center - right + up};
    TextureId tex = _textureId ? _textureId : context.textures.Get(_texture);
    context.queue.AddQuad(tex, _additive ? BlendMode::Additive : BlendMode::Alpha, corners, c);
}

}  // namespace Engine
