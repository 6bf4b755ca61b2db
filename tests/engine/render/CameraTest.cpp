// Projection between the world and screen pixels (origin top-left, y down),
// and visibility of boxes and renderers.
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        Entity& e = scene.CreateEntity("Camera");
        camera = &e.AddComponent<Camera>();
        camera->SetPixelSize(800, 600);
        camera->SetOrthographicSize(5);
        // Straight down from 10 units up: world +X is screen right, world +Z screen up.
        e.GetTransform().SetPositionAndRotation({0, 10, 0}, Math::Euler(90, 0, 0));
    }
    Scene scene;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, OrthographicWorldToScreenMapsSizeToHalfTheHeight) {
    struct Case {
        Vec3 world, screen;
    } cases[] = {
        {{0, 0, 0}, {400, 300, 10}},
        {{5, 0, 0}, {400 + 5.0f / (5 * 4.0f / 3) * 400, 300, 10}},  // half-width is size × aspect
        {{0, 0, 5}, {400, 0, 10}},                                  // +Z: the top edge
        {{0, 0, -5}, {400, 600, 10}},
        {{-2, 4, 1}, {400 - 2.0f / (20.0f / 3) * 400, 300 - 1.0f / 5 * 300, 6}},
    };
    for (const Case& c : cases) {
        Vec3 s = camera->WorldToScreen(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
        EXPECT_NEAR(s.z, c.screen.z, 1e-4f);
    }
}

TEST_F(CameraTest, ScreenToWorldUndoesWorldToScreenInBothProjections) {
    camera->GetTransform().SetPositionAndRotation({3, 20, -12}, Math::Euler(55, 20, 0));
    for (bool ortho : {true, false}) {
        camera->SetOrthographic(ortho);
        for (Vec3 p : {Vec3{0, 0, 0}, Vec3{4, 1, 3}, Vec3{-6, 0, -2}, Vec3{2, 3, 8}}) {
            Vec3 s = camera->WorldToScreen(p);
            Vec3 back = camera->ScreenToWorld(s);
            EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-3f) << (ortho ? "orthographic" : "perspective");
        }
    }
}

TEST_F(CameraTest, ABoxIsVisibleWhenAnyPartIsInsideTheView) {
    auto box = [](Vec3 c, float h) {
        Bounds b;
        b.Encapsulate(c - Vec3{h});
        b.Encapsulate(c + Vec3{h});
        return b;
    };
    EXPECT_TRUE(camera->IsVisible(box({0, 0, 0}, 1)));
    EXPECT_TRUE(camera->IsVisible(box({7.2f, 0, 0}, 1)));   // straddles the right edge (6.67)
    EXPECT_FALSE(camera->IsVisible(box({9, 0, 0}, 1)));     // beyond it
    EXPECT_FALSE(camera->IsVisible(box({0, 0, -7}, 1)));    // below the bottom edge
    EXPECT_FALSE(camera->IsVisible(box({0, 12, 0}, 1)));    // behind the camera
    EXPECT_FALSE(camera->IsVisible(Bounds{}));              // nothing to see
}

TEST_F(CameraTest, ARendererIsVisibleOnlyWhileActiveAndInView) {
    Entity& e = scene.CreateEntity("Crate");
    auto& r = e.AddComponent<MeshRenderer>();
    EXPECT_TRUE(camera->IsVisible(r));
    e.GetTransform().SetPosition({30, 0, 0});
    EXPECT_FALSE(camera->IsVisible(r));
    e.GetTransform().SetPosition({0, 0, 0});
    r.SetEnabled(false);
    EXPECT_FALSE(camera->IsVisible(r));
}

TEST_F(CameraTest, TheMainCameraIsTheTaggedOneElseTheFirst) {
    Entity& other = scene.CreateEntity("Other");
    auto& second = other.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(scene), camera);
    other.SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(scene), &second);
    other.SetActive(false);
    EXPECT_EQ(Camera::Main(scene), camera);
}

}  // namespace

namespace {

TEST_F(CameraTest, APortraitScreenSeesAsFarAcrossAsALandscapeOneSeesUpAndDown) {
    struct Case {
        bool orthographic, shortSide;
        int width, height;
        float edgeX;  // world x at the right edge of the screen, on the ground 10 units below
    };
    const float perspectiveHalf = 10 * std::tan(30 * Math::DEG2RAD);  // 60° field of view
    for (Case c : {Case{true, true, 1080, 2340, 5}, Case{true, true, 2340, 1080, 5 * 2340.0f / 1080},
                   Case{true, false, 1080, 2340, 5 * 1080.0f / 2340}, Case{false, true, 1080, 2340, perspectiveHalf},
                   Case{false, true, 2340, 1080, perspectiveHalf * 2340 / 1080}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + (c.orthographic ? " ortho" : " persp") +
                     (c.shortSide ? "" : " height held"));
        camera->SetOrthographic(c.orthographic);
        camera->SetHoldsShortSide(c.shortSide);
        camera->SetPixelSize(c.width, c.height);
        Vec3 edge = camera->WorldToScreen({c.edgeX, 0, 0});
        EXPECT_NEAR(edge.x, c.width, 0.5f);
        // Picking agrees with drawing: the ray through the edge pixel meets the ground at the same place.
        Vec3 origin, dir;
        camera->ScreenPointToRay({static_cast<float>(c.width), c.height * 0.5f}, origin, dir);
        EXPECT_NEAR(origin.x + dir.x * (origin.y / -dir.y), c.edgeX, 1e-3f);
    }
}

}  // namespace
