/*
 * Turns tagged text into quads: the string is parsed into spans, the spans are laid out as glyphs
 * inside a rectangle, and Emit draws those glyphs from font atlases and the sprite sheet. Spans
 * and layout are kept between frames and checked for staleness when they are read, so setters and
 * loaded settings need not trigger a rebuild.
 */
#include "engine/ui/Label.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawBuilder.h"
#include "engine/ui/UiSystem.h"

#include <cmath>

namespace Engine {

void Label::Visit(SettingsVisitor& v) {
    VisitGraphic(v);
    v.Field("_text", _text);
    v.Field("_fontSize", _fontSize, FieldDomain::Above(0));
    v.Field("_align", _align);
    v.Field("_wrap", _wrap);
    v.Field("_lineSpacing", _lineSpacing);
    v.Field("_sprites", _sprites);
}

void Label::Awake() { SetText(_text); }

void Label::SetText(std::string text) {
    _text = std::move(text);
    _spans = RichText::Parse(_text);
    _parsedText = _text;
    _parsed = true;
}

Font* Label::ResolveFont() const {
    UiSystem* ui = UiSystem::Of(GetScene());
    return ui ? &ui->DefaultFont() : nullptr;
}

TextLayoutSettings Label::Settings(float width, float height) const {
    TextLayoutSettings s;
    s.fontSize = _fontSize;
    s.boxWidth = width;
    s.boxHeight = height;
    s.wrap = _wrap;
    s.lineSpacing = _lineSpacing;
    s.align = _align;
    SpriteSheet* sheet = _sprites.Get();
    s.spriteAspect = [sheet](int) { return sheet ? sheet->CellAspect() : 1.0f; };
    return s;
}

// Visit can write _text without parsing it, hence the comparison with _parsedText. The returned
// reference points at _cache, so a later call with other inputs overwrites its contents.
const TextLayoutResult& Label::Layout(const RectTransform& rect) const {
    if (!_parsed || _parsedText != _text) const_cast<Label*>(this)->SetText(_text);
    static const Font NO_FONT;
    const Font* font = ResolveFont();
    if (!font) font = &NO_FONT;
    CacheKey key{_text, rect.Rect().width, rect.Rect().height, _fontSize, _lineSpacing, _align, _wrap, font,
                 _sprites.Get(), _sprites ? _sprites->CellAspect() : 1.0f};
    // A default key has a null font and the key built above never does, so the first call always
    // builds.
    if (!(key == _cacheKey)) {
        _cache = TextLayout::Build(_spans, *font, Settings(key.width, key.height));
        _cacheKey = std::move(key);
    }
    return _cache;
}

// Lays the text out afresh on each call, with wrapping off, and leaves the cache for the real
// rectangle alone.
Vec2 Label::PreferredSize() const {
    if (!_parsed || _parsedText != _text) const_cast<Label*>(this)->SetText(_text);
    static const Font NO_FONT;
    Font* font = ResolveFont();
    TextLayoutSettings s = Settings(0, 0);
    s.wrap = false;
    auto r = TextLayout::Build(_spans, font ? *font : NO_FONT, s);
    return {r.width, r.height};
}

void Label::Emit(UiDrawBuilder& b, const RectTransform& rt, const Rgba& tint) {
    Rgba base = Multiply(_color, tint);
    if (base.a <= 0 || _text.empty()) return;
    Font* font = b.DefaultFont();
    if (!font || !font->IsLoaded()) return;
    // Comes before Layout because the sheet's cell aspect is part of the cache key and sets sprite
    // widths.
    if (_sprites && b.Textures()) _sprites->Texture(*b.Textures(), b.Content());
    else if (_sprites) _sprites->EnsurePixels(b.Content());
    const TextLayoutResult& layout = Layout(rt);
    const UiRect& r = rt.Rect();
    const float pixelScale = b.PixelScale();
    for (const TextGlyph& g : layout.glyphs) {
        Rgba color = g.hasColor ? Multiply(g.color, tint) : base;
        // A colour tag replaces the label's colour but not its opacity: tag alpha 1, tint 0.5 and
        // label 0.5 give 0.25.
        if (g.hasColor) color.a *= _color.a;
        if (g.sprite >= 0) {
            if (!_sprites) continue;
            float h = g.sizePx * TextLayout::SPRITE_HEIGHT;
            // With y down, a baseline of 30 and a descent of 5 put the sprite's bottom at 33,
            // slightly below the baseline.
            float bottom = g.baseline + font->Descent(g.sizePx) * 0.6f;
            TextureId tex = b.Textures() ? _sprites->Texture(*b.Textures(), b.Content()) : 0;
            // White keeps the sheet's own colours; only the label's fade applies.
            Rgba white{1, 1, 1, base.a};
            b.Quad({r.x + g.x, r.y + bottom - h, g.width, h}, _sprites->Uv(g.sprite), white, tex);
            continue;
        }
        if (g.codepoint == ' ') continue;
        // The atlas is chosen for the size on screen and k scales back to layout units: 24 px at
        // pixel scale 2 asks for 48, and an atlas of 48 gives k = 0.5.
        FontAtlas* atlas = font->AtlasFor(g.sizePx * pixelScale);
        if (!atlas) continue;
        const FontGlyph* fg = atlas->Find(g.codepoint);
        if (!fg || fg->x1 <= fg->x0) continue;
        float k = g.sizePx / atlas->PixelSize();
        UiRect q{r.x + g.x + fg->x0 * k, r.y + g.baseline + fg->y0 * k, (fg->x1 - fg->x0) * k, (fg->y1 - fg->y0) * k};
        TextureId tex = b.Textures() ? atlas->Texture(*b.Textures()) : 0;
        b.Quad(q, {fg->u0, fg->v0, fg->u1, fg->v1}, color, tex, true);
    }
}

}  // namespace Engine
