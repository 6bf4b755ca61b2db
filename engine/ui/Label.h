#pragma once
// Rich text in a rectangle (see RichText.h for the tags): font size in px,
// colour, alignment, wrapping, and inline sprites from a sprite sheet.
#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteSheet.h"
#include "engine/ui/TextLayout.h"

#include <string>

namespace Engine {

class Font;

class Label : public Graphic {
    WY_COMPONENT(Label)
public:
    Label() { _raycastTarget = false; }
    void Visit(SettingsVisitor& v) override;
    void Emit(UiDrawBuilder& builder, const RectTransform& rect, const Rgba& tint) override;

    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    /// The text as a reader sees it (tags removed).
    std::string PlainText() const { return RichText::PlainText(_spans); }
    const std::vector<RichTextSpan>& Spans() const { return _spans; }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float px) { _fontSize = px; }
    void SetAlign(TextAlign a) { _align = a; }
    void SetWrap(bool wrap) { _wrap = wrap; }
    void SetSprites(std::shared_ptr<SpriteSheet> sheet) { _sprites = AssetRef<SpriteSheet>(std::move(sheet)); }

    /// The glyphs placed in the element's rectangle (as of the last layout), px.
    const TextLayoutResult& Layout(const RectTransform& rect) const;
    /// Width and height the text needs without wrapping, px.
    Vec2 PreferredSize() const;

    void Awake() override;

private:
    Font* ResolveFont() const;
    TextLayoutSettings Settings(float width, float height) const;

    std::string _text;
    float _fontSize = 24;        // px
    TextAlign _align = TextAlign::MiddleCenter;
    bool _wrap = true;
    float _lineSpacing = 1;      // factor on the font's line height
    AssetRef<SpriteSheet> _sprites;

    std::vector<RichTextSpan> _spans;
    std::string _parsedText;
    bool _parsed = false;

    // The last layout, reused while nothing it depends on changed.
    struct CacheKey {
        std::string text;
        float width = -1, height = -1, fontSize = 0, lineSpacing = 0;
        TextAlign align = TextAlign::UpperLeft;
        bool wrap = false;
        const Font* font = nullptr;
        const SpriteSheet* sprites = nullptr;
        float spriteAspect = 0;
        bool operator==(const CacheKey&) const = default;
    };
    mutable CacheKey _cacheKey;
    mutable TextLayoutResult _cache;
};

}  // namespace Engine
