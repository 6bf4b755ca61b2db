// The GL backend off screen (SDL's offscreen driver): pixels of a lit box, its
// ground shadow, the UI's clip rectangles and coverage textures, and PNGs,
// each on a desktop GL 3.3 context and on an OpenGL ES 3.0 one (a phone's).
#include "engine/log/LogCapture.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Window.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

using namespace Engine;

namespace {

// Runs each TEST_P below twice, with the parameter false for a desktop GL context and true for a
// GLES one. SetUp makes a fresh window and renderer for each test, so textures, quality level and
// statistics do not carry over from one to the next.
class GlRendererTest : public ::testing::TestWithParam<bool> {
protected:
    // The Mesa override has to be in the environment before Window::Open creates the context. Its
    // last argument, 0, keeps a value the caller has already set.
    void SetUp() override {
        WindowOptions o;
        o.width = 160;
        o.height = 120;
        o.offscreen = true;
        o.gles = GetParam();
        // Mesa gives the newest GLES it has unless told otherwise: hold it to 3.0, so
        // a call or shader feature of a later version fails here as on an older phone.
        if (o.gles) setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);
        std::string error;
        window = Window::Open(o, &error);
        // GTEST_SKIP returns from SetUp and the test body does not run, so a machine without GL
        // reports a skip and the null window is not used.
        if (!window) GTEST_SKIP() << "no GL here: " << error;
        ASSERT_EQ(window->IsGles(), o.gles) << window->Description();
        if (o.gles) {
            EXPECT_NE(window->Description().find("OpenGL ES 3.0"), std::string::npos) << window->Description();
        }
        gl = GlRenderer::Create(window->IsGles(), &error);
        ASSERT_TRUE(gl) << error;
        // Looking straight down at the origin from 10 units up, 10 units tall.
        Mat4 world = glm::translate(Mat4(1.0f), Vec3{0, 10, 0}) * glm::mat4_cast(Math::Euler(90, 0, 0));
        // The camera's forward is its local +Z, which the 90 degree turn points down at the
        // ground, while GL view space looks along -Z. Scaling z by -1 after the inverse converts
        // one to the other.
        view.view = glm::scale(Mat4(1.0f), Vec3{1, 1, -1}) * glm::inverse(world);
        // Ten units over 120 rows and 13.33 units over 160 columns both give 12 pixels per unit,
        // so world x = 2 lands on column 80 + 24 = 104.
        view.projection = glm::ortho(-5.0f * 160 / 120, 5.0f * 160 / 120, -5.0f, 5.0f, 0.1f, 50.0f);
    }
    // Reads back the whole frame for one pixel, with y counted down from the top. It uses EXPECT
    // because ASSERT needs a function returning void.
    Rgba8 Pixel(int x, int y) {
        Image img;
        EXPECT_TRUE(gl->ReadPixels(img));
        return img.Pixel(x, y);
    }
    std::unique_ptr<Window> window;
    // Declared after window so that it is destroyed first, while the GL context it belongs to
    // still exists.
    std::unique_ptr<GlRenderer> gl;
    CameraView view;
};

TEST_P(GlRendererTest, ALitBoxShowsItsColourAndCastsAShadowBesideIt) {
    RenderQueue q;
    MeshInstance ground;
    ground.mesh = gl->PrimitiveMeshId(PrimitiveShape::Plane);
    ground.model = glm::scale(Mat4(1.0f), Vec3{40, 1, 40});
    ground.color = {1, 1, 1, 1};
    ground.castShadow = false;
    MeshInstance box;
    box.mesh = gl->PrimitiveMeshId(PrimitiveShape::Box);
    box.model = glm::translate(Mat4(1.0f), Vec3{0, 1, 0}) * glm::scale(Mat4(1.0f), Vec3{2});
    box.color = {1, 0, 0, 1};
    q.meshes = {ground, box};
    // Low: casters flattened on the ground, lit per vertex, the world at a smaller size;
    // medium and high: a shadow map (one tap, four), lit per pixel.
    for (RenderQuality quality : {RenderQuality::Low, RenderQuality::Medium, RenderQuality::High}) {
        SCOPED_TRACE(RenderQualityName(quality));
        const RenderQualityLevel level = RenderQualityLevelOf(quality);
        gl->SetQualityLevel(level);
        LightData light;
        // At 45 degrees a shadow is as long as its caster is high. The box spans x -1 to 1 with
        // its top at y = 2, so its shadow covers the ground from x = 1 to 3, columns 92 to 116.
        light.direction = {1, -1, 0};  // shadows fall towards +X
        light.shadowMapSize = level.shadowMapSize;
        gl->BeginFrame(160, 120, {0, 0, 1, 1});
        gl->DrawScene(view, light, q);
        // Column 104 is the middle of the shadow. Column 40 is open ground on the side facing the
        // light, clear of both box and shadow.
        Rgba8 centre = Pixel(80, 60), shadow = Pixel(80 + 24, 60), lit = Pixel(80 - 40, 60);
        EXPECT_GT(centre.r, 150);
        EXPECT_LT(centre.g, 60);
        EXPECT_LT(shadow.r + shadow.g + shadow.b, lit.r + lit.g + lit.b - 60) << "no shadow beside the box";
    }
    EXPECT_GT(gl->Stats().drawCalls, 0);
}

TEST_P(GlRendererTest, AWorldDrawnSmallerFillsTheFrameAndTheUiOverItStaysSharp) {
    RenderQueue q;
    MeshInstance box;
    box.mesh = gl->PrimitiveMeshId(PrimitiveShape::Box);
    box.model = glm::scale(Mat4(1.0f), Vec3{2});  // 24 px wide at the frame's size, centred: x and y 68..92
    box.color = {1, 0, 0, 1};
    box.unlit = true;
    q.meshes = {box};
    UiDrawList ui;  // a line one pixel wide at x = 40
    Rgba white{1, 1, 1, 1};
    ui.vertices = {{{40, 0}, {0, 0}, white}, {{41, 0}, {1, 0}, white}, {{41, 120}, {1, 1}, white}, {{40, 120}, {0, 1}, white}};
    ui.indices = {0, 1, 2, 0, 2, 3};
    // Texture 0 is the built-in white, so the vertex colour shows unchanged. The two numbers after
    // it are the first index and the index count, and the empty clip rectangle clips nothing.
    ui.commands.push_back({0, 0, 6, {}, false});
    CameraView overlay = view;  // the top-right quarter, cleared green
    overlay.viewportX = 80;
    overlay.viewportY = 0;
    overlay.viewportW = 80;
    overlay.viewportH = 60;
    overlay.clearViewportColor = true;
    overlay.clearColor = {0, 1, 0, 1};
    for (float scale : {0.5f, 1.0f, 0.7f}) {  // back to the frame itself and down again
        SCOPED_TRACE(scale);
        RenderQualityLevel level;
        level.renderScale = scale;
        gl->SetQualityLevel(level);
        gl->BeginFrame(160, 120, {0, 0, 1, 1});
        gl->DrawScene(view, LightData{}, q);
        gl->DrawScene(overlay, LightData{}, RenderQueue{});
        // Ends the world pass before the UI is drawn, so that the UI goes over the finished world
        // at the frame's own resolution.
        gl->EndScene();
        gl->DrawUi(ui);
        Image img;
        ASSERT_TRUE(gl->ReadPixels(img));
        EXPECT_GT(img.Pixel(76, 68).r, 200) << "the box is in the middle of the whole frame";
        // Columns 71 and 64 stand three or more pixels off the box's left edge at 68, leaving room
        // for the blur of enlarging a smaller image.
        EXPECT_GT(img.Pixel(71, 68).r, 200);
        EXPECT_LT(img.Pixel(64, 68).r, 40) << "the box is no wider than at the frame's size";
        EXPECT_GT(img.Pixel(120, 30).g, 200) << "the overlay keeps its part of the frame";
        EXPECT_LT(img.Pixel(120, 90).g, 40);
        EXPECT_LT(img.Pixel(28, 30).g, 40);
        const Rgba8 line = img.Pixel(40, 90), left = img.Pixel(39, 90), right = img.Pixel(41, 90);
        EXPECT_EQ(line.r + line.g + line.b, 3 * 255) << "the UI is drawn at the frame's own size";
        // Blue is left out of the sum because the frame was cleared to blue. Any red or green here
        // would be the white line smeared into its neighbour.
        EXPECT_LT(left.r + left.g, 40);
        EXPECT_LT(right.r + right.g, 40);
    }
}

TEST_P(GlRendererTest, UiIsClippedAndCoverageTexturesTintByVertexColour) {
    const uint8_t coverage[4] = {255, 0, 0, 0};  // red channel: full coverage
    TextureId font = gl->CreateTexture(1, 1, coverage);
    ASSERT_NE(font, 0u);
    UiDrawList ui;
    Rgba green{0, 1, 0, 1};
    ui.vertices = {{{0, 0}, {0, 0}, green}, {{160, 0}, {1, 0}, green}, {{160, 120}, {1, 1}, green}, {{0, 120}, {0, 1}, green}};
    ui.indices = {0, 1, 2, 0, 2, 3};
    // The quad covers the whole frame, so only the clip rectangle can keep the other three
    // quarters black. Measured from the bottom, as GL's scissor is, it would leave row 30 black
    // and row 90 green.
    ui.commands.push_back({font, 0, 6, {0, 0, 80, 60}, true});  // the top-left quarter only
    gl->BeginFrame(160, 120, {0, 0, 0, 1});
    gl->DrawUi(ui);
    Rgba8 inside = Pixel(20, 30), right = Pixel(140, 30), below = Pixel(20, 90);
    EXPECT_GT(inside.g, 240);
    EXPECT_LT(inside.r, 10);
    EXPECT_LT(right.g, 10);
    EXPECT_LT(below.g, 10) << "clip rectangles are measured from the top";
}

TEST_P(GlRendererTest, AFreedTextureDrawsAsTheWhiteAndItsIdIsHandedOutAgain) {
    const uint8_t black[4] = {0, 0, 0, 255};
    // Compared against a starting count because the renderer may hold textures of its own.
    const int before = gl->Stats().textures;
    const TextureId dark = gl->CreateTexture(1, 1, black);
    ASSERT_NE(dark, 0u);
    EXPECT_EQ(gl->Stats().textures, before + 1);
    gl->DeleteTexture(dark);
    gl->DeleteTexture(dark);  // once is enough
    gl->DeleteTexture(0);     // the built-in white stays
    EXPECT_EQ(gl->Stats().textures, before);
    UiDrawList ui;
    Rgba white{1, 1, 1, 1};
    ui.vertices = {{{0, 0}, {0, 0}, white}, {{160, 0}, {1, 0}, white}, {{160, 120}, {1, 1}, white}, {{0, 120}, {0, 1}, white}};
    ui.indices = {0, 1, 2, 0, 2, 3};
    ui.commands.push_back({dark, 0, 6, {}, false});
    gl->BeginFrame(160, 120, {0, 0, 0, 1});
    gl->DrawUi(ui);
    EXPECT_GT(Pixel(80, 60).r, 240) << "a freed id draws as the white";
    EXPECT_EQ(gl->CreateTexture(1, 1, black), dark) << "the freed id is used again";
    // The clear colour is the opposite of what is expected each time: black before the white quad,
    // white before the black one. A quad that failed to draw would therefore fail the test.
    gl->BeginFrame(160, 120, {1, 1, 1, 1});
    gl->DrawUi(ui);
    EXPECT_LT(Pixel(80, 60).r, 10) << "now with the new texture's pixels";
}

TEST_P(GlRendererTest, ABrokenUiCommandIsSkippedWithOneError) {
    LogCapture log;
    UiDrawList ui;
    Rgba red{1, 0, 0, 1};
    ui.vertices = {{{0, 0}, {0, 0}, red}, {{160, 0}, {1, 0}, red}, {{160, 120}, {1, 1}, red}};
    ui.indices = {0, 1, 2, 0, 2, 7};                  // 7: no such vertex
    ui.commands.push_back({0, 0, 3, {}, false});       // fine
    // Indices 3 to 5 are 0, 2 and 7, and only three vertices exist. The next command would run to
    // index 34 of 6. Both are dropped, yet only one error is logged for the draw.
    ui.commands.push_back({0, 3, 3, {}, false});       // points past the vertices
    ui.commands.push_back({0, 4, 30, {}, false});      // points past the indices
    gl->BeginFrame(160, 120, {0, 0, 0, 1});
    gl->DrawUi(ui);
    EXPECT_EQ(gl->Stats().uiCommands, 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_GT(Pixel(150, 10).r, 200);
}

TEST_P(GlRendererTest, AScreenshotIsAPngOfTheFrameTheRightWayUp) {
    UiDrawList ui;
    Rgba white{1, 1, 1, 1};
    ui.vertices = {{{0, 0}, {0, 0}, white}, {{160, 0}, {1, 0}, white}, {{160, 20}, {1, 1}, white}, {{0, 20}, {0, 1}, white}};
    ui.indices = {0, 1, 2, 0, 2, 3};
    ui.commands.push_back({0, 0, 6, {}, false});
    gl->BeginFrame(160, 120, {0, 0, 0, 1});
    gl->DrawUi(ui);  // a white band along the top
    Image img;
    ASSERT_TRUE(gl->ReadPixels(img));
    // The process id and the context suffix keep concurrent runs from writing the same file.
    auto path = (std::filesystem::temp_directory_path() /
                 ("wy-gl-test-" + std::to_string(::getpid()) + (GetParam() ? "-es" : "") + ".png"))
                    .string();
    ASSERT_TRUE(img.WritePng(path));
    Image back = Image::Load(path);
    ASSERT_EQ(back.width, 160);
    ASSERT_EQ(back.height, 120);
    EXPECT_EQ(back.Pixel(80, 5).r, 255);
    // In an upside-down image row 100 would hold row 19 of the frame, which is inside the white
    // band, so this catches a flip.
    EXPECT_EQ(back.Pixel(80, 100).r, 0);
    EXPECT_EQ(back.Pixel(80, 100).a, 255);
    std::filesystem::remove(path);
}

INSTANTIATE_TEST_SUITE_P(Contexts, GlRendererTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Gles3" : "DesktopGl"; });

}  // namespace

namespace {

TEST(Window, ResizingChangesTheDrawableSizeAndIsReportedOnce) {
    WindowOptions o;
    o.width = 120;
    o.height = 90;
    o.offscreen = true;
    std::string error;
    auto window = Window::Open(o, &error);
    if (!window) GTEST_SKIP() << "no GL here: " << error;
    EXPECT_EQ(window->Width(), 120);
    EXPECT_EQ(window->Height(), 90);
    // The size given at opening does not count as a resize.
    EXPECT_FALSE(window->TakeResized());
    window->Resize(200, 100);
    EXPECT_EQ(window->Width(), 200);
    EXPECT_EQ(window->Height(), 100);
    EXPECT_TRUE(window->TakeResized());
    // Taking the flag clears it, so one resize is seen by one caller only.
    EXPECT_FALSE(window->TakeResized());
    EXPECT_TRUE(window->Offscreen());
}

}  // namespace
