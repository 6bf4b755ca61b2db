/*
 * Checks the draw list that the UI system makes of a scene: vertex positions, colours, texture
 * coordinates and the batches they fall into. Each test builds a small screen from JSON, changes a
 * component or two and calls BuildDrawList again, so a change must show in the very next list. No
 * graphics device takes part; where texture ids matter, a counting source stands in for it and has
 * to be set before the list is built.
 */
#include "UiFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteSheet.h"
#include "engine/ui/UIImage.h"
#include "engine/render/UiTextureSource.h"

using namespace Engine;

namespace {

// Hands out texture ids and remembers what it was given.
class CountingTextures : public UiTextureSource {
public:
    // The id is the number of textures made so far, so the first is 1 and 0 is left for plain
    // white quads. The pixels are ignored.
    TextureId CreateTexture(int w, int h, const uint8_t*) override {
        sizes.push_back({w, h});
        return static_cast<TextureId>(sizes.size());
    }
    std::vector<std::pair<int, int>> sizes;
};

// With constant pixel size, layout units are pixels. The panel is pinned by its corner and covers
// x 10 to 110 and y 20 to 70; the text stretches over all of it.
const char* SCREEN = R"({"name": "Canvas", "components": [{"type": "Canvas", "_scaleMode": "ConstantPixelSize"}], "children": [
    {"name": "Panel", "components": [
        {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [0, 0], "_pivot": [0, 0],
         "_anchoredPosition": [10, 20], "_sizeDelta": [100, 50]},
        {"type": "UIImage", "_color": [1, 0, 0, 1]}],
     "children": [
        {"name": "Text", "components": [{"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]},
                                        {"type": "Label", "_text": "Hi", "_fontSize": 20}]}]}]})";

}  // namespace

class Draw : public UiFixture {
protected:
    CountingTextures textures;
};

TEST_F(Draw, ImagesAndTextBecomeBatchedTriangles) {
    Build(SCREEN);
    ui->SetTextureSource(&textures);
    const UiDrawList& list = ui->BuildDrawList();
    // Panel and text use different textures, so they cannot share a command.
    ASSERT_EQ(list.commands.size(), 2u);
    // The panel: one white-texture quad at its screen rectangle, in its colour.
    EXPECT_EQ(list.commands[0].texture, 0u);
    EXPECT_EQ(list.commands[0].indexCount, 6u);
    EXPECT_EQ(list.vertices[0].position, (Vec2{10, 20}));
    // The corner opposite to vertex 0: 10 + 100 and 20 + 50. The quad's two triangles account for
    // the six indices.
    EXPECT_EQ(list.vertices[2].position, (Vec2{110, 70}));
    EXPECT_EQ(list.vertices[0].color, (Rgba{1, 0, 0, 1}));
    // The text: two glyph quads from the font atlas, drawn as coverage.
    EXPECT_TRUE(list.commands[1].alphaTexture);
    EXPECT_EQ(list.commands[1].indexCount, 12u);
    EXPECT_EQ(textures.sizes.size(), 1u);
    // A second frame reuses the atlas texture.
    ui->BuildDrawList();
    EXPECT_EQ(textures.sizes.size(), 1u);
}

TEST_F(Draw, GroupsFadeSubtreesAndInactiveOnesVanish) {
    Build(SCREEN);
    Entity* panel = ui->FindElement("Panel");
    panel->AddComponent<CanvasGroup>().SetAlpha(0.5f);
    const UiDrawList& list = ui->BuildDrawList();
    // The panel's own alpha of 1 times the group's 0.5.
    EXPECT_FLOAT_EQ(list.vertices[0].color.a, 0.5f);
    panel->GetComponent<CanvasGroup>()->SetAlpha(0);
    // At alpha 0 nothing is emitted at all, not even invisible triangles, and the text below the
    // panel goes with it.
    EXPECT_TRUE(ui->BuildDrawList().commands.empty());
    // Back to full alpha, so that only the inactive panel can explain the next empty list.
    panel->GetComponent<CanvasGroup>()->SetAlpha(1);
    panel->SetActive(false);
    EXPECT_TRUE(ui->BuildDrawList().commands.empty());
}

TEST_F(Draw, FillAmountsCutTheImage) {
    Build(SCREEN);
    auto& img = Get<UIImage>("Panel");
    // Leaves the panel as the only thing drawn, so every vertex below is its own.
    ui->FindElement("Text")->SetActive(false);
    img.SetFillMethod(ImageFill::Horizontal);
    img.SetFillAmount(0.25f);
    const UiDrawList& h = ui->BuildDrawList();
    EXPECT_EQ(h.vertices[1].position, (Vec2{35, 20}));  // a quarter of 100 px
    img.SetFillMethod(ImageFill::Radial);
    img.SetFillAmount(0.5f);
    const UiDrawList& r = ui->BuildDrawList();
    // Half a turn clockwise from the top: every vertex lies in the right half.
    ASSERT_FALSE(r.vertices.empty());
    // The panel's centre is at 10 + 50 = 60; the small tolerance allows for rounding in the
    // vertices on the centre line.
    for (const UiVertex& v : r.vertices) EXPECT_GE(v.position.x, 60 - 1e-3f);
    img.SetFillAmount(0);
    EXPECT_TRUE(ui->BuildDrawList().commands.empty());
}

TEST_F(Draw, SpritesUseTheirSheetsCell) {
    Build(SCREEN);
    ui->SetTextureSource(&textures);
    ui->FindElement("Text")->SetActive(false);
    // A 4 x 2 image of opaque white, four bytes per pixel, cut into two columns and one row. Cell
    // 1 is the right half: u from 0.5 to 1, v from 0 to 1.
    auto sheet = SpriteSheet::FromPixels(4, 2, std::vector<uint8_t>(4 * 2 * 4, 255), 2, 1);
    Get<UIImage>("Panel").SetSprite(sheet, 1);
    const UiDrawList& list = ui->BuildDrawList();
    // The sheet is the first texture the source was asked for, as the hidden text needs no atlas.
    EXPECT_EQ(list.commands[0].texture, 1u);
    EXPECT_EQ(list.vertices[0].uv, (Vec2{0.5f, 0}));
    EXPECT_EQ(list.vertices[2].uv, (Vec2{1, 1}));
    // A raw texture (a screen snapshot) takes the sprite's place until cleared.
    Get<UIImage>("Panel").SetTexture(42, {0, 1, 1, 0});
    const UiDrawList& raw = ui->BuildDrawList();
    EXPECT_EQ(raw.commands[0].texture, 42u);
    EXPECT_EQ(raw.vertices[0].uv, (Vec2{0, 1}));
    Get<UIImage>("Panel").SetTexture(0);
    // Clearing the raw texture brings back the sprite, still under its first id, so the sheet was
    // not uploaded again.
    EXPECT_EQ(ui->BuildDrawList().commands[0].texture, 1u);
}

TEST_F(Draw, WorldSpaceCanvasFollowsItsProjectedPosition) {
    Entity* bar = Build(R"({"name": "HealthBar", "position": [3, 1, 0], "components": [
        {"type": "Canvas", "_renderMode": "WorldSpace"},
        {"type": "RectTransform", "_sizeDelta": [80, 10]},
        {"type": "UIImage"}]})");
    // Replaces the camera with a plain scale of 100 pixels per unit. Returning false tells the UI
    // that the point cannot be seen.
    ui->SetWorldToScreen([](const Vec3& w, Vec2& s) {
        if (w.z < 0) return false;  // behind the camera
        s = {w.x * 100, w.y * 100};
        return true;
    });
    const UiDrawList& list = ui->BuildDrawList();
    ASSERT_EQ(list.commands.size(), 1u);
    // The bar is centred on its projected point (300, 100), so its first corner lies half of its
    // 80 x 10 size before it.
    EXPECT_EQ(list.vertices[0].position, (Vec2{300 - 40, 100 - 5}));
    // A negative z makes the projection return false, and the whole canvas drops out of the list.
    bar->GetTransform().SetPosition({0, 0, -1});
    EXPECT_TRUE(ui->BuildDrawList().commands.empty());
}
