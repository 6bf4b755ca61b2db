// The gameplay camera's zoom and height, the listener and the shake.
#include "engine/camera/CameraShake.h"
#include "engine/camera/VirtualCamera.h"
#include "game/camera/AttachListenerToPlayer.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraYFreezeExtension.h"
#include "tests/game/cars/CarWorld.h"

#include <gtest/gtest.h>

using namespace CarTest;
using Game::Car;

namespace {

TEST(CameraController, LensSizeTargetsFollowSpeed) {
    Engine::Scene scene;
    auto& cam = scene.CreateEntity("Camera").AddComponent<Game::CameraController>();
    struct Case {
        float speed, size;
    } cases[] = {{0, 40}, {10, 40}, {15, 40}, {20, 43.5f}, {25, 47}, {30, 47}};
    for (const auto& c : cases) EXPECT_NEAR(cam.TargetSize(c.speed), c.size, 1e-4f) << c.speed;
}

struct CameraWorld : CarWorld {
    Game::CameraController* cam = nullptr;
    Game::AttachListenerToPlayer* listener = nullptr;
    CameraWorld() : CarWorld(true) {
        cam = &scene.CreateEntity("GameplayCamera").AddComponent<Game::CameraController>();
        listener = &scene.CreateEntity("Listener").AddComponent<Game::AttachListenerToPlayer>();
    }
    // The roster raises these for a car it created; here the car comes from the test.
    void Announce(Car& car) { holder->PlayerChanged.Invoke(car.GetEntity()); }
};

TEST(CameraController, ZoomsTowardsTheFollowedCarsSpeedAndFreezesWhenItIsGone) {
    CameraWorld w;
    Car& car = w.MakeCar({.player = true});
    w.Announce(car);
    EXPECT_EQ(w.cam->Priority(), 1);
    EXPECT_EQ(w.cam->Followed(), &car);
    w.Run(0.05f);
    Engine::Ref<Car> ref(&car);
    for (int i = 0; i < 120; ++i) {
        if (ref) ref->PhysicsBody()->SetVelocity(ref->GetTransform().Forward() * 20.0f);
        w.scene.Tick(1.0f / 60);
    }
    EXPECT_NEAR(w.cam->Size(), 43.5f, 0.05f);
    car.Crush();
    w.Run(1);
    EXPECT_EQ(w.cam->Followed(), nullptr);
    EXPECT_NEAR(w.cam->Size(), 43.5f, 0.05f);
}

TEST(CameraController, MovingToTheMenuRestoresNormalSpeed) {
    CameraWorld w;
    w.scene.GetTime().SetTimeScale(0);
    w.game->MoveToMenu();
    EXPECT_FLOAT_EQ(w.scene.GetTime().TimeScale(), 1);
}

TEST(CameraYFreezeExtension, TheCameraHeightIsFixedWhateverTheCarDoes) {
    Engine::Scene scene;
    auto& target = scene.CreateEntity("Car");
    auto& e = scene.CreateEntity("Camera");
    auto& cam = e.AddComponent<Engine::VirtualCamera>();
    e.AddComponent<Game::CameraYFreezeExtension>();
    cam.SetFollow(&target);
    for (float y : {0.0f, 12.0f, -30.0f}) {
        target.GetTransform().SetPosition({4, y, -9});
        cam.UpdateState(1.0f / 60, nullptr);
        EXPECT_FLOAT_EQ(cam.State().rawPosition.y, 45.2f) << y;
    }
    Engine::CameraState state;
    state.rawPosition = {3, -20, 7};
    e.GetComponent<Game::CameraYFreezeExtension>()->PostPipelineStageCallback(cam, Engine::CameraStage::Aim, state, 0);
    EXPECT_FLOAT_EQ(state.rawPosition.y, -20);
}

TEST(AttachListenerToPlayer, FollowsEachNewPlayerAndStaysWhereTheCarDied) {
    CameraWorld w;
    Car& first = w.MakeCar({.name = "First", .position = {5, 0, 0}});
    w.Announce(first);
    w.scene.Tick(1.0f / 60);
    EXPECT_EQ(w.listener->GetTransform().Position(), (Engine::Vec3{5, 0, 0}));
    Car& second = w.MakeCar({.name = "Second", .position = {-8, 0, 3}});
    w.Announce(second);
    w.scene.Tick(1.0f / 60);
    EXPECT_EQ(w.listener->GetTransform().Position(), (Engine::Vec3{-8, 0, 3}));
    ASSERT_EQ(w.listener->Sources().size(), 1u);
    w.holder->PlayerDied.Invoke();
    second.GetTransform().SetPosition({100, 0, 0});
    w.scene.Tick(1.0f / 60);
    EXPECT_EQ(w.listener->GetTransform().Position(), (Engine::Vec3{-8, 0, 3}));
}

}  // namespace
