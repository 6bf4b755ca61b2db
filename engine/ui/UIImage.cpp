/*
 * Draws a rectangle with a raw texture, a sprite or plain colour, in full or in part. Emit settles
 * the colour, texture, UVs and rectangle first, then the fill method decides which part becomes
 * geometry. Partial fills cut the UVs along with the shape, so the picture is uncovered rather
 * than squeezed.
 */
#include "engine/ui/UIImage.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawBuilder.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void UIImage::Visit(SettingsVisitor& v) {
    VisitGraphic(v);
    v.Field("_sprite", _sprite);
    v.Field("_fillMethod", _fillMethod);
    v.Range("_fillAmount", _fillAmount, 0.0f, 1.0f);
    v.Field("_fillOrigin", _fillOrigin);
    v.Field("_clockwise", _clockwise);
    v.Field("_preserveAspect", _preserveAspect);
}

void UIImage::SetSprite(std::shared_ptr<SpriteSheet> sheet, int index) {
    _sprite._sheet = AssetRef<SpriteSheet>(std::move(sheet));
    _sprite._index = index;
}

void UIImage::Emit(UiDrawBuilder& b, const RectTransform& rt, const Rgba& tint) {
    Rgba color = Multiply(_color, tint);
    // Leaving here also means that a fully transparent image does not load its sheet.
    if (color.a <= 0) return;
    UiRect r = rt.Rect();
    Vec4 uv{0, 0, 1, 1};
    TextureId tex = 0;
    if (_texture != 0) {
        tex = _texture;
        uv = _textureUv;
    } else if (_sprite._sheet) {
        SpriteSheet& sheet = *_sprite._sheet;
        if (b.Textures()) tex = sheet.Texture(*b.Textures(), b.Content());
        else sheet.EnsurePixels(b.Content());
        uv = sheet.Uv(_sprite._index);
        if (_preserveAspect && sheet.CellAspect() > 0) {
            float aspect = sheet.CellAspect();
            // The largest cell-shaped rectangle that fits, centred: a square cell in 200 x 100
            // becomes 100 x 100, moved 50 px right.
            float w = std::min(r.width, r.height * aspect), h = w / aspect;
            r = {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
        }
    }
    float f = Math::Clamp01(_fillAmount);
    switch (_fillMethod) {
        case ImageFill::None: b.Quad(r, uv, color, tex); return;
        case ImageFill::Horizontal: {
            if (f <= 0) return;
            float w = r.width * f, du = (uv.z - uv.x) * f;
            // At width 200 and f = 0.25 the quad is 50 wide; from the right it starts at x + 150
            // and takes the last quarter of the UVs.
            if (_fillOrigin == 1) b.Quad({r.x + r.width - w, r.y, w, r.height}, {uv.z - du, uv.y, uv.z, uv.w}, color, tex);
            else b.Quad({r.x, r.y, w, r.height}, {uv.x, uv.y, uv.x + du, uv.w}, color, tex);
            return;
        }
        case ImageFill::Vertical: {
            if (f <= 0) return;
            float h = r.height * f, dv = (uv.w - uv.y) * f;
            if (_fillOrigin == 1) b.Quad({r.x, r.y, r.width, h}, {uv.x, uv.y, uv.z, uv.y + dv}, color, tex);
            else b.Quad({r.x, r.y + r.height - h, r.width, h}, {uv.x, uv.w - dv, uv.z, uv.w}, color, tex);
            return;
        }
        case ImageFill::Radial: EmitRadial(b, r, uv, color, tex); return;
    }
}

// A fan from the centre over the filled angle, cut by the rectangle's edges.
void UIImage::EmitRadial(UiDrawBuilder& b, const UiRect& r, Vec4 uv, const Rgba& color, TextureId tex) {
    float f = Math::Clamp01(_fillAmount);
    if (f <= 0) return;
    if (f >= 1) {
        b.Quad(r, uv, color, tex);
        return;
    }
    Vec2 c = r.Center();
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    const float total = f * 2 * Math::PI;
    // Angles measured clockwise on screen from straight up; the corners are kept exactly.
    std::vector<float> angles;
    const int STEPS = 48;
    for (int i = 0; i <= STEPS; ++i) angles.push_back(total * static_cast<float>(i) / STEPS);
    float corner = std::atan2(hw, hh);
    // Without points at the corners, a triangle spanning one would slice it off. At 200 x 100 the
    // first corner lies about 63 degrees from the top, so a quarter fill includes that corner
    // alone.
    for (float a : {corner, Math::PI - corner, Math::PI + corner, 2 * Math::PI - corner})
        if (a < total) angles.push_back(a);
    // The fan joins neighbouring points, so the added corners must be in angular order.
    std::sort(angles.begin(), angles.end());
    std::vector<Vec2> pos{c}, uvs{{(uv.x + uv.z) * 0.5f, (uv.y + uv.w) * 0.5f}};
    for (float a : angles) {
        float dx = std::sin(a), dy = -std::cos(a);
        // Mirroring x reverses the direction; the corner angles still hold because the rectangle
        // is symmetric.
        if (!_clockwise) dx = -dx;
        float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e9f, std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e9f);
        Vec2 p{c.x + dx * t, c.y + dy * t};
        pos.push_back(p);
        float u = (p.x - r.x) / r.width, v = (p.y - r.y) / r.height;
        uvs.push_back({uv.x + (uv.z - uv.x) * u, uv.y + (uv.w - uv.y) * v});
    }
    std::vector<uint32_t> idx;
    // Point 0 is the centre. The last point is not joined to the first, which leaves the unfilled
    // part open.
    for (uint32_t i = 1; i + 1 < pos.size(); ++i) idx.insert(idx.end(), {0u, i, i + 1});
    b.Triangles(pos, uvs, idx, color, tex);
}

}  // namespace Engine
