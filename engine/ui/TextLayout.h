#pragma once
// Places the glyphs and inline sprites of parsed rich text inside a box:
// word wrapping, line breaks, horizontal and vertical alignment. Pure maths
// over the font's metrics, so it runs headless.
#include "engine/content/FieldCodec.h"
#include "engine/ui/RichText.h"

#include <functional>
#include <vector>

namespace Engine {

class Font;

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct TextGlyph {
    uint32_t codepoint = 0;  // 0 for a sprite
    int sprite = -1;         // inline sprite index, or -1
    float x = 0;             // px from the box's left: pen position (glyph) or left edge (sprite)
    float baseline = 0;      // px from the box's top
    float sizePx = 0;        // the font size of this glyph
    float width = 0;         // advance (glyph) or drawn width (sprite), px
    bool hasColor = false;
    Rgba color;
    int line = 0;
};

struct TextLine {
    float width = 0;   // px
    float top = 0;     // px from the box's top
    float height = 0;  // px
};

struct TextLayoutResult {
    std::vector<TextGlyph> glyphs;  // spaces included (codepoint ' ')
    std::vector<TextLine> lines;
    float width = 0;   // widest line, px
    float height = 0;  // all lines, px
};

struct TextLayoutSettings {
    float fontSize = 24;       // px
    float boxWidth = 0;        // px
    float boxHeight = 0;       // px
    bool wrap = true;          // wrap at boxWidth (no wrapping when it is 0)
    float lineSpacing = 1;     // factor on the font's line height
    TextAlign align = TextAlign::UpperLeft;
    /// Width over height of an inline sprite (1 when not given).
    std::function<float(int)> spriteAspect;
};

class TextLayout {
public:
    static TextLayoutResult Build(const std::vector<RichTextSpan>& spans, const Font& font, const TextLayoutSettings& s);
    /// Inline sprites are this tall relative to their font size, sitting on the baseline's descent.
    static constexpr float SPRITE_HEIGHT = 1.0f;
};

}  // namespace Engine

WY_ENUM(Engine::TextAlign, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
        "LowerLeft", "LowerCenter", "LowerRight")
