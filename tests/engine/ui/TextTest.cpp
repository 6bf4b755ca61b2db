/*
 * Checks text from the font file up to the widget. Font supplies metrics and glyph atlases,
 * TextLayout turns rich text spans into lines and placed glyphs using those metrics, and Label
 * does both for an element's rectangle. Expected positions are computed from the font's own
 * advances and line heights, so few numbers here depend on the typeface.
 */
#include "UiFixture.h"

#include "engine/log/LogCapture.h"
#include "engine/ui/Font.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"

using namespace Engine;

namespace {

// One font shared by the tests, loaded on first use. A failed load is tried again at the next call
// and otherwise shows only through IsLoaded.
Font& DejaVu() {
    static Font font;
    if (!font.IsLoaded()) font.LoadFile(WY_SOURCE_DIR "/content/fonts/DejaVuSans.ttf");
    return font;
}

}  // namespace

TEST(FontFile, LoadsMetricsAndBakesAnAtlas) {
    Font& f = DejaVu();
    ASSERT_TRUE(f.IsLoaded());
    EXPECT_GT(f.Ascent(40), 30);
    EXPECT_GT(f.Descent(40), 5);
    EXPECT_NEAR(f.Advance('W', 40) * 2, f.Advance('W', 80), 1e-3f);
    FontAtlas* atlas = f.AtlasFor(30);
    ASSERT_NE(atlas, nullptr);
    // The atlas may be baked a little smaller than asked and scaled up when drawn: 30 px accepts
    // 27.6 px or more.
    EXPECT_GE(atlas->PixelSize(), 30 * 0.92f);
    const FontGlyph* a = atlas->Find('A');
    ASSERT_NE(a, nullptr);
    EXPECT_GT(a->x1 - a->x0, 5);
    // The glyph's box in the atlas holds coverage.
    int covered = 0;
    // The glyph's u and v are fractions of the atlas, so multiplying by its size gives pixels.
    // Coverage is stored row by row, and a pixel counts once it is more than half covered.
    for (int y = static_cast<int>(a->v0 * atlas->Height()); y < static_cast<int>(a->v1 * atlas->Height()); ++y)
        for (int x = static_cast<int>(a->u0 * atlas->Width()); x < static_cast<int>(a->u1 * atlas->Width()); ++x)
            covered += atlas->Coverage()[static_cast<size_t>(y * atlas->Width() + x)] > 128;
    EXPECT_GT(covered, 20);
    // A code point the atlas lacks draws as '?'; the same atlas serves nearby sizes.
    EXPECT_EQ(atlas->Find(0x4E2D), atlas->Find('?'));
    EXPECT_EQ(f.AtlasFor(29), atlas);
}

TEST(FontFile, ABadFileIsAnErrorNotACrash) {
    // Created before the font so that it catches the error logged while loading.
    LogCapture log;
    Font f;
    EXPECT_FALSE(f.LoadFile(WY_SOURCE_DIR "/content/fonts/missing.ttf"));
    EXPECT_FALSE(f.LoadMemory({1, 2, 3, 4}, "junk.ttf"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'junk.ttf' is not a TrueType font"));
    EXPECT_EQ(f.AtlasFor(20), nullptr);
}

TEST(TextLayoutMaths, WrapsAtSpacesAndAligns) {
    Font& f = DejaVu();
    TextLayoutSettings s;
    s.fontSize = 20;
    float word = f.Advance('a', 20) * 4;  // "aaaa"
    float space = f.Advance(' ', 20);
    // Three words would need twelve letters and two spaces, so the break falls before the third.
    s.boxWidth = word * 2 + space + 1;  // two words fit on a line, not three
    s.boxHeight = 200;
    s.align = TextAlign::UpperCenter;
    auto r = TextLayout::Build(RichText::Parse("aaaa aaaa aaaa"), f, s);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_NEAR(r.lines[0].width, word * 2 + space, 0.5f);
    EXPECT_NEAR(r.lines[1].width, word, 0.5f);
    EXPECT_NEAR(r.lines[1].top, f.LineHeight(20), 1e-3f);
    // Centred: the second line starts where the box's middle minus half its width is.
    const TextGlyph& firstOfSecond = r.glyphs[10];
    EXPECT_EQ(firstOfSecond.line, 1);
    EXPECT_NEAR(firstOfSecond.x, (s.boxWidth - word) / 2, 0.5f);
    // A word wider than the box is cut between letters rather than overflowing.
    s.boxWidth = word / 2;
    auto cut = TextLayout::Build(RichText::Parse("aaaa"), f, s);
    EXPECT_EQ(cut.lines.size(), 2u);
}

TEST(TextLayoutMaths, SizesBreaksAndSprites) {
    Font& f = DejaVu();
    TextLayoutSettings s;
    s.fontSize = 20;
    s.spriteAspect = [](int) { return 2.0f; };
    auto r = TextLayout::Build(RichText::Parse("a<size=200%>b</size>\n<sprite=1>c"), f, s);
    ASSERT_EQ(r.lines.size(), 2u);
    // The bigger glyph makes its line taller and lowers the baseline for both glyphs.
    EXPECT_NEAR(r.lines[0].height, f.LineHeight(40), 1e-3f);
    EXPECT_EQ(r.glyphs[0].baseline, r.glyphs[1].baseline);
    EXPECT_NEAR(r.glyphs[1].sizePx, 40, 1e-4f);
    // The line break makes no glyph, so the indices run a, b, sprite, c.
    const TextGlyph& sprite = r.glyphs[2];
    EXPECT_EQ(sprite.sprite, 1);
    EXPECT_NEAR(sprite.width, 40, 1e-3f);  // 20 px tall, twice as wide
    EXPECT_NEAR(r.glyphs[3].x, 40, 1e-3f);
    EXPECT_EQ(r.glyphs[3].line, 1);
}

class LabelWidget : public UiFixture {};

TEST_F(LabelWidget, MeasuresAndLaysOutRichText) {
    Build(R"({"name": "Canvas", "components": [{"type": "Canvas", "_scaleMode": "ConstantPixelSize"}], "children": [
        {"name": "Title", "components": [{"type": "RectTransform", "_sizeDelta": [600, 200]},
            {"type": "Label", "_text": "LEVEL 4\nCOMPLETED!", "_fontSize": 40, "_align": "MiddleCenter"}]}]})");
    auto& label = Get<Label>("Title");
    EXPECT_EQ(label.PlainText(), "LEVEL 4\nCOMPLETED!");
    Vec2 size = label.PreferredSize();
    // The template names no font, so this holds only while a label's default font has the line
    // height of DejaVuSans.
    EXPECT_NEAR(size.y, DejaVu().LineHeight(40) * 2, 1e-3f);
    ui->Layout();
    // Needs the layout pass above, which gives the element the rectangle the text is aligned in.
    auto layout = label.Layout(Get<RectTransform>("Title"));
    ASSERT_EQ(layout.lines.size(), 2u);
    // The text block is centred as a whole: the box is 200 high, so the first line starts at 100
    // less half the block's height.
    EXPECT_NEAR(layout.lines[0].top, Get<RectTransform>("Title").Rect().height / 2 - size.y / 2, 1e-3f);
    label.SetText("<color=#FF0000>red</color> <sprite index=0>");
    // The sprite adds nothing to the plain text, but the space before it stays.
    EXPECT_EQ(label.PlainText(), "red ");
}
