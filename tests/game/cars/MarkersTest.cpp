// The markers of a car: its health bar and the bar's segment marks, the
// screen-edge arrow of an enemy, the arrow around the player's car pointing
// at the progress target, and the blink and flash of materials.
#include "tests/game/cars/CarWorld.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypesRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UiTypes.h"
#include "game/cars/CarHitFlash.h"
#include "game/cars/CarTypes.h"
#include "game/cars/DirectionArrow.h"
#include "game/cars/EnemyArrowTip.h"
#include "game/cars/HealthBarDividersVisual.h"
#include "game/cars/HealthVisual.h"
#include "game/cars/HitVisualFx.h"
#include "game/cars/MaterialBlinkFX.h"
#include "game/flow/ProgressHandler.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::Rgba;
using Engine::Vec2;
using Engine::Vec3;

// One frame, the same step that CarWorld::Run uses, so Run(STEP) lets the scene update once.
constexpr float STEP = 1.0f / 60.0f;

// Built on the first call and kept until the process ends, so it outlives the content library of
// each fixture that is given it.
Engine::ComponentRegistry& Registry() {
    static Engine::ComponentRegistry r = [] {
        Engine::ComponentRegistry reg;
        Engine::RegisterRenderTypes(reg);
        Engine::RegisterUiTypes(reg);
        Game::RegisterCarTypes(reg);
        return reg;
    }();
    return r;
}

void ExpectColor(const Rgba& want, const Rgba& got, float tolerance = 1e-3f) {
    EXPECT_NEAR(want.r, got.r, tolerance);
    EXPECT_NEAR(want.g, got.g, tolerance);
    EXPECT_NEAR(want.b, got.b, tolerance);
    EXPECT_NEAR(want.a, got.a, tolerance);
}

class MarkersTest : public ::testing::Test {
protected:
    // These two are declared before `world` because the callback passed to its constructor assigns
    // them. Declared after it, their own initialisers would run later and wipe what the callback
    // stored.
    std::unique_ptr<Engine::TweenSystem> tweens;
    Game::ProgressHandler* progress = nullptr;
    // The callback runs before the match services are created, so the tween system and the
    // progress handler are already there when the services look for what they need.
    CarTest::CarWorld world{true, [this](CarTest::CarWorld& w) {
                                tweens = std::make_unique<Engine::TweenSystem>(w.scene);
                                auto& e = w.scene.CreateEntity("Progress");
                                progress = &e.AddComponent<Game::ProgressHandler>();
                                w.scene.GetContainer().Bind(*progress);
                            }};
    Engine::ContentLibrary content{WY_SOURCE_DIR "/content", Registry()};
    Engine::Camera* camera = nullptr;

    MarkersTest() { world.scene.SetContent(&content); }
    // Members are destroyed in reverse order: `content` would go before the scene that points to
    // it, and `tweens` after the scene it belongs to. Shutting the scene down and then resetting
    // the tweens here settles the order by hand.
    ~MarkersTest() override {
        world.scene.Shutdown();
        tweens.reset();  // it leaves the scene's systems while the scene still exists
    }

    /// A camera 20 units up and 20 back, looking at the origin, 1280 x 720 px.
    Engine::Camera& MakeCamera() {
        auto& e = world.scene.CreateEntity("Camera");
        e.SetTag(std::string(Engine::Camera::MAIN_TAG));
        e.GetTransform().SetPositionAndRotation({0, 20, -20}, Engine::Math::LookRotation(glm::normalize(Vec3{0, -1, 1})));
        camera = &e.AddComponent<Engine::Camera>();
        camera->SetPixelSize(1280, 720);
        return *camera;
    }

    /// A car carrying a health bar: the front and damaged bars, a marks container and the marks' template.
    struct Bar {
        Game::Car* car;
        Game::HealthVisual* visual;
        Game::HealthBarDividersVisual* dividers;
    };
    // Hangs the bar from the game's own template under a new car and runs one frame before the
    // parts are looked up, so the visuals have started when a test reads them.
    Bar MakeBar(float health) {
        Game::Car& car = world.MakeCar({.name = "Barred", .health = health});
        Engine::ContentErrors errors;
        auto tpl = content.LoadTemplate("cars/health_bar.json", errors);
        // A gtest ASSERT needs a function returning void, so a missing template is reported by an
        // exception, which fails the test.
        if (!tpl) throw std::runtime_error("no health bar template");
        Engine::Entity* bar = world.scene.Instantiate(*tpl, &car.GetEntity());
        world.Run(STEP);
        return {&car, bar->GetComponentInChildren<Game::HealthVisual>(),
                bar->GetComponentInChildren<Game::HealthBarDividersVisual>()};
    }
};

TEST_F(MarkersTest, TheFrontBarFollowsAHitAtOnceAndTheDamagedStripCatchesUpOverItsFillTime) {
    Bar bar = MakeBar(100);
    EXPECT_FLOAT_EQ(1, bar.visual->Fill());
    EXPECT_FLOAT_EQ(1, bar.visual->DamagedFill());
    bar.car->GetComponent<Game::Health>()->Reduce(30);
    EXPECT_FLOAT_EQ(0.7f, bar.visual->Fill());
    EXPECT_FLOAT_EQ(1, bar.visual->DamagedFill());
    // The strip is checked part of the way here and again at 0.35 s in total, when it must have
    // arrived at 30 off 100, which is 0.7.
    world.Run(0.15f);
    EXPECT_GT(bar.visual->DamagedFill(), 0.7f);
    EXPECT_LT(bar.visual->DamagedFill(), 1.0f);
    world.Run(0.2f);
    EXPECT_NEAR(0.7f, bar.visual->DamagedFill(), 1e-4f);
    // The bar keeps its facing whatever the car's heading.
    bar.car->GetTransform().SetRotation(Engine::Math::AngleAxis(120, Engine::Math::UP));
    // The bar is under the car and would turn with it; this frame gives it the chance to take back
    // its fixed heading in the world.
    world.Run(STEP);
    const Vec3 forward = bar.visual->GetTransform().Forward();
    EXPECT_NEAR(0, glm::length(forward - glm::normalize(Vec3{-0.1f, 0, 0.7f})), 1e-4f);
}

struct MarksCase {
    float maxHealth;
    std::vector<float> atHealth;  // health at each mark
};

class HealthMarksTest : public MarkersTest, public ::testing::WithParamInterface<MarksCase> {};

// Compares the marks with a hand-written list of health values, in order from the left, so both
// their number and their places are checked.
TEST_P(HealthMarksTest, AMarkEveryTwentyFiveHitPointsShortOfTheFullBar) {
    const MarksCase& c = GetParam();
    Bar bar = MakeBar(c.maxHealth);
    auto* rect = bar.dividers->GetEntity().GetComponentInChildren<Engine::RectTransform>();
    ASSERT_TRUE(rect);
    std::vector<float> xs = bar.dividers->DividerPositions();
    ASSERT_EQ(c.atHealth.size(), xs.size());
    // The bar's rectangle from its left edge: a mark at health h sits at h / max of its width.
    Engine::RectTransform* barRect = nullptr;
    // The bar holds several rectangles, so the right one is picked by entity name. The loop does
    // not stop at a match: if two had the name, the last would be used.
    for (auto* r : bar.visual->GetEntity().GetComponentsInChildren<Engine::RectTransform>())
        if (r->GetEntity().Name() == "Bar") barRect = r;
    ASSERT_TRUE(barRect);
    // Positions are measured from the pivot, so the left edge lies at minus pivot times width.
    // With a pivot of 0.5 and a width of 2 it is at -1, and the mark for 25 of 100 is at -1 + 2 *
    // 0.25 = -0.5.
    const float width = barRect->SizeDelta().x, left = -barRect->Pivot().x * width;
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(left + width * c.atHealth[i] / c.maxHealth, xs[i], 1e-3f) << i;
}

// A mark that would fall on the full end is left out: 100 has three marks, not four, and 25 has
// none. 110 does get one at 100, because that is short of its end.
INSTANTIATE_TEST_SUITE_P(MaxHealths, HealthMarksTest,
                         ::testing::Values(MarksCase{100, {25, 50, 75}}, MarksCase{110, {25, 50, 75, 100}},
                                           MarksCase{25, {}}, MarksCase{60, {25, 50}},
                                           MarksCase{1e9f, {}}));  // all but immortal: no marks, not millions

TEST_F(MarkersTest, RaisingTheMaximumRebuildsTheMarks) {
    Bar bar = MakeBar(100);
    bar.car->GetComponent<Game::Health>()->ChangeMaxAmount(150);
    world.Run(STEP);  // the old marks go at the end of the frame
    // 150 holds six steps of 25, and the one at 150 is the end of the bar, which leaves 25, 50,
    // 75, 100 and 125.
    EXPECT_EQ(5u, bar.dividers->DividerPositions().size());
}

/// An enemy's arrow on a screen-space canvas of its own.
Game::EnemyArrowTip& MakeArrow(CarTest::CarWorld& world, Game::Car& car) {
    // The canvas hangs under the car and the arrow under the canvas, so the car is among the
    // arrow's ancestors.
    auto& canvas = world.scene.CreateEntity("ArrowCanvas", &car.GetEntity());
    canvas.AddComponent<Engine::RectTransform>();
    auto& e = world.scene.CreateEntity("EnemyArrow", &canvas);
    e.AddComponent<Engine::RectTransform>();
    e.AddComponent<Engine::UIImage>();
    return e.AddComponent<Game::EnemyArrowTip>();
}

struct ArrowCase {
    const char* name;
    Vec3 at;
    bool shown;
};

class EnemyArrowTest : public MarkersTest, public ::testing::WithParamInterface<ArrowCase> {};

// Works out the expected place and angle from the camera's projection, apart from the arrow's own
// code, and compares the two. Cases in view end after the check that nothing is shown.
TEST_P(EnemyArrowTest, AnOffScreenEnemyGetsAnArrowAtTheClampedEdgePointingFromTheCentre) {
    const ArrowCase& c = GetParam();
    Engine::Camera& cam = MakeCamera();
    Game::Car& car = world.MakeCar({.name = "Enemy", .position = c.at});
    Game::EnemyArrowTip& arrow = MakeArrow(world, car);
    // The arrow is hidden when the match stops, so the match has to run before an arrow can be
    // expected.
    world.game->StartGame();
    world.Run(STEP);
    ASSERT_EQ(c.shown, arrow.IsShown());
    if (!c.shown) return;
    const Vec3 p = cam.WorldToScreen(car.GetTransform().Position());
    const float w = 1280, h = 720;
    // The arrow keeps a fifth of the screen away from each side: x stays within 256 to 1024 and y
    // within 144 to 576. A car projected to x = 1500 gets its arrow at 1024.
    Vec2 want{Engine::Math::Clamp(p.x, 0.2f * w, 0.8f * w), Engine::Math::Clamp(p.y, 0.2f * h, 0.8f * h)};
    // A point behind the camera projects mirrored, so x is turned back about the middle: 300
    // becomes 980. The height is then fixed at 576 instead of being taken from the projection.
    if (p.z < 0) want = {Engine::Math::Clamp(w - p.x, 0.2f * w, 0.8f * w), 0.8f * h};  // behind: at the bottom
    EXPECT_NEAR(want.x, arrow.ScreenPosition().x, 0.5f);
    EXPECT_NEAR(want.y, arrow.ScreenPosition().y, 0.5f);
    // The angle is taken from the screen centre (640, 360) and turned from radians into degrees.
    // For an arrow at (1024, 576) it is atan2(216, 384), about 29.4 degrees.
    const float angle = std::atan2(want.y - h / 2, want.x - w / 2) * 57.29578f;
    EXPECT_NEAR(angle, arrow.Angle(), 0.05f);
    // atan2 gives -180 to 180 while the Euler angle is compared as 0 to 360, so a negative
    // expectation takes a full turn off: 330 is read as -30.
    EXPECT_NEAR(angle, Engine::Math::ToEuler(arrow.GetTransform().LocalRotation()).z - (angle < 0 ? 360 : 0), 0.05f);
}

// The last argument puts the case's name into the test's name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Placements, EnemyArrowTest,
                         ::testing::Values(ArrowCase{"InView", {0, 0, 0}, false}, ArrowCase{"FarRight", {-80, 0, 10}, true},
                                           ArrowCase{"FarAhead", {10, 0, 200}, true},
                                           ArrowCase{"FarLeftAndNear", {70, 0, -5}, true},
                                           ArrowCase{"BehindTheCamera", {-10, 0, -60}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MarkersTest, TheEnemyArrowIsColouredByHealthAndHiddenForThePlayerAndAfterTheMatch) {
    MakeCamera();
    Game::Car& car = world.MakeCar({.name = "Enemy", .position = {-80, 0, 10}});
    Game::EnemyArrowTip& arrow = MakeArrow(world, car);
    const Rgba green{0, 1, 0, 1}, yellow{1, 0.92156863f, 0.015686275f, 1}, red{1, 0, 0, 1};
    // Green at full health blends to yellow at 0.6, yellow holds down to 0.4, and then blends to
    // red at 0. So 0.8 is half way between 0.6 and 1, and 0.2 is half way between 0 and 0.4.
    ExpectColor(green, arrow.ColorFor(1));
    ExpectColor(Engine::Lerp(yellow, green, 0.5f), arrow.ColorFor(0.8f));
    for (float h : {0.6f, 0.5f, 0.4f}) ExpectColor(yellow, arrow.ColorFor(h));
    ExpectColor(Engine::Lerp(red, yellow, 0.5f), arrow.ColorFor(0.2f));
    ExpectColor(red, arrow.ColorFor(0));

    world.game->StartGame();
    // Half of the default 100 is left, which lies in the stretch where the colour is plain yellow.
    car.GetComponent<Game::Health>()->Reduce(50);
    world.Run(STEP);
    ASSERT_TRUE(arrow.IsShown());
    ExpectColor(yellow, arrow.GetComponent<Engine::UIImage>()->Color());
    world.game->StopGame();
    // No frame runs after StopGame, so the arrow has to hide as the match stops and not at its
    // next update.
    EXPECT_FALSE(arrow.IsShown());

    // This car is also far to the side and its match is running, so what should keep the arrow
    // hidden is that the car is the player's.
    Game::Car& player = world.MakeCar({.name = "Player", .position = {-80, 0, 30}, .player = true});
    Game::EnemyArrowTip& own = MakeArrow(world, player);
    world.game->StartGame();
    world.Run(STEP);
    EXPECT_FALSE(own.IsShown());
}

TEST_F(MarkersTest, TheDirectionArrowFadesInPointsAtTheTargetAndFadesOut) {
    Game::Car& car = world.MakeCar({.name = "Player", .position = {3, 0, 4}, .player = true});
    auto& e = world.scene.CreateEntity("DirectionArrow", &car.GetEntity());
    // The sprite is handed over while the entity is inactive, so the arrow already has it when it
    // starts.
    e.SetActive(false);
    auto& sprite = e.AddComponent<Engine::SpriteRenderer>();
    auto& arrow = e.AddComponent<Game::DirectionArrow>();
    arrow.SetArrow(sprite);
    e.SetActive(true);
    world.Run(STEP);
    EXPECT_FLOAT_EQ(0, sprite.Color().a);

    auto& target = world.scene.CreateEntity("Zombie");
    const Rgba yellow{1, 0.92156863f, 0.015686275f, 1}, red{1, 0, 0, 1};
    // From the car at (3, 0, 4) the targets lie along +x, along -z and on a diagonal. For the
    // first, d is (1, 0, 0), so the arrow belongs 2 units out at (5, 4) in x and z; its height is
    // not checked.
    for (Vec3 at : {Vec3{13, 0, 4}, Vec3{3, 0, -6}, Vec3{-2, 0, 9}}) {
        target.GetTransform().SetPosition(at);
        progress->ShowArrowTo(target);
        // The fade takes 0.25 s, and one more frame makes sure it has ended.
        world.Run(0.25f + STEP);
        const Vec3 d = glm::normalize(at - car.GetTransform().Position());
        const Vec3 pos = e.GetTransform().Position();
        EXPECT_NEAR(0, glm::length(Vec3{pos.x, 0, pos.z} - (Vec3{3, 0, 4} + d * 2.0f)), 1e-3f);
        // The sprite's own x axis runs along d, lying flat.
        EXPECT_NEAR(0, glm::length(e.GetTransform().Right() - d), 1e-3f);
        EXPECT_NEAR(0, std::abs(glm::dot(e.GetTransform().Up(), Engine::Math::UP)), 1e-3f);
    }
    // After the fade it pulses towards red and back.
    EXPECT_GT(sprite.Color().a, 0.99f);
    // (the pulse starts within the frame the fade ends in: a frame's worth of colour either way)
    world.Run(0.5f);
    // Red is due half a second after the fade that followed the loop's last ShowArrowTo, and
    // yellow again half a second later.
    ExpectColor(red, sprite.Color(), 0.07f);
    world.Run(0.5f);
    ExpectColor(yellow, sprite.Color(), 0.07f);

    progress->HideArrow();
    // The target is dropped at once, while the sprite still needs the fade time to become
    // transparent.
    EXPECT_EQ(nullptr, arrow.Target());
    world.Run(0.25f + STEP);
    EXPECT_FLOAT_EQ(0, sprite.Color().a);
}

TEST_F(MarkersTest, TheBlinkRunsBetweenItsColoursForever) {
    auto& e = world.scene.CreateEntity("Lamp");
    e.SetActive(false);
    e.AddComponent<Engine::MeshRenderer>();
    auto& blink = e.AddComponent<Game::MaterialBlinkFX>();
    e.SetActive(true);
    const Rgba white{1, 1, 1, 1}, red{1, 0, 0, 1};
    // This frame starts the blink and does not count towards the cycle. One frame too many would
    // put the colour 1/60 off, far more than the 0.001 ExpectColor allows.
    world.Run(STEP);
    // A cycle lasts 2 s: half way at 0.5 s, red at 1 s and white again at 2 s. Going round three
    // times shows that it repeats without drifting.
    for (int cycle = 0; cycle < 3; ++cycle) {
        world.Run(0.5f);
        ExpectColor(Engine::Lerp(white, red, 0.5f), blink.CurrentColor());
        world.Run(0.5f);
        ExpectColor(red, blink.CurrentColor());
        world.Run(1.0f);
        ExpectColor(white, blink.CurrentColor());
    }
}

class FlashTest : public MarkersTest {
protected:
    Engine::SpriteRenderer* sprite = nullptr;
    Game::HitVisualFx* fx = nullptr;
    void SetUp() override {
        auto& e = world.scene.CreateEntity("Flashed");
        e.SetActive(false);
        sprite = &e.AddComponent<Engine::SpriteRenderer>();
        auto& other = world.scene.CreateEntity("Also", &e).AddComponent<Engine::SpriteRenderer>();
        fx = &e.AddComponent<Game::HitVisualFx>();
        // The flash rises to 0.8 in 0.1 s and falls in 0.2 s, so a whole one lasts 0.3 s. The
        // second sprite is the one a later test destroys.
        fx->Setup({sprite, &other}, 0.8f, 0.1f, 0.2f);
        e.SetActive(true);
        world.Run(STEP);
    }
    float Power() const { return sprite->GetFloat(Game::HitVisualFx::FLASH); }
};

TEST_F(FlashTest, OneFlashRisesToItsPowerAndFallsBackToZero) {
    fx->DoEffect();
    world.Run(0.05f);
    EXPECT_NEAR(0.4f, Power(), 0.02f);
    world.Run(0.05f + STEP);
    // One frame past the peak the fall has just begun: 0.8 - 0.8 * (1/60) / 0.2 is about 0.73.
    EXPECT_GT(Power(), 0.7f);
    world.Run(0.1f);
    // About 0.217 s have passed. That gives 0.33, or 0.4 if the fall began a frame later, and the
    // wide tolerance takes in both.
    EXPECT_NEAR(0.4f, Power(), 0.1f);
    world.Run(0.15f);
    EXPECT_FLOAT_EQ(0, Power());
    EXPECT_FALSE(fx->IsFlashing());
}

TEST_F(FlashTest, ARestartWhileRisingGoesOnAndOneWhileFallingRisesAgainFromZero) {
    fx->DoEffect();
    world.Run(0.05f);
    const float rising = Power();
    fx->DoEffect();
    world.Run(STEP);
    // Going on from 0.4 gives about 0.53 after a frame; a rise begun again from zero would show
    // only 0.13.
    EXPECT_GT(Power(), rising);
    world.Run(0.1f);  // now falling
    fx->DoEffect();
    world.Run(STEP);
    // One frame of a new rise is 0.8 * (1/60) / 0.1, about 0.13. Had the old fall gone on, the
    // value would still be near 0.47.
    EXPECT_NEAR(0.8f * STEP / 0.1f, Power(), 0.02f);
}

TEST_F(FlashTest, AGoneSpriteStopsTheFlashWhereItIs) {
    fx->DoEffect();
    world.Run(0.05f);
    // The child holds the second sprite of the effect, not the one Power() reads, so the value can
    // still be read afterwards.
    world.scene.Destroy(*sprite->GetEntity().Children().front());
    world.Run(STEP);  // gone at the end of this frame
    const float at = Power();
    EXPECT_GT(at, 0.0f);
    // As long as a whole flash, so a flash still running would have changed the value. Losing one
    // sprite stops the effect for the other too, and it keeps the power it had.
    world.Run(0.3f);
    EXPECT_FLOAT_EQ(at, Power());
    EXPECT_FALSE(fx->IsFlashing());
}

class CarFlashTest : public MarkersTest {
protected:
    Game::Car* car = nullptr;
    std::vector<Engine::MeshRenderer*> meshes;
    void SetUp() override {
        car = &world.MakeCar({.name = "Jeep"});
        auto& look = world.scene.CreateEntity("jeep_look", &car->GetEntity());
        // The look is switched on only when its meshes and effects are all there, so the effects
        // can find the meshes as they start.
        look.SetActive(false);
        meshes.push_back(&world.scene.CreateEntity("Chassis", &look).AddComponent<Engine::MeshRenderer>());
        meshes.push_back(&world.scene.CreateEntity("Cabin", &look).AddComponent<Engine::MeshRenderer>());
        // No renderers are passed in, yet the test expects both meshes to flash, so they have to
        // be found from the look itself. The flash peaks at 0.6 after 0.05 s and ends after 0.25
        // s.
        look.AddComponent<Game::HitVisualFx>().Setup({}, 0.6f, 0.05f, 0.2f);
        look.AddComponent<Game::CarHitFlash>();
        look.SetActive(true);
        world.game->StartGame();
        world.Run(3.5f);  // past the spawn protection
    }
    float Power(size_t i) const { return meshes[i]->GetFloat(Game::HitVisualFx::FLASH); }
};

TEST_F(CarFlashTest, AHitThatTakesHealthFlashesEveryMeshOfTheLookAndACrushEndsItAtOnce) {
    car->Damage(0, nullptr);
    world.Run(STEP);
    EXPECT_FLOAT_EQ(0, Power(0)) << "a hit that takes nothing does not flash";
    car->Damage(10, nullptr);
    world.Run(0.05f);
    EXPECT_NEAR(0.6f, Power(0), 0.05f);
    EXPECT_NEAR(0.6f, Power(1), 0.05f);
    world.Run(0.25f);
    EXPECT_FLOAT_EQ(0, Power(0));

    car->Damage(10, nullptr);
    // Still within the 0.05 s rise, so the crush below cuts off a flash that is under way.
    world.Run(0.03f);
    ASSERT_GT(Power(1), 0);
    car->Crush();
    // Read before another frame runs, so Crush itself has to clear the power. The later check
    // shows that nothing left of the flash writes it again.
    EXPECT_FLOAT_EQ(0, Power(0));
    EXPECT_FLOAT_EQ(0, Power(1));
    world.Run(0.1f);
    EXPECT_FLOAT_EQ(0, Power(1)) << "the wreck does not glow";
}

}  // namespace
