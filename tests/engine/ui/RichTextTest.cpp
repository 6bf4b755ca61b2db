/*
 * Runs marked-up strings through RichText::Parse and checks the flat list of spans it returns.
 * Nesting is already resolved there: a text span carries the size and colour in force where it
 * stood, while sprites and line breaks are spans of their own. PlainText joins spans back into a
 * string, which shows which tags were consumed and which stayed as text.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

using namespace Engine;
using Kind = RichTextSpan::Kind;

TEST(RichText, SizeColourSpriteAndBreaks) {
    // Tags that only change style give no span, so the indices run A, B, C, D, sprite 2, break, E,
    // sprite 0, break, F: ten in all.
    auto spans = RichText::Parse("A<size=150%>B<color=#FF8000>C</color></size>D<sprite=2>\nE<sprite index=0><br>F");
    ASSERT_EQ(spans.size(), 10u);
    EXPECT_EQ(spans[0].text, "A");
    EXPECT_FLOAT_EQ(spans[0].sizeScale, 1.0f);
    EXPECT_EQ(spans[1].text, "B");
    EXPECT_FLOAT_EQ(spans[1].sizeScale, 1.5f);
    EXPECT_FALSE(spans[1].hasColor);
    EXPECT_EQ(spans[2].text, "C");
    EXPECT_FLOAT_EQ(spans[2].sizeScale, 1.5f);
    ASSERT_TRUE(spans[2].hasColor);
    EXPECT_FLOAT_EQ(spans[2].color.r, 1.0f);
    // Hex 80 is 128, divided by 255 so that FF gives exactly 1.
    EXPECT_NEAR(spans[2].color.g, 128 / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(spans[2].color.b, 0.0f);
    EXPECT_EQ(spans[3].text, "D");
    EXPECT_FLOAT_EQ(spans[3].sizeScale, 1.0f);
    EXPECT_EQ(spans[4].kind, Kind::Sprite);
    EXPECT_EQ(spans[4].sprite, 2);
    EXPECT_EQ(spans[5].kind, Kind::LineBreak);
    EXPECT_EQ(spans[6].text, "E");
    EXPECT_EQ(spans[7].kind, Kind::Sprite);
    EXPECT_EQ(spans[7].sprite, 0);
    EXPECT_EQ(spans[8].kind, Kind::LineBreak);
    EXPECT_EQ(spans[9].text, "F");
}

TEST(RichText, NestedStylesCloseInAnyOrder) {
    // Closing the outer size while a colour is open keeps the colour and drops the size.
    auto spans = RichText::Parse("<size=200%><color=red>a</size>b</color>c");
    ASSERT_EQ(spans.size(), 3u);
    EXPECT_FLOAT_EQ(spans[0].sizeScale, 2.0f);
    EXPECT_TRUE(spans[0].hasColor);
    EXPECT_FLOAT_EQ(spans[1].sizeScale, 1.0f);
    EXPECT_TRUE(spans[1].hasColor);
    EXPECT_FALSE(spans[2].hasColor);
    // Sizes compose: 50% of 200%; absolute sizes in px.
    auto nested = RichText::Parse("<size=200%><size=50%>x</size></size><size=30>y");
    EXPECT_FLOAT_EQ(nested[0].sizeScale, 1.0f);
    // The y is the second span because closing tags leave none. Its size is read from sizePx, not
    // from sizeScale.
    EXPECT_FLOAT_EQ(nested[1].sizePx, 30.0f);
}

TEST(RichText, MalformedTagsAreShownAsPlainText) {
    struct Case {
        const char* source;
        const char* shown;
    };
    // The columns differ in one row only: a bracket right before a valid size tag stays as text
    // while the tag itself is consumed.
    const Case cases[] = {
        {"<size=abc>x", "<size=abc>x"},
        {"<size=-5%>x", "<size=-5%>x"},
        {"<color=#12345>x", "<color=#12345>x"},
        {"<color=#GGHHII>x", "<color=#GGHHII>x"},
        {"<sprite=>x", "<sprite=>x"},
        {"<sprite=-1>", "<sprite=-1>"},
        {"<sprite name=coin>", "<sprite name=coin>"},
        {"<b>bold</b>", "<b>bold</b>"},
        {"a < b", "a < b"},
        {"unclosed <size=150%", "unclosed <size=150%"},
        {"<<size=150%>x", "<x"},
        {"</size>x", "</size>x"},
        {"<>", "<>"},
        {"100% <3", "100% <3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        auto spans = RichText::Parse(c.source);
        EXPECT_EQ(RichText::PlainText(spans), c.shown);
        // PlainText leaves sprites out, so a sprite span made beside the refused tag's text would
        // show up only here.
        for (auto& s : spans) EXPECT_NE(s.kind, Kind::Sprite);
    }
    // A malformed tag does not disturb the style of the text around it.
    auto spans = RichText::Parse("<size=150%>big<size=oops>still big</size>normal");
    EXPECT_EQ(RichText::PlainText(spans), "big<size=oops>still bignormal");
    // The single closing tag ends the 150% size, since the refused tag opened nothing.
    EXPECT_FLOAT_EQ(spans.front().sizeScale, 1.5f);
    EXPECT_FLOAT_EQ(spans.back().sizeScale, 1.0f);
}

TEST(RichText, LineBreaksAndColours) {
    EXPECT_EQ(RichText::PlainText("LEVEL 4\nCOMPLETED!"), "LEVEL 4\nCOMPLETED!");
    EXPECT_EQ(RichText::PlainText("a\r\nb"), "a\nb");
    Rgba c;
    EXPECT_TRUE(RichText::ParseColor("#11223380", c));
    // With eight digits the last pair is alpha: hex 80 gives 128 / 255, about 0.502.
    EXPECT_NEAR(c.a, 128 / 255.0f, 1e-6);
    EXPECT_FALSE(RichText::ParseColor("#1122", c));
    EXPECT_FALSE(RichText::ParseColor("purple-ish", c));
    EXPECT_TRUE(RichText::PlainText("").empty());
}
