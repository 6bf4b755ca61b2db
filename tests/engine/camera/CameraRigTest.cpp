// The camera rig: which virtual camera is live, how it follows and aims, its
// extension hooks, and the camera shakes.
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraExtension.h"
#include "engine/camera/CameraShake.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine;

namespace {

/// Keeps the camera at one height after the body stage, recording every stage it sees.
class FreezeHeight : public CameraExtension {
    WY_COMPONENT(FreezeHeight)
public:
    float height = 45.2f;
    // Grows by one entry per stage and is not cleared, so its contents are compared after a single
    // frame.
    std::vector<CameraStage> stages;
    void PostPipelineStageCallback(VirtualCamera&, CameraStage stage, CameraState& state, float) override {
        stages.push_back(stage);
        // Set right after Body, so that the Aim stage already works from this height.
        if (stage == CameraStage::Body) state.rawPosition.y = height;
    }
};

// Sets up a scene with the real camera and its brain on one entity, plus a target to follow. Tests
// add virtual cameras and step frames; the brain then moves the real camera, which is what they
// measure.
class CameraRigTest : public ::testing::Test {
protected:
    CameraRigTest() {
        Entity& cam = scene.CreateEntity("MainCamera");
        camera = &cam.AddComponent<Camera>();
        brain = &cam.AddComponent<CameraBrain>();
        brain->SetShake(&shake);
        target = &scene.CreateEntity("Car");
    }
    // A new camera is enabled at once, so among equal priorities the one created last counts as
    // enabled last.
    VirtualCamera& Virtual(const char* name, int priority) {
        Entity& e = scene.CreateEntity(name);
        auto& v = e.AddComponent<VirtualCamera>();
        v.SetPriority(priority);
        return v;
    }
    void Frame(float dt = 1.0f / 60) { scene.Tick(dt); }
    // The real camera's position, with blending, damping and shake already in it.
    Vec3 CameraPosition() const { return camera->GetTransform().Position(); }

    // Declared before the scene and so destroyed after it, because the brain inside the scene is
    // given its address.
    CameraShake shake;
    Scene scene;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    Entity* target = nullptr;
};

TEST_F(CameraRigTest, TheHighestPriorityLiveCameraDrivesTheCamera) {
    auto& menu = Virtual("Menu", 10);
    auto& gameplay = Virtual("Gameplay", 0);
    menu.GetTransform().SetPosition({0, 5, 0});
    gameplay.GetTransform().SetPosition({100, 5, 0});
    std::vector<std::pair<VirtualCamera*, VirtualCamera*>> changes;
    auto sub = brain->LiveCameraChanged().Subscribe([&](VirtualCamera* a, VirtualCamera* b) { changes.emplace_back(a, b); });
    Frame();
    EXPECT_EQ(brain->LiveCamera(), &menu);
    gameplay.SetPriority(11);
    Frame();
    EXPECT_EQ(brain->LiveCamera(), &gameplay);
    // One change when Menu first goes live, one when Gameplay takes over. The count is checked
    // before Gameplay is disabled, which switches cameras again.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1].first, &menu);
    EXPECT_EQ(changes[1].second, &gameplay);
    gameplay.SetEnabled(false);
    Frame();
    EXPECT_EQ(brain->LiveCamera(), &menu) << "a disabled camera never drives";
}

TEST_F(CameraRigTest, ATieGoesToTheCameraEnabledLast) {
    auto& a = Virtual("A", 5);
    auto& b = Virtual("B", 5);
    Frame();
    EXPECT_EQ(brain->LiveCamera(), &b);
    // Switching A off and on makes it the camera enabled last, so it wins the tie without a change
    // of priority.
    a.SetEnabled(false);
    a.SetEnabled(true);
    Frame();
    EXPECT_EQ(brain->LiveCamera(), &a);
}

TEST_F(CameraRigTest, AChangeOfLiveCameraBlendsThenSettles) {
    auto& first = Virtual("First", 5);
    first.GetTransform().SetPosition({0, 10, 0});
    // Makes First live, so that the change to Second has a position to blend from.
    Frame();
    auto& second = Virtual("Second", 6);
    second.GetTransform().SetPosition({10, 10, 0});
    Frame(0.1f);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_GT(CameraPosition().x, 0.0f);
    EXPECT_LT(CameraPosition().x, 10.0f);
    // A further second outlasts the blend, and the camera must then sit at Second's position.
    scene.Advance(1.0f, 0.1f);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_NEAR(CameraPosition().x, 10.0f, 1e-4f);
}

TEST_F(CameraRigTest, FollowKeepsTheOffsetWithDampingAndLooksAtTheTarget) {
    auto& v = Virtual("Gameplay", 10);
    v.SetFollow(target);
    v.SetLookAt(target);
    v.SetFollowOffset({0, 20, -10});
    v.SetDamping({0.5f, 0.5f, 0.5f});
    Frame();
    EXPECT_NEAR(glm::distance(CameraPosition(), Vec3{0, 20, -10}), 0.0f, 1e-4f) << "the first frame snaps";
    target->GetTransform().SetPosition({10, 0, 0});
    Frame(0.1f);
    float x = CameraPosition().x;
    EXPECT_GT(x, 0.5f);
    EXPECT_LT(x, 9.5f) << "damped: part of the way in 0.1 s";
    // With the 0.1 s above this makes 0.7 s, past the damping of 0.5. The tolerance of 0.15 leaves
    // room for 1.5% of the ten-unit move.
    scene.Advance(0.6f, 0.05f);
    EXPECT_NEAR(CameraPosition().x, 10.0f, 0.15f) << "settled within its damping time";
    Vec3 toTarget = glm::normalize(target->GetTransform().Position() - CameraPosition());
    // Both vectors have unit length, so a dot product above 0.999 means they are less than 3
    // degrees apart.
    EXPECT_GT(glm::dot(camera->GetTransform().Forward(), toTarget), 0.999f);
    // The target projects to the middle of the screen.
    Vec3 s = camera->WorldToScreen(target->GetTransform().Position());
    EXPECT_NEAR(s.x, camera->PixelWidth() / 2.0f, 2.0f);
    EXPECT_NEAR(s.y, camera->PixelHeight() / 2.0f, 2.0f);
}

TEST_F(CameraRigTest, ALostTargetLeavesTheCameraWhereItWas) {
    auto& v = Virtual("Gameplay", 10);
    v.SetFollow(target);
    v.SetFollowOffset({0, 20, -10});
    target->GetTransform().SetPosition({4, 0, 4});
    Frame();
    Vec3 before = CameraPosition();
    // The virtual camera still has this entity as its follow target, and the next frame has to
    // cope with its being gone.
    scene.DestroyImmediate(*target);
    Frame();
    EXPECT_NEAR(glm::distance(CameraPosition(), before), 0.0f, 1e-4f);
}

TEST_F(CameraRigTest, AnExtensionRunsAfterEveryStageAndAimWorksFromItsHeight) {
    auto& v = Virtual("Gameplay", 10);
    auto& freeze = v.GetEntity().AddComponent<FreezeHeight>();
    v.SetFollow(target);
    v.SetLookAt(target);
    v.SetFollowOffset({0, 30, -20});
    // Without damping the position is exact after one frame.
    v.SetDamping({0, 0, 0});
    target->GetTransform().SetPosition({0, 8, 0});  // a jump
    Frame();
    EXPECT_EQ(freeze.stages,
              (std::vector<CameraStage>{CameraStage::Body, CameraStage::Aim, CameraStage::Noise, CameraStage::Finalize}));
    // The offset alone would give 8 + 30 = 38; the extension replaces that height and leaves z at
    // -20.
    EXPECT_FLOAT_EQ(CameraPosition().y, 45.2f);
    EXPECT_FLOAT_EQ(CameraPosition().z, -20.0f);
    Vec3 toTarget = glm::normalize(Vec3{0, 8, 0} - CameraPosition());
    EXPECT_GT(glm::dot(camera->GetTransform().Forward(), toTarget), 0.999f) << "aim looked from the frozen height";
}

TEST_F(CameraRigTest, TheLensSizeReachesTheCamera) {
    auto& v = Virtual("Gameplay", 10);
    v.SetOrthographicSize(43.5f);
    Frame();
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 43.5f);
}

TEST_F(CameraRigTest, AShakeMovesTheCameraAndFadesOutCompletely) {
    auto& v = Virtual("Gameplay", 10);
    v.GetTransform().SetPosition({0, 40, 0});
    // Lets the camera come to rest at its place before the shake starts.
    Frame();
    // A fixed seed makes the shake, and so its peak, the same in every run.
    Random::Seed(3);
    int id = shake.ShakeOnce(1, 0.7f, 0.2f, 0.2f, {8, 8, 8}, {8, 8, 8});
    float peak = 0;
    float lastFade = 0;
    bool rose = false, fell = false;
    for (int i = 0; i < 24; ++i) {  // 0.4 s: fade-in then fade-out
        Frame(1.0f / 60);
        peak = std::max(peak, glm::distance(CameraPosition(), Vec3{0, 40, 0}));
        float f = shake.FadeOf(id);
        if (f > lastFade) rose = true;
        // FadeOf gives -1 once a shake is over. The test for f >= 0 keeps that from counting as
        // fading, and the one below keeps it out of lastFade.
        if (f >= 0 && f < lastFade) fell = true;
        if (f >= 0) lastFade = f;
    }
    EXPECT_TRUE(rose);
    EXPECT_TRUE(fell);
    EXPECT_GT(peak, 0.05f);
    // One frame beyond the 0.4 s, so that rounding in the summed steps cannot leave the shake
    // alive.
    Frame();
    EXPECT_EQ(shake.ActiveCount(), 0);
    EXPECT_EQ(shake.PositionOffset(), Vec3(0, 0, 0));
    EXPECT_NEAR(glm::distance(CameraPosition(), Vec3{0, 40, 0}), 0.0f, 1e-5f) << "back at rest";
}

TEST(CameraShake, OverlappingShakesAddUp) {
    CameraShake one, other, both;
    Random::Seed(11);
    one.ShakeOnce(1, 0.7f, 0.2f, 0.5f, {8, 8, 8}, {8, 8, 8});
    other.ShakeOnce(0.5f, 2.0f, 0.1f, 0.3f, {1, 2, 3}, {3, 2, 1});
    // Seeding again gives the combined shaker the same random numbers, provided its two shakes
    // start in the same order as above.
    Random::Seed(11);
    both.ShakeOnce(1, 0.7f, 0.2f, 0.5f, {8, 8, 8}, {8, 8, 8});
    both.ShakeOnce(0.5f, 2.0f, 0.1f, 0.3f, {1, 2, 3}, {3, 2, 1});
    // Twenty steps of 0.02 s make 0.4 s: the second shake runs through its 0.1 + 0.3 s, while the
    // first has 0.3 s left.
    for (int i = 0; i < 20; ++i) {
        one.Update(0.02f);
        other.Update(0.02f);
        both.Update(0.02f);
        EXPECT_NEAR(glm::distance(both.PositionOffset(), one.PositionOffset() + other.PositionOffset()), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::distance(both.RotationOffset(), one.RotationOffset() + other.RotationOffset()), 0.0f, 1e-5f);
    }
    EXPECT_EQ(both.ActiveCount(), 1) << "the shorter shake is over after 0.4 s";
}

TEST(CameraShake, AHeldShakeLastsUntilStoppedThenFades) {
    CameraShake s;
    ShakeSettings settings;
    settings.fadeIn = 0.1f;
    int id = s.StartShake(settings);
    // Two seconds, far longer than the fade-in of 0.1 s; a held shake stays at full strength until
    // stopped.
    for (int i = 0; i < 100; ++i) s.Update(0.02f);
    EXPECT_FLOAT_EQ(s.FadeOf(id), 1.0f);
    s.Stop(id, 0.1f);
    // Six steps make 0.12 s, just longer than the fade-out of 0.1 s.
    for (int i = 0; i < 6; ++i) s.Update(0.02f);
    EXPECT_EQ(s.ActiveCount(), 0);
    // -1 marks an id that is no longer active, as distinct from a fade of 0.
    EXPECT_FLOAT_EQ(s.FadeOf(id), -1.0f);
}

TEST(CameraShake, NoiseIsSmoothAndBounded) {
    float previous = CameraShake::Noise(0, 1.5f);
    for (float t = 0.01f; t < 20; t += 0.01f) {
        float n = CameraShake::Noise(t, 1.5f);
        EXPECT_LE(std::fabs(n), 0.5f);
        // At most 0.05 per 0.01 s step: a jump between neighbouring samples would go over this,
        // even within the bounds of ±0.5.
        EXPECT_LT(std::fabs(n - previous), 0.05f);
        previous = n;
    }
}

}  // namespace
