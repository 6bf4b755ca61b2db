// A car's wheels: they spin while the car drives without tipping their axle or
// taking the steering from the car, smoke while the car slides on the ground,
// and test the ground below them.
#include "tests/game/cars/CarWorld.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTypesRegistry.h"
#include "game/cars/Wheel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::Vec3;

class WheelTest : public ::testing::Test {
protected:
    WheelTest() {
        Engine::RegisterRenderTypes(registry);
        content = std::make_unique<Engine::ContentLibrary>(WY_SOURCE_DIR "/content", registry);
        world.scene.SetContent(content.get());
    }
    void Ground() {
        auto& ground = world.scene.CreateEntity("Ground");  // layer "Default"
        ground.GetTransform().SetPosition({0, -1.5f, 0});
        ground.AddComponent<Engine::BoxCollider>().SetSize({200, 1, 200});
    }
    /// A car with one wheel whose cylinder is laid on its side, as in the car looks.
    Game::Wheel& MakeWheel(bool smoke = true) {
        car = &world.MakeCar({.name = "Car"});
        auto& e = world.scene.CreateEntity("WheelFL", &car->GetEntity());
        e.SetActive(false);
        e.GetTransform().SetLocalPosition({-0.9f, -0.3f, 1.2f});
        mesh = &e.AddComponent<Engine::MeshRenderer>();
        mesh->SetShape(Engine::PrimitiveShape::Cylinder);
        mesh->SetSize({1, 0.35f, 1});
        mesh->SetLocalRotation(Engine::Math::AngleAxis(90, {0, 0, 1}));
        auto& wheel = e.AddComponent<Game::Wheel>();
        if (smoke) wheel.SetSmokeTemplate(Engine::TemplateRef("cars/wheel_smoke.json", content.get()));
        e.SetActive(true);
        return wheel;
    }
    /// The direction of the wheel's axle in the world (the cylinder's own axis).
    Vec3 Axle() const { return glm::normalize(Vec3(mesh->ModelMatrix()[1])); }
    void Slide(float sideSpeed, float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
            car->PhysicsBody()->SetVelocity(car->GetTransform().Right() * sideSpeed);
            world.Run(1.0f / 60.0f);
        }
    }

    Engine::ComponentRegistry registry;
    std::unique_ptr<Engine::ContentLibrary> content;
    CarTest::CarWorld world{false};
    Game::Car* car = nullptr;
    Engine::MeshRenderer* mesh = nullptr;
};

TEST_F(WheelTest, SpinsByItsSpeedPerFrameOnlyWhileTheCarDrivesAndKeepsItsAxle) {
    Game::Wheel& wheel = MakeWheel(false);
    world.Run(0.1f);
    EXPECT_FLOAT_EQ(wheel.SpinAngle(), 0.0f);  // standing: no spin
    const Vec3 axle = Axle();
    EXPECT_NEAR(std::fabs(axle.x), 1.0f, 1e-4f);
    car->VerticalInput = 1;
    for (int frame = 1; frame <= 5; ++frame) {
        world.Run(1.0f / 60.0f);
        EXPECT_NEAR(wheel.SpinAngle(), std::fmod(45.0f * frame, 360.0f), 1e-3f) << frame;
        // The tyre turns about its axle: the axle itself does not move, the entity is the car's to steer.
        EXPECT_NEAR(glm::dot(Axle(), axle), 1.0f, 1e-4f) << frame;
        EXPECT_NEAR(Engine::Math::Angle(wheel.GetTransform().LocalRotation(), Engine::Quat(1, 0, 0, 0)), 0.0f, 1e-3f);
    }
    car->VerticalInput = 0;
    const float stopped = wheel.SpinAngle();
    world.Run(0.2f);
    EXPECT_FLOAT_EQ(wheel.SpinAngle(), stopped);
}

TEST_F(WheelTest, SmokesWhileSlidingOnTheGroundAndStopsWhenGripReturns) {
    Ground();
    Game::Wheel& wheel = MakeWheel();
    world.Run(0.1f);
    ASSERT_NE(wheel.Smoke(), nullptr);  // made when the wheel starts, stopped
    EXPECT_TRUE(wheel.IsGrounded);
    EXPECT_FALSE(wheel.IsSmoking());
    Slide(4.9f, 0.2f);  // below 5 units/s sideways: grip
    EXPECT_FALSE(wheel.IsSmoking());
    Slide(-6.0f, 0.2f);  // either side
    EXPECT_TRUE(wheel.IsSmoking());
    Slide(1.0f, 0.2f);
    EXPECT_FALSE(wheel.IsSmoking());
}

TEST_F(WheelTest, NoSmokeInTheAirOrWhenDisabledButForcedSmokeStaysOn) {
    Game::Wheel& wheel = MakeWheel();  // no ground below
    world.Run(0.1f);
    EXPECT_FALSE(wheel.IsGrounded);
    Slide(8.0f, 0.2f);
    EXPECT_FALSE(wheel.IsSmoking());
    wheel.StartForcedSmoke();
    Slide(0.0f, 0.2f);
    EXPECT_TRUE(wheel.IsSmoking());
    wheel.StopForcedSmoke();
    Slide(0.0f, 0.1f);
    EXPECT_FALSE(wheel.IsSmoking());
    // Disabled smoke is never played, not even when forced.
    Ground();
    wheel.SetSmokeDisabled(true);
    Slide(8.0f, 0.2f);
    EXPECT_TRUE(wheel.IsGrounded);
    EXPECT_FALSE(wheel.IsSmoking());
    wheel.StartForcedSmoke();
    EXPECT_FALSE(wheel.IsSmoking());
}

TEST_F(WheelTest, WithoutThePhysicsCheckTheWheelIsNeverGrounded) {
    Ground();
    Game::Wheel& wheel = MakeWheel();
    wheel.SetCheckPhysics(false);
    Slide(8.0f, 0.2f);
    EXPECT_FALSE(wheel.IsGrounded);
    EXPECT_FALSE(wheel.IsSmoking());
}

}  // namespace
