// The render system with the null renderer: what reaches the backend, what
// counts as visible, and screenshots that cannot be taken.
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/PrimitiveFigure.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/log/LogCapture.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Each test gets a fresh scene drawn into a 640 × 360 target by a main camera 20 above the origin,
// looking straight down. Even with the orthographic size of 10 taken as half the height, the view
// reaches 10 · 640 / 360 ≈ 17.8 to either side, so boxes at x = 0 to 2 are inside it and one at x
// = 60 is well outside.
class RenderSystemTest : public ::testing::Test {
protected:
    RenderSystemTest() : render(null) {
        scene.AddSystem(render);
        render.SetTargetSize(640, 360);
        Entity& cam = scene.CreateEntity("MainCamera");
        cam.GetTransform().SetPositionAndRotation({0, 20, 0}, Math::Euler(90, 0, 0));
        camera = &cam.AddComponent<Camera>();
        camera->SetOrthographicSize(10);
    }
    MeshRenderer& Box(const char* name, Vec3 at) {
        Entity& e = scene.CreateEntity(name);
        e.GetTransform().SetPosition(at);
        return e.AddComponent<MeshRenderer>();
    }
    // The order of these members matters: render is constructed with null, and scene, declared
    // after both, is destroyed before them, so the render system registered in it outlives it.
    NullRenderer null;
    RenderSystem render;
    Scene scene;
    Camera* camera = nullptr;
};

TEST_F(RenderSystemTest, DrawsWhatTheMainCameraSeesWithItsMaterial) {
    auto& seen = Box("Seen", {0, 0, 0});
    auto& away = Box("Away", {60, 0, 0});
    seen.SetColor("_BaseColor", {1, 0, 0, 1});
    seen.SetFloat("_FlashPower", 0.25f);
    scene.Tick(1.0f / 60);
    ASSERT_EQ(null.LastQueue().meshes.size(), 1u);
    const MeshInstance& m = null.LastQueue().meshes[0];
    EXPECT_EQ(m.color, Rgba(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(m.flash, 0.25f);
    EXPECT_NE(m.mesh, 0u);
    EXPECT_TRUE(seen.IsVisible());
    EXPECT_FALSE(away.IsVisible());
    EXPECT_EQ(render.VisibleRenderers(), 1);
    EXPECT_EQ(camera->PixelWidth(), 640);  // cameras follow the frame's size
}

TEST_F(RenderSystemTest, SkipsDisabledRenderersAndInactiveEntities) {
    auto& disabled = Box("Disabled", {0, 0, 0});
    auto& hidden = Box("Hidden", {1, 0, 0});
    auto& shown = Box("Shown", {2, 0, 0});
    disabled.SetEnabled(false);
    hidden.GetEntity().SetActive(false);
    scene.Tick(1.0f / 60);
    EXPECT_EQ(null.LastQueue().meshes.size(), 1u);
    EXPECT_FALSE(disabled.IsVisible());
    // Seen last frame, then switched off (a pooled zombie): no longer seen.
    ASSERT_TRUE(shown.IsVisible());
    // No frame runs between this line and the next check, so visibility has to follow the entity's
    // state at once and not wait for the next drawing.
    shown.GetEntity().SetActive(false);
    EXPECT_FALSE(shown.IsVisible());
}

TEST_F(RenderSystemTest, AFigureIsOneRendererOfSixPartsThatShareItsTint) {
    Entity& z = scene.CreateEntity("Zombie");
    auto& f = z.AddComponent<PrimitiveFigure>();
    f.SetColor("_BaseColor", {0.5f, 0.5f, 0.5f, 1});
    scene.Tick(1.0f / 60);
    EXPECT_EQ(null.Stats().meshInstances, PrimitiveFigure::PART_COUNT);
    EXPECT_EQ(null.Stats().shadowCasters, 2) << "two stand-ins cast its shadow";
    Rgba first = null.LastQueue().meshes[0].color;
    f.SetColor("_BaseColor", {1, 1, 1, 1});
    scene.Tick(1.0f / 60);
    // The tint multiplies the part's own colour: raising it from 0.5 to 1 doubles the red, so a
    // part whose own red is 0.8 goes from 0.4 to 0.8.
    EXPECT_NEAR(null.LastQueue().meshes[0].color.r, first.r * 2, 1e-5f);
}

TEST_F(RenderSystemTest, SpritesBecomeBlendedQuadsCarryingTheirAlpha) {
    Entity& e = scene.CreateEntity("Arrow");
    auto& s = e.AddComponent<SpriteRenderer>();
    s.SetColor(Rgba{1, 1, 0, 0.5f});
    scene.Tick(1.0f / 60);
    ASSERT_EQ(null.LastQueue().vertices.size(), 6u);
    EXPECT_FLOAT_EQ(null.LastQueue().vertices[0].color.a, 0.5f);
    s.SetColor(Rgba{1, 1, 0, 0});  // fully transparent: nothing to draw
    scene.Tick(1.0f / 60);
    EXPECT_TRUE(null.LastQueue().vertices.empty());
}

TEST_F(RenderSystemTest, UiLayersAreDrawnAfterTheScene) {
    UiDrawList ui;
    ui.vertices = {{{0, 0}, {0, 0}, {}}, {{10, 0}, {1, 0}, {}}, {{10, 10}, {1, 1}, {}}};
    ui.indices = {0, 1, 2};
    ui.commands.push_back({0, 0, 3, {}, false});
    // The layer is registered by its address and removed by the same address. The list is a local
    // of this test while the render system belongs to the fixture and lives longer, hence the
    // removal below.
    render.AddUiLayer(&ui);
    scene.Tick(1.0f / 60);
    EXPECT_EQ(null.Stats().uiCommands, 1);
    EXPECT_EQ(null.Stats().uiTriangles, 1);
    render.RemoveUiLayer(&ui);
    scene.Tick(1.0f / 60);
    EXPECT_EQ(null.Stats().uiCommands, 0);
}

TEST_F(RenderSystemTest, AScreenshotWithoutPixelsIsReportedAsFailed) {
    LogCapture log;
    std::vector<std::pair<std::string, bool>> shots;
    auto sub = render.ScreenshotTaken().Subscribe([&](const std::string& p, bool ok) { shots.emplace_back(p, ok); });
    render.ScheduleScreenshot("/tmp/never.png", 0.5f);
    scene.Advance(0.4f);
    EXPECT_TRUE(shots.empty());  // not yet due
    // 0.4 + 0.2 = 0.6 s is past the 0.5 s delay, so the request is now handled. The null renderer
    // has no image to give, and the callback must still run, once, with false.
    scene.Advance(0.2f);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_FALSE(shots[0].second);
    EXPECT_TRUE(log.Contains("no pixels"));
}

}  // namespace

namespace {

// A 4 × 2 frame read from GL (bottom row first): the top row red, the bottom blue.
TEST(ImageCrop, TakesRowsFromTheTopAndBlackensWhatLiesOutside) {
    Engine::Image frame;
    frame.width = 4;
    frame.height = 2;
    frame.rowsFromBottom = true;
    // Rows are stored from the bottom up, so the first four pixels are the bottom row; the next
    // four are the top one.
    for (int i = 0; i < 8; ++i) {
        const bool bottom = i < 4;
        frame.rgba.insert(frame.rgba.end(), {uint8_t(bottom ? 0 : 255), 0, uint8_t(bottom ? 255 : 0), 255});
    }
    // Takes columns 2 to 4 and rows -1 to 1, counted from the top. Row -1 and column 4 do not
    // exist in the frame. Pixel (0,0) of the result is thus black, (0,1) is red from the top row,
    // (1,2) is blue from the bottom row, and (2,1) is black because it falls on column 4.
    const Engine::Image square = frame.Crop(2, -1, 3, 3);
    ASSERT_EQ(square.width, 3);
    ASSERT_EQ(square.height, 3);
    EXPECT_FALSE(square.rowsFromBottom);
    struct Case { int x, y; uint8_t r, b; };
    for (Case c : {Case{0, 0, 0, 0}, Case{0, 1, 255, 0}, Case{1, 2, 0, 255}, Case{2, 1, 0, 0}}) {
        const Engine::Rgba8 p = square.Pixel(c.x, c.y);
        EXPECT_EQ(p.r, c.r) << c.x << "," << c.y;
        EXPECT_EQ(p.b, c.b) << c.x << "," << c.y;
        EXPECT_EQ(p.a, 255);
    }
}

}  // namespace

#include "engine/random/Random.h"
#include "engine/render/GroundDecal.h"
#include "engine/render/ParticleSystem.h"

namespace {

TEST(RenderQuality, NamesReadBackAndAnythingElseIsRefused) {
    for (RenderQuality q : {RenderQuality::Low, RenderQuality::Medium, RenderQuality::High})
        EXPECT_EQ(ParseRenderQuality(RenderQualityName(q)), q);
    for (const char* bad : {"", "ultra", "High", " low"}) EXPECT_FALSE(ParseRenderQuality(bad)) << bad;
}

TEST_F(RenderSystemTest, QualityCapsTheShadowMapThinsTheParticlesAndTellsTheRendererWhatToSpend) {
    struct Case {
        RenderQuality quality;
        int shadowMap;  // texels; 0 blob shadows
        int particles;  // of a burst of 20
        float renderScale;
        bool pixelLighting;
    };
    const Case cases[] = {{RenderQuality::Low, 0, 8, 1.0f, false},
                          {RenderQuality::Medium, 512, 14, 1.0f, true},
                          {RenderQuality::High, 1024, 20, 1.0f, true}};
    // The particle system is never handed the render system in this test; the binding makes it
    // reachable through the scene's container.
    scene.GetContainer().Bind(render);
    int changes = 0;
    auto sub = render.QualityChanged().Subscribe([&](RenderQuality) { ++changes; });
    for (const Case& c : cases) {
        render.SetQuality(c.quality);
        Entity& e = scene.CreateEntity("Burst");
        // Inactive during the setup, so the component is not live before play-on-awake is off and
        // the burst is set; Play() is then the one start.
        e.SetActive(false);
        auto& p = e.AddComponent<ParticleSystem>();
        p.SetPlayOnAwake(false);
        p.SetBurst(20);
        e.SetActive(true);
        p.Play();
        scene.Tick(1.0f / 60);
        EXPECT_EQ(null.LastLight().shadowMapSize, c.shadowMap) << RenderQualityName(c.quality);
        EXPECT_EQ(p.ParticleCount(), c.particles) << RenderQualityName(c.quality);
        EXPECT_FLOAT_EQ(null.QualityLevel().renderScale, c.renderScale) << RenderQualityName(c.quality);
        EXPECT_EQ(null.QualityLevel().pixelLighting, c.pixelLighting) << RenderQualityName(c.quality);
    }
    EXPECT_EQ(changes, 3);
    render.SetQuality(RenderQuality::High);
    EXPECT_EQ(changes, 3) << "the same quality again is no change";
}

TEST(EffectRandom, EffectsNeverMoveTheGamesDraws) {
    // The same seeded draws whether particles were emitted in between or not.
    Scene scene;
    Entity& e = scene.CreateEntity("Sparks");
    auto& p = e.AddComponent<ParticleSystem>();
    p.SetPlayOnAwake(false);
    Random::Seed(5);
    const float alone = Random::Value();
    // Back to the same seed: if emitting or ageing particles took even one number from this
    // generator, the draw below would be a later one and differ from alone.
    Random::Seed(5);
    p.Emit(50);
    scene.Advance(0.5f);
    EXPECT_EQ(Random::Value(), alone);
}

TEST_F(RenderSystemTest, AGroundDecalIsSeeThroughDiscsThatFadeAndGo) {
    Entity& e = scene.CreateEntity("Scorch");
    e.GetTransform().SetPosition({1, 0.02f, 1});
    auto& decal = e.AddComponent<GroundDecal>();
    decal.SetRadius(2);
    scene.Tick(1.0f / 60);
    const auto& meshes = null.LastQueue().meshes;
    ASSERT_GE(meshes.size(), 3u);
    for (const MeshInstance& m : meshes) {
        EXPECT_LT(m.color.a, 1.0f) << "drawn over the ground, with the see-through meshes";
        EXPECT_FALSE(m.castShadow);
        // Column 3 of the model matrix is its translation, so this measures how far a disc's
        // centre lies from the decal along x.
        EXPECT_LT(std::fabs(Vec3(m.model[3]).x - 1), 2.01f);  // within its radius
    }
    scene.Advance(9.0f, 0.1f);  // past its hold: fading
    EXPECT_GT(decal.Opacity(), 0.0f);
    EXPECT_LT(decal.Opacity(), 1.0f);
    // The decal removes its own entity, so e must not be used after the next Advance; the Ref
    // turns false instead of dangling.
    Ref<Entity> ref(&e);
    scene.Advance(3.0f, 0.1f);
    EXPECT_FALSE(ref) << "gone once faded";
}

}  // namespace

namespace {

TEST_F(RenderSystemTest, AnOverlayCameraDrawsOnlyItsLayersIntoItsRectangle) {
    const int stand = 12;
    Layers::SetName(stand, "TestStand");
    auto& world = Box("World", {0, 0, 0});
    auto& onStand = Box("OnStand", {1, 0, 0});
    onStand.GetEntity().SetLayer(stand);
    Entity& e = scene.CreateEntity("StandCamera");
    e.GetTransform().SetPositionAndRotation({1, 20, 0}, Math::Euler(90, 0, 0));
    auto& overlay = e.AddComponent<Camera>();
    overlay.SetOverlay(true);
    overlay.SetCullingLayers({"TestStand"});
    // Two corners as fractions of the target, not a corner and a size: x runs from 0.5 · 640 = 320
    // to 640, y from 0.25 · 360 = 90 to 270, which gives the 320 × 180 rectangle checked below.
    overlay.SetViewport({0.5f, 0.25f}, {1.0f, 0.75f});
    scene.Tick(1.0f / 60);

    // The main camera leaves the stand's layer out; the overlay draws nothing else.
    EXPECT_EQ(Camera::Main(scene), camera) << "an overlay is never the main camera";
    EXPECT_TRUE(world.IsVisible());
    EXPECT_TRUE(onStand.IsVisible());
    // The queue is that of the camera drawn last, the overlay, so it holds one mesh although both
    // boxes were seen during the frame.
    ASSERT_EQ(null.LastQueue().meshes.size(), 1u);
    const CameraView& last = null.LastCamera();
    EXPECT_EQ(last.viewportX, 320);
    EXPECT_EQ(last.viewportY, 90);
    EXPECT_EQ(last.viewportW, 320);
    EXPECT_EQ(last.viewportH, 180);
    EXPECT_EQ(overlay.PixelWidth(), 320) << "its projection fits its rectangle";

    // Switched off, nothing is left out of the main camera.
    overlay.SetEnabled(false);
    scene.Tick(1.0f / 60);
    EXPECT_EQ(null.LastQueue().meshes.size(), 2u);
    EXPECT_EQ(null.LastCamera().viewportW, 0);
    // Layer names are static and outlive the fixture, so the name is taken back here for the tests
    // that follow.
    Layers::Reset();
}

}  // namespace
