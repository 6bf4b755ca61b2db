/*
 * Checks how a tree of UI rectangles described in JSON turns into positions on screen. Each test
 * builds its tree through the fixture, runs Layout() and compares the results with numbers derived
 * from anchors, pivots, offsets and canvas scale. A changed screen size, scale or rotation needs
 * another Layout() before the next comparison. Screen y grows downwards, so an anchor of [0, 0] is
 * the top left corner.
 */
#include "UiFixture.h"

#include "engine/ui/BoxLayoutGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

using namespace Engine;

namespace {

// A 1920×1080 reference canvas matched halfway between width and height.
const char* SCREEN = R"({
  "name": "Canvas",
  "components": [{"type": "Canvas", "_referenceResolution": [1920, 1080], "_matchWidthOrHeight": 0.5}],
  "children": [
    {"name": "TopBar", "components": [{"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 0],
                                       "_pivot": [0.5, 0], "_sizeDelta": [0, 100]}]},
    {"name": "Corner", "components": [{"type": "RectTransform", "_anchorMin": [1, 1], "_anchorMax": [1, 1],
                                       "_pivot": [1, 1], "_anchoredPosition": [-20, -20], "_sizeDelta": [200, 80]}]},
    {"name": "Centre", "components": [{"type": "RectTransform", "_sizeDelta": [400, 300]}],
     "children": [{"name": "Inner", "components": [{"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 1],
                                                  "_sizeDelta": [-40, -40]}]}]}
  ]})";

// EXPECT rather than ASSERT compares all four fields even after a mismatch; the tolerance absorbs
// float rounding from the scale.
void ExpectRect(const UiRect& r, UiRect want) {
    EXPECT_NEAR(r.x, want.x, 0.01f);
    EXPECT_NEAR(r.y, want.y, 0.01f);
    EXPECT_NEAR(r.width, want.width, 0.01f);
    EXPECT_NEAR(r.height, want.height, 0.01f);
}

}  // namespace

class Layout : public UiFixture {};

TEST_F(Layout, AdaptsToTwoWindowSizes) {
    Build(SCREEN);
    struct Case {
        Vec2 screen;
        float scale;
    };
    // 1920×1080 is the reference (scale 1); 960×540 halves everything; 1280×1024
    // blends width (2/3) and height (~0.948) logarithmically.
    for (Case c : {Case{{1920, 1080}, 1.0f}, Case{{960, 540}, 0.5f}, Case{{1280, 1024}, std::sqrt((1280.f / 1920) * (1024.f / 1080))}}) {
        SCOPED_TRACE(c.screen.x);
        ui->SetScreenSize(c.screen);
        ui->Layout();
        float s = c.scale;
        // At 960×540 the division gives 1920×1080 again, but 1280×1024 at about 0.795 gives
        // roughly 1610×1288, so rectangles anchored to the far edges or the centre move in canvas
        // units too.
        Vec2 canvas = c.screen / s;  // canvas units
        ExpectRect(Get<RectTransform>("TopBar").ScreenBounds(), {0, 0, c.screen.x, 100 * s});
        // Anchor and pivot are both the bottom right corner, so the offset of -20 and the width of
        // 200 put the left edge at canvas.x - 220; the top is canvas.y - 20 - 80.
        ExpectRect(Get<RectTransform>("Corner").ScreenBounds(),
                   {(canvas.x - 220) * s, (canvas.y - 100) * s, 200 * s, 80 * s});
        ExpectRect(Get<RectTransform>("Centre").ScreenBounds(),
                   {(canvas.x / 2 - 200) * s, (canvas.y / 2 - 150) * s, 400 * s, 300 * s});
        // Rect() is in canvas units, hence no factor s. The stretched child is 40 smaller than its
        // parent on each axis and centred, so it starts at -200 + 20 = -180.
        ExpectRect(Get<RectTransform>("Inner").Rect(), {canvas.x / 2 - 180, canvas.y / 2 - 130, 360, 260});
    }
}

TEST_F(Layout, ScaleAndRotationAboutThePivot) {
    Build(SCREEN);
    Entity* centre = ui->FindElement("Centre");
    centre->GetTransform().SetLocalScale({2, 2, 1});
    ui->SetScreenSize({1920, 1080});
    ui->Layout();
    ExpectRect(Get<RectTransform>("Centre").ScreenBounds(), {960 - 400, 540 - 300, 800, 600});
    // The child scales with its parent, around the parent's pivot.
    ExpectRect(Get<RectTransform>("Inner").ScreenBounds(), {960 - 360, 540 - 260, 720, 520});

    // Scale returns to 1 so that the quarter turn alone swaps the 400×300 bounds to 300×400.
    centre->GetTransform().SetLocalScale({1, 1, 1});
    centre->GetTransform().SetLocalEulerAngles({0, 0, 90});
    ui->Layout();
    ExpectRect(Get<RectTransform>("Centre").ScreenBounds(), {960 - 150, 540 - 200, 300, 400});
    auto& rt = Get<RectTransform>("Centre");
    // Both points lie 190 from the centre. The turned half extents are 150 across and 200 down, so
    // only the vertical one is inside; without the turn the answers would be reversed.
    EXPECT_TRUE(rt.ContainsScreenPoint({960, 540 + 190}));
    EXPECT_FALSE(rt.ContainsScreenPoint({960 + 190, 540}));
}

TEST_F(Layout, SetScreenPositionMovesThePivotThere) {
    Build(SCREEN);
    ui->SetScreenSize({960, 540});
    ui->Layout();
    auto& corner = Get<RectTransform>("Corner");
    // At scale 0.5 this screen point is (200, 100) in canvas units, measured against a bottom
    // right anchor. The second Layout() checks that the position survives a new pass.
    corner.SetScreenPosition({100, 50});
    ui->Layout();
    EXPECT_NEAR(corner.ScreenPosition().x, 100, 0.01f);
    EXPECT_NEAR(corner.ScreenPosition().y, 50, 0.01f);
}

TEST_F(Layout, BoxAndGridGroupsPlaceChildren) {
    Build(R"({
      "name": "Canvas",
      "components": [{"type": "Canvas", "_scaleMode": "ConstantPixelSize"}],
      "children": [
        {"name": "Bar", "components": [
            {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [0, 0], "_pivot": [0, 0], "_sizeDelta": [500, 60]},
            {"type": "BoxLayoutGroup", "_axis": "Horizontal", "_spacing": 10,
             "_padding": {"_left": 5, "_right": 5, "_top": 5, "_bottom": 5}}],
         "children": [
            {"name": "A", "components": [{"type": "RectTransform", "_sizeDelta": [100, 10]}]},
            {"name": "B", "components": [{"type": "RectTransform", "_sizeDelta": [50, 10]}]},
            {"name": "Off", "active": false, "components": [{"type": "RectTransform", "_sizeDelta": [70, 10]}]},
            {"name": "C", "components": [{"type": "RectTransform", "_sizeDelta": [30, 10]}]}]},
        {"name": "Grid", "components": [
            {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [0, 0], "_pivot": [0, 0],
             "_anchoredPosition": [0, 100], "_sizeDelta": [330, 0]},
            {"type": "GridLayoutGroup", "_cellSize": [100, 50], "_spacing": [10, 20], "_fitContent": true}],
         "children": [
            {"name": "G0", "components": [{"type": "RectTransform"}]}, {"name": "G1", "components": [{"type": "RectTransform"}]},
            {"name": "G2", "components": [{"type": "RectTransform"}]}, {"name": "G3", "components": [{"type": "RectTransform"}]},
            {"name": "G4", "components": [{"type": "RectTransform"}]}]}]})");
    ui->Layout();
    // Each child starts after the previous width and the spacing: 5 + 100 + 10 = 115, then 115 +
    // 50 + 10 = 175. Heights of 10 are stretched to the bar's 60 less both paddings, 50.
    ExpectRect(Get<RectTransform>("A").ScreenBounds(), {5, 5, 100, 50});
    ExpectRect(Get<RectTransform>("B").ScreenBounds(), {115, 5, 50, 50});
    ExpectRect(Get<RectTransform>("C").ScreenBounds(), {175, 5, 30, 50});  // the inactive child takes no room
    // 330 px hold three 100 px columns with 10 px gaps; five cells make two rows.
    ExpectRect(Get<RectTransform>("G2").ScreenBounds(), {220, 100, 100, 50});
    ExpectRect(Get<RectTransform>("G3").ScreenBounds(), {0, 170, 100, 50});
    // The declared height of 0 grows to two rows of 50 plus one gap of 20.
    EXPECT_NEAR(Get<RectTransform>("Grid").Size().y, 120, 0.01f);
}
