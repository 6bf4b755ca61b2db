// The gameplay camera's zoom and height, the listener and the shake.
#include "engine/camera/CameraShake.h"
#include "engine/camera/VirtualCamera.h"
#include "game/camera/AttachListenerToPlayer.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraLeadExtension.h"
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
    // The size is 40 up to speed 15 and 47 from speed 25, with a straight line between them: 20 is
    // halfway, so 40 + 7 / 2 = 43.5. TargetSize() is asked directly, without a followed car or any
    // easing.
    for (const auto& c : cases) EXPECT_NEAR(cam.TargetSize(c.speed), c.size, 1e-4f) << c.speed;
}

struct CameraWorld : CarWorld {
    Game::CameraController* cam = nullptr;
    Game::AttachListenerToPlayer* listener = nullptr;
    CameraWorld() : CarWorld(true) {
        // Both components are created before a test announces a car, so they are there when
        // PlayerChanged is raised. The scene owns them; the pointers only give access.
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
    // Checked on every pass of the loop, so that a car destroyed along the way is skipped instead
    // of being reached through a dangling reference.
    Engine::Ref<Car> ref(&car);
    for (int i = 0; i < 120; ++i) {
        // Set anew each frame to hold the speed at 20 for the two seconds the zoom has to settle.
        // The matching size is 43.5.
        if (ref) ref->PhysicsBody()->SetVelocity(ref->GetTransform().Forward() * 20.0f);
        w.scene.Tick(1.0f / 60);
    }
    EXPECT_NEAR(w.cam->Size(), 43.5f, 0.05f);
    // Do not use `car` after this point. The size must stay at 43.5 and not ease back to the 40 of
    // a standing car.
    car.Crush();
    w.Run(1);
    EXPECT_EQ(w.cam->Followed(), nullptr);
    EXPECT_NEAR(w.cam->Size(), 43.5f, 0.05f);
}

TEST(CameraController, MovingToTheMenuRestoresNormalSpeed) {
    CameraWorld w;
    w.scene.GetTime().SetTimeScale(0);
    // No tick runs between this call and the check, so the time scale has to be restored within
    // the call itself.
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
    // The target's height spans 42 units, and the camera must come out at 45.2 each time.
    for (float y : {0.0f, 12.0f, -30.0f}) {
        target.GetTransform().SetPosition({4, y, -9});
        cam.UpdateState(1.0f / 60, nullptr);
        EXPECT_FLOAT_EQ(cam.State().rawPosition.y, 45.2f) << y;
    }
    Engine::CameraState state;
    state.rawPosition = {3, -20, 7};
    // Called by hand for the Aim stage, where the extension must leave the height as it is. It may
    // not overwrite the position at every stage of the pipeline.
    e.GetComponent<Game::CameraYFreezeExtension>()->PostPipelineStageCallback(cam, Engine::CameraStage::Aim, state, 0);
    EXPECT_FLOAT_EQ(state.rawPosition.y, -20);
}

TEST(CameraLeadExtension, TheViewRunsAheadOfTheCarAlongItsMotionAndGrowsWithSpeed) {
    struct Case {
        Engine::Vec3 velocity, lead;
    };
    Game::CameraLeadExtension lead;  // defaults: 7 units ahead at 20 units/s
    // The lead grows in proportion to the flat speed: 10 units/s give 7 * 10 / 20 = 3.5, and the
    // upward 5 is ignored. From 20 on it is capped, so 60 still gives 7.
    for (Case c : {Case{{0, 0, 0}, {0, 0, 0}}, Case{{10, 5, 0}, {3.5f, 0, 0}}, Case{{0, 0, -20}, {0, 0, -7}},
                   Case{{0, 0, 60}, {0, 0, 7}}}) {
        const Engine::Vec3 got = lead.TargetLead(c.velocity);
        EXPECT_NEAR(glm::length(got - c.lead), 0, 1e-4f) << c.velocity.x << "," << c.velocity.z;
    }
    // On a driving car the camera shifts ahead (not tilts) and eases there.
    CarWorld w;
    Car& car = w.MakeCar({.name = "Player"});
    auto& e = w.scene.CreateEntity("Camera");
    auto& cam = e.AddComponent<Engine::VirtualCamera>();
    auto& ext = e.AddComponent<Game::CameraLeadExtension>();
    cam.SetFollow(&car.GetEntity());
    cam.SetLookAt(&car.GetEntity());
    for (int i = 0; i < 60; ++i) cam.UpdateState(0.1f, nullptr);  // settled behind the standing car
    const Engine::Quat still = cam.State().rawOrientation;
    const Engine::Vec3 centred = cam.State().rawPosition;
    // The scene is never ticked after this, so the car has a velocity but does not move. Whatever
    // the camera shifts from here on is lead alone.
    car.GetComponent<Engine::RigidBody>()->SetVelocity({0, 0, 20});
    cam.UpdateState(0.1f, nullptr);
    // Taken after a single step of 0.1 s, when the lead has begun to grow but is still far from 7.
    const float early = ext.Lead().z;
    for (int i = 0; i < 60; ++i) cam.UpdateState(0.1f, nullptr);
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, 2.0f) << "eases in";
    EXPECT_NEAR(ext.Lead().z, 7, 0.1f);
    // The raw position can serve as the starting point because the car stood still when it was
    // taken and there was no lead yet.
    EXPECT_NEAR(cam.State().FinalPosition().z - centred.z, 7, 0.1f);
    // For unit quaternions a dot product of 1 means the same orientation.
    EXPECT_NEAR(glm::dot(cam.State().rawOrientation, still), 1, 1e-4f) << "the view shifts, it does not tilt";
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
    // Two players were announced, but only one source remains: the new one replaces the old
    // instead of being added.
    ASSERT_EQ(w.listener->Sources().size(), 1u);
    w.holder->PlayerDied.Invoke();
    // The car is moved only after PlayerDied. A listener that was still following would jump to x
    // = 100 on the next tick.
    second.GetTransform().SetPosition({100, 0, 0});
    w.scene.Tick(1.0f / 60);
    EXPECT_EQ(w.listener->GetTransform().Position(), (Engine::Vec3{-8, 0, 3}));
}

}  // namespace
