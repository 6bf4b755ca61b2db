/*
 * Turns rich text spans into positioned glyphs and lines in three stages. Flatten first makes one
 * item per character, sprite or break, with its width and kerning. Build then splits the items
 * into index ranges, one per line, and finally places each range, aligning it across the box.
 * Vertical alignment comes last because it needs the total height.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"

#include <algorithm>

namespace Engine {

namespace {

// One unit of layout. Kerning is kept apart from the width because it applies only when the item
// does not start a line.
struct Item {
    TextGlyph glyph;
    bool isSpace = false;
    bool isBreak = false;
    float kernBefore = 0;
};

// An absolute size on the span wins over its scale of the base size.
float SizeOf(const RichTextSpan& s, float base) { return s.sizePx > 0 ? s.sizePx : base * s.sizeScale; }

std::vector<Item> Flatten(const std::vector<RichTextSpan>& spans, const Font& font, const TextLayoutSettings& st) {
    std::vector<Item> items;
    uint32_t prev = 0;
    float prevSize = 0;
    for (const RichTextSpan& span : spans) {
        float px = SizeOf(span, st.fontSize);
        Item base;
        base.glyph.sizePx = px;
        base.glyph.hasColor = span.hasColor;
        base.glyph.color = span.color;
        if (span.kind == RichTextSpan::Kind::LineBreak) {
            base.isBreak = true;
            items.push_back(base);
            // Clearing prev stops kerning from reaching across a break; sprites do the same.
            prev = 0;
            continue;
        }
        if (span.kind == RichTextSpan::Kind::Sprite) {
            float aspect = st.spriteAspect ? st.spriteAspect(span.sprite) : 1.0f;
            base.glyph.sprite = span.sprite;
            base.glyph.width = px * TextLayout::SPRITE_HEIGHT * (aspect > 0 ? aspect : 1.0f);
            items.push_back(base);
            prev = 0;
            continue;
        }
        for (size_t i = 0; i < span.text.size();) {
            uint32_t cp = Utf8::Next(span.text, i);
            if (cp == '\t') cp = ' ';
            Item it = base;
            it.glyph.codepoint = cp;
            it.glyph.width = font.Advance(cp, px);
            it.isSpace = cp == ' ';
            // Kerning carries over from one span to the next, but only between glyphs of equal
            // size.
            if (prev && prevSize == px) it.kernBefore = font.Kerning(prev, cp, px);
            items.push_back(it);
            prev = cp;
            prevSize = px;
        }
    }
    return items;
}

}  // namespace

TextLayoutResult TextLayout::Build(const std::vector<RichTextSpan>& spans, const Font& font, const TextLayoutSettings& st) {
    TextLayoutResult r;
    std::vector<Item> items = Flatten(spans, font, st);
    const bool wrap = st.wrap && st.boxWidth > 0;

    // Greedy line breaking: break after the last space that fits, or before
    // the glyph that overflows when a word is wider than the box.
    std::vector<std::pair<size_t, size_t>> lines;  // [begin, end) into items
    size_t begin = 0;
    float x = 0;
    size_t lastSpace = SIZE_MAX;
    for (size_t i = 0; i < items.size(); ++i) {
        Item& it = items[i];
        if (it.isBreak) {
            // The break belongs to the line it ends, so even a blank line has an item whose font
            // size gives it a height.
            lines.push_back({begin, i + 1});
            begin = i + 1;
            x = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        float advance = (i > begin ? it.kernBefore : 0) + it.glyph.width;
        // Spaces never cause a wrap and may hang past the edge. The small tolerance absorbs
        // rounding, and i > begin gives a glyph wider than the box a line of its own instead of an
        // empty line before it.
        if (wrap && !it.isSpace && x + advance > st.boxWidth + 0.01f && i > begin) {
            // With a box of 50 and glyphs of 10, "aaa bbb" overflows at the second b (50 + 10).
            // The cut falls after the space, so the new line starts at the first b.
            size_t cut = lastSpace != SIZE_MAX ? lastSpace + 1 : i;
            lines.push_back({begin, cut});
            begin = cut;
            lastSpace = SIZE_MAX;
            x = 0;
            // Items between the cut and i move to the new line, so their width is added up again:
            // 10 for the one b in that example. The kerning of i is then reconsidered too, since
            // it may now start the line.
            for (size_t k = begin; k < i; ++k) x += (k > begin ? items[k].kernBefore : 0) + items[k].glyph.width;
            advance = (i > begin ? it.kernBefore : 0) + it.glyph.width;
        }
        if (it.isSpace) lastSpace = i;
        x += advance;
    }
    // A final break leaves begin at the end and adds no further line. Input without items still
    // gets one empty line, measured with the base font size.
    if (begin < items.size() || lines.empty()) lines.push_back({begin, items.size()});

    float top = 0;
    for (size_t li = 0; li < lines.size(); ++li) {
        auto [b, e] = lines[li];
        float ascent = 0, lineHeight = 0, pen = 0, width = 0;
        // The tallest item sets the baseline for the whole line, so this has to finish before any
        // glyph is placed.
        for (size_t k = b; k < e; ++k) {
            ascent = std::max(ascent, font.Ascent(items[k].glyph.sizePx));
            lineHeight = std::max(lineHeight, font.LineHeight(items[k].glyph.sizePx) * st.lineSpacing);
        }
        if (b == e) {  // the empty line after a final break
            ascent = font.Ascent(st.fontSize);
            lineHeight = font.LineHeight(st.fontSize) * st.lineSpacing;
        }
        // Marks where this line's glyphs start, so the shift below leaves earlier lines alone.
        size_t first = r.glyphs.size();
        for (size_t k = b; k < e; ++k) {
            Item& it = items[k];
            if (it.isBreak) continue;
            if (k > b) pen += it.kernBefore;
            TextGlyph g = it.glyph;
            g.x = pen;
            g.baseline = top + ascent;
            g.line = static_cast<int>(li);
            pen += g.width;
            if (!it.isSpace) width = pen;  // trailing spaces do not count for alignment
            r.glyphs.push_back(g);
        }
        TextLine line;
        line.width = width;
        line.top = top;
        line.height = lineHeight;
        r.lines.push_back(line);
        r.width = std::max(r.width, width);
        top += lineHeight;
        // Horizontal alignment of this line.
        int h = static_cast<int>(st.align) % 3;
        // TextAlign is ordered row by row, so the remainder by 3 is the column and the quotient
        // the row: LowerCenter is 7, giving column 1 and row 2. A line wider than the box gets a
        // negative shift and sticks out on the left, or on both sides when centred.
        float shift = h == 0 ? 0 : (h == 1 ? (st.boxWidth - width) * 0.5f : st.boxWidth - width);
        for (size_t k = first; k < r.glyphs.size(); ++k) r.glyphs[k].x += shift;
    }
    r.height = top;
    int v = static_cast<int>(st.align) / 3;
    float shiftY = v == 0 ? 0 : (v == 1 ? (st.boxHeight - r.height) * 0.5f : st.boxHeight - r.height);
    if (shiftY != 0) {
        for (auto& g : r.glyphs) g.baseline += shiftY;
        for (auto& l : r.lines) l.top += shiftY;
    }
    return r;
}

}  // namespace Engine
