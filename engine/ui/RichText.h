#pragma once
// The rich-text subset labels understand:
//   <size=150%> ... </size>   text size relative to the label's (or <size=24> in px)
//   <color=#RRGGBB> ... </color>  (also #RRGGBBAA and a few names: red, white ...)
//   <sprite=0>, <sprite index=0>  an inline sprite of the label's sprite sheet
//   <br> and '\n'             line breaks
// Anything that is not one of these well-formed tags (an unknown tag, a bad
// value, a '<' without '>', a closing tag with nothing open) is shown as the
// plain text it is, never dropped and never a fault.
#include "engine/math/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct RichTextSpan {
    enum class Kind { Text, Sprite, LineBreak };
    Kind kind = Kind::Text;
    std::string text;       // UTF-8, for Text
    int sprite = -1;        // sprite index, for Sprite
    float sizeScale = 1;    // relative to the label's size
    float sizePx = 0;       // absolute size in px; 0: use sizeScale
    bool hasColor = false;  // false: the label's own colour
    Rgba color;

    bool SameStyle(const RichTextSpan& o) const {
        return sizeScale == o.sizeScale && sizePx == o.sizePx && hasColor == o.hasColor && color == o.color;
    }
};

class RichText {
public:
    static std::vector<RichTextSpan> Parse(std::string_view source);
    /// The text a reader sees: tags removed, sprites as nothing, breaks as '\n'.
    static std::string PlainText(const std::vector<RichTextSpan>& spans);
    static std::string PlainText(std::string_view source) { return PlainText(Parse(source)); }
    /// "#RRGGBB", "#RRGGBBAA" or a colour name; false when it is neither.
    static bool ParseColor(std::string_view text, Rgba& out);
};

}  // namespace Engine
