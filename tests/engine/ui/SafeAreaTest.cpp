// Phone screens: the safe area that elements keep inside, the insets setting,
// and the audit of buttons outside it and of text too small to read.
#include "UiFixture.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UiAudit.h"

using namespace Engine;

namespace {

/// Audit rules that look at the safe area only, whatever the text size.
UiAuditRules AnyTextSize() {
    UiAuditRules rules;
    rules.minTextInches = 0;
    return rules;
}

// A landscape design: a full-screen dim, a HUD root with a button in each top
// corner and a 1100×760 panel whose button sits on its bottom edge.
const char* SCREEN = R"({
  "name": "Ui",
  "components": [{"type": "Canvas", "_referenceResolution": [1920, 1080], "_matchWidthOrHeight": 0.5}],
  "children": [
    {"name": "Dim", "components": [{"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]}]},
    {"name": "Hud", "components": [{"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]},
                                   {"type": "SafeArea"}],
     "children": [
       {"name": "Pause", "components": [{"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [0, 0],
                                         "_pivot": [0, 0], "_sizeDelta": [120, 120]}, {"type": "Button"}]},
       {"name": "Exit", "components": [{"type": "RectTransform", "_anchorMin": [1, 0], "_anchorMax": [1, 0],
                                        "_pivot": [1, 0], "_sizeDelta": [200, 100]}, {"type": "Button"}]}]},
    {"name": "Panel", "components": [{"type": "RectTransform", "_sizeDelta": [1100, 760]}, {"type": "SafeArea"}],
     "children": [
       {"name": "Title", "components": [{"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 0],
                                         "_pivot": [0.5, 0], "_sizeDelta": [0, 80]},
                                        {"type": "Label", "_text": "GARAGE", "_fontSize": 60}]},
       {"name": "Small", "components": [{"type": "RectTransform", "_sizeDelta": [400, 40]},
                                        {"type": "Label", "_text": "v1.0 <size=50%>build</size>", "_fontSize": 40}]},
       {"name": "Go", "components": [{"type": "RectTransform", "_anchorMin": [0.5, 1], "_anchorMax": [0.5, 1],
                                      "_pivot": [0.5, 1], "_sizeDelta": [400, 120]}, {"type": "Button"}]}]}
  ]})";

}  // namespace

class SafeAreaTest : public UiFixture {};

TEST_F(SafeAreaTest, InsetsParseInCssOrderAndRejectWhatIsNotADistance) {
    // The string runs top, right, bottom, left, but the struct's fields run left, top, right,
    // bottom. So 132,0,102,10 becomes left 10, top 132, right 0, bottom 102.
    EXPECT_EQ(UiInsets::Parse("132,0,102,10"), (UiInsets{10, 132, 0, 102}));
    // One number stands for all four sides, and spaces around it are ignored.
    EXPECT_EQ(UiInsets::Parse(" 40 "), (UiInsets{40, 40, 40, 40}));
    // Written back in the string's order, not the struct's, so a setting survives being parsed and
    // printed again.
    EXPECT_EQ(UiInsets::Parse("132,0,102,10")->ToString(), "132,0,102,10");
    // Only one or four numbers are accepted, and each must be finite, not negative and without a
    // unit. An empty string is refused rather than read as zero.
    for (const char* bad : {"", "1,2", "1,2,3", "1,2,3,4,5", "-1", "a,b,c,d", "1,,2,3", "nan", "inf", "3px"})
        EXPECT_FALSE(UiInsets::Parse(bad)) << bad;
}

TEST_F(SafeAreaTest, EveryButtonStaysInsideAtEachPhoneSizeAndTheBackgroundStillCoversTheScreen) {
    Build(SCREEN);
    struct Phone {
        Vec2 screen;
        const char* insets;  // top, right, bottom, left
    };
    // Upright and wide phones, a 4:3 tablet and the reference size without insets. Between them
    // they take both branches of the panel check below.
    for (Phone p : {Phone{{1080, 2340}, "132,0,102,0"}, Phone{{2340, 1080}, "0,132,63,132"},
                    Phone{{1170, 2532}, "141,0,102,0"}, Phone{{2048, 1536}, "0,0,40,0"}, Phone{{1920, 1080}, "0"}}) {
        SCOPED_TRACE(std::to_string(int(p.screen.x)) + "x" + std::to_string(int(p.screen.y)) + " " + p.insets);
        ui->SetScreenSize(p.screen);
        // The result is dereferenced without a check, so a row added to the table must hold a
        // string that parses.
        ui->SetSafeInsets(*UiInsets::Parse(p.insets));
        // The bounds read below come from this call, so the size and the insets have to be set
        // before it.
        ui->Layout();
        // The screen less its insets: for the first phone, 132 off the top and 102 off the bottom
        // leave 2106 of the 2340 px in height.
        const UiRect safe = ui->SafeRect();
        // Dim has no SafeArea component, so its stretched anchors still reach under the insets to
        // the screen's edges.
        EXPECT_EQ(Get<RectTransform>("Dim").ScreenBounds(), (UiRect{0, 0, p.screen.x, p.screen.y}));
        // Half a pixel of slack absorbs rounding from the canvas scale. Pause and Exit hang on the
        // HUD root and Go on the panel, so both ways of using SafeArea are covered.
        for (const char* button : {"Pause", "Exit", "Go"})
            EXPECT_TRUE(safe.Holds(Get<RectTransform>(button).ScreenBounds(), 0.5f)) << button;
        EXPECT_NEAR(Get<RectTransform>("Pause").ScreenBounds().x, safe.x, 0.01f) << "in the safe corner, not further in";
        EXPECT_NEAR(Get<RectTransform>("Pause").ScreenBounds().y, safe.y, 0.01f);
        // The panel keeps its shape; it only shrinks where the design would not fit.
        const UiRect panel = Get<RectTransform>("Panel").ScreenBounds();
        // Width and height must shrink by one common factor, which keeps the ratio at 1100 / 760,
        // about 1.447.
        EXPECT_NEAR(panel.width / panel.height, 1100.0f / 760, 0.01f);
        const float canvasScale = ui->Canvases()[0]->ScaleFor(p.screen);
        // Both sides have to fit for the panel to keep its design size. At 1920x1080 without
        // insets the scale is 1 and 1100x760 fits, so the width stays 1100. If either side is too
        // long, the width must come out smaller.
        if (1100 * canvasScale <= safe.width && 760 * canvasScale <= safe.height)
            EXPECT_NEAR(panel.width, 1100 * canvasScale, 0.01f);
        else
            EXPECT_LT(panel.width, 1100 * canvasScale);
        // The audit has to agree with the bounds checked by hand. Text size is left out because
        // small text would give findings of its own.
        EXPECT_TRUE(UiAudit::Check(*ui, AnyTextSize()).empty());
    }
}

TEST_F(SafeAreaTest, WithoutItAButtonUnderTheNotchIsFound) {
    Build(SCREEN);
    // Only the HUD's component is switched off; the panel keeps its own and stays inside.
    Get<SafeArea>("Hud").SetEnabled(false);
    ui->SetScreenSize({1080, 2340});
    // Struct order here: left 0, top 132, right 0, bottom 102.
    ui->SetSafeInsets({0, 132, 0, 102});
    ui->Layout();
    std::vector<UiAuditFinding> found = UiAudit::Check(*ui, AnyTextSize());
    // Pause and Exit are anchored to the top edge, so without the component they start at y 0,
    // under the 132 px inset. Go is not reported because the panel still adjusts. The indices
    // below also rely on findings coming in the order of the tree.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].element, "Ui/Hud/Pause");
    EXPECT_EQ(found[1].element, "Ui/Hud/Exit");
    EXPECT_NE(found[0].ToString().find("outside the safe area"), std::string::npos);
}

TEST_F(SafeAreaTest, TextIsMeasuredOnTheGlassWithItsSmallestRichTextSize) {
    Build(SCREEN);
    ui->SetScreenSize({1920, 1080});
    ui->Layout();
    Entity& small = *ui->FindElement("Small");
    EXPECT_NEAR(UiAudit::TextPx(small), 20, 0.01f) << "<size=50%> of 40 px at scale 1";
    UiAuditRules rules;  // 460 dpi, 10 sp: 28.75 px
    std::vector<UiAuditFinding> found = UiAudit::Check(*ui, rules);
    // Title reads as 60 px and passes the 28.75 px limit. Small fails through its half-size run of
    // 20 px, although the rest of its text is 40 px.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].kind, UiAuditFinding::Kind::TextTooSmall);
    EXPECT_EQ(found[0].element, "Ui/Panel/Small");
    // At a quarter of the reference size the 60 px title reads as 15 px: too small as well.
    ui->SetScreenSize({480, 270});
    ui->Layout();
    // Title now reads as 15 px and Small as 5 px, both under the same limit, which depends on the
    // dpi and not on the screen size.
    EXPECT_EQ(UiAudit::Check(*ui, rules).size(), 2u);
    // Both labels sit under the root Ui, so naming it removes both findings.
    rules.skippedRoots = {"Ui"};
    EXPECT_TRUE(UiAudit::Check(*ui, rules).empty()) << "a developer tool's root is left out";
}

TEST_F(SafeAreaTest, APortraitPlaceHoldsWhileTheScreenIsUprightAndTheOwnOneComesBack) {
    // With a constant pixel size one canvas px is one screen px, so the expected rectangles can be
    // worked out by hand.
    Build(R"({"name": "Ui", "components": [{"type": "Canvas", "_scaleMode": "ConstantPixelSize"}],
              "children": [{"name": "Score", "components": [
                {"type": "RectTransform", "_anchorMin": [0.5, 0], "_anchorMax": [0.5, 0], "_pivot": [0.5, 0],
                 "_anchoredPosition": [0, 30], "_sizeDelta": [500, 100]},
                {"type": "PortraitRect", "_anchoredPosition": [0, 170]}]}]})");
    struct Case {
        Vec2 screen;
        UiRect score;
    };
    // The score is centred: x is 1000 / 2 - 250 = 250 when wide and 600 / 2 - 250 = 50 when
    // upright, while y changes from 30 to 170. The upright size comes twice because a second
    // layout must not take the portrait place for the element's own; the last row would then stay
    // at 170 instead of returning to 30.
    for (Case c : {Case{{1000, 600}, {250, 30, 500, 100}}, Case{{600, 1000}, {50, 170, 500, 100}},
                   Case{{600, 1000}, {50, 170, 500, 100}}, Case{{1000, 600}, {250, 30, 500, 100}}}) {
        ui->SetScreenSize(c.screen);
        ui->Layout();
        EXPECT_EQ(Get<RectTransform>("Score").ScreenBounds(), c.score) << c.screen.x << "x" << c.screen.y;
    }
    EXPECT_EQ(Get<RectTransform>("Score").SizeDelta(), Vec2(500, 100)) << "fields left out keep the element's value";
}

TEST_F(SafeAreaTest, AScreenDesignedAroundItsCentreIsFittedWholeAtItsDesignSize) {
    Build(R"({"name": "Ui", "components": [{"type": "Canvas", "_referenceResolution": [1920, 1080], "_matchWidthOrHeight": 0.5}],
              "children": [{"name": "Screen", "components": [
                  {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]},
                  {"type": "SafeArea", "_designSize": [1920, 1080]}],
                "children": [{"name": "Back", "components": [
                  {"type": "RectTransform", "_pivot": [0, 0], "_anchoredPosition": [-930, -490], "_sizeDelta": [100, 80]},
                  {"type": "Button"}]}]}]})");
    // Back is placed from the centre of the design: 960 - 930 = 30 px from its left edge and 540 -
    // 490 = 50 px from its top. That close to the corner, it stays inside the safe area only if
    // the whole design is fitted.
    for (Vec2 screen : {Vec2{1920, 1080}, Vec2{2340, 1080}, Vec2{1080, 2340}, Vec2{2048, 1536}}) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        ui->SetScreenSize(screen);
        // Left 0, top 60, right 0, bottom 40, the same on each screen.
        ui->SetSafeInsets({0, 60, 0, 40});
        ui->Layout();
        const UiRect back = Get<RectTransform>("Back").ScreenBounds();
        EXPECT_TRUE(ui->SafeRect().Holds(back, 0.5f));
        // The first matrix entry is the horizontal scale from the design's px to screen px.
        const float s = Get<RectTransform>("Screen").LocalToScreen()[0][0];
        EXPECT_NEAR(back.width, 100 * s, 0.01f) << "scaled with the whole design";
    }
}

TEST_F(SafeAreaTest, AnUprightScreenGetsThePortraitDesignAndItsPiecesTheirPortraitPlaces) {
    Build(R"({"name": "Ui", "components": [{"type": "Canvas", "_referenceResolution": [1920, 1080], "_matchWidthOrHeight": 0.5}],
              "children": [{"name": "Screen", "components": [
                  {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]},
                  {"type": "SafeArea", "_designSize": [1920, 1080], "_portraitDesignSize": [1080, 1900]}],
                "children": [{"name": "Caption", "components": [
                  {"type": "RectTransform", "_pivot": [0, 0], "_anchoredPosition": [500, -400], "_sizeDelta": [400, 50]},
                  {"type": "PortraitRect", "_anchoredPosition": [-200, 300]}]}]}]})");
    struct Case {
        Vec2 screen;
        Vec2 design;   // canvas px the screen is laid out in
        Vec2 caption;  // its top left, from the design's centre, in design px
    };
    // The design follows the screen's shape: 1080x2340 is taller than wide and gets the portrait
    // one, while 2048x1536 is still wider than tall and keeps the landscape one. The caption has
    // to change place together with it.
    for (Case c : {Case{{2340, 1080}, {1920, 1080}, {500, -400}}, Case{{1080, 2340}, {1080, 1900}, {-200, 300}},
                   Case{{2048, 1536}, {1920, 1080}, {500, -400}}}) {
        SCOPED_TRACE(std::to_string(int(c.screen.x)) + "x" + std::to_string(int(c.screen.y)));
        ui->SetScreenSize(c.screen);
        ui->Layout();
        const RectTransform& screen = Get<RectTransform>("Screen");
        // Rect is in design px and must match exactly; the fitting shows in the LocalToScreen
        // scale instead.
        EXPECT_EQ(screen.Rect().width, c.design.x);
        EXPECT_EQ(screen.Rect().height, c.design.y);
        const float s = screen.LocalToScreen()[0][0];
        const UiRect design = screen.ScreenBounds(), caption = Get<RectTransform>("Caption").ScreenBounds();
        // The pivot is the caption's top left, so its distance from the design's centre is its
        // anchored position times the scale. Upright, that is 200 * s to the left and 300 * s
        // below.
        EXPECT_NEAR(caption.x - (design.x + design.width / 2), c.caption.x * s, 0.5f);
        EXPECT_NEAR(caption.y - (design.y + design.height / 2), c.caption.y * s, 0.5f);
        EXPECT_TRUE(ui->SafeRect().Holds(design, 0.5f)) << "fitted whole";
    }
}
