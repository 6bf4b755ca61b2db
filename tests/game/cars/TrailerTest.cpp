// The trailer from the game's content: hitched behind a car's Hitch whatever
// the car's heading, dragged along, and left behind when it lets go.
#include "tests/game/cars/CarWorld.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "engine/physics/BallJoint.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypesRegistry.h"
#include "game/cars/CarTypes.h"
#include "game/cars/Trailer.h"
#include "tests/game/zombies/Settings.h"

#include <gtest/gtest.h>

namespace {

using Engine::Vec3;

// Built once and shared by the tests here. The physics types are registered as well, so the
// trailer's template can name them.
Engine::ComponentRegistry& Registry() {
    static Engine::ComponentRegistry r = [] {
        Engine::ComponentRegistry reg;
        Engine::RegisterPhysicsTypes(reg);
        Engine::RegisterRenderTypes(reg);
        Game::RegisterCarTypes(reg);
        return reg;
    }();
    return r;
}

// Drops the height, so that directions and places can be compared along the ground.
Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }

// The parameter is the car's heading in degrees.
class TrailerTest : public ::testing::TestWithParam<float> {
protected:
    CarTest::CarWorld world;
    Engine::ContentLibrary content{WY_SOURCE_DIR "/content", Registry()};
    std::vector<std::string> heard;
    // The subscriptions use `world` and write to `heard`, so they are declared after both: they
    // are made once those exist and are destroyed before them.
    Engine::Subscription attached = world.carEvents->TrailerAttached.Subscribe(
        [this](Engine::Entity& t, Game::Car& c) { heard.push_back(t.Name() + " on " + c.GetEntity().Name()); });
    Engine::Subscription released =
        world.carEvents->TrailerReleased.Subscribe([this](Engine::Entity& t) { heard.push_back(t.Name() + " off"); });

    // The ground box is 1 high with its centre at -0.5, so its top lies at y = 0, where the car's
    // box also ends.
    TrailerTest() {
        world.scene.SetContent(&content);
        auto& ground = world.scene.CreateEntity("Ground");
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<Engine::BoxCollider>().SetSize({400, 1, 400});
    }
    // The scene is shut down here, while the content library it points to still exists.
    ~TrailerTest() override { world.scene.Shutdown(); }

    /// A car standing on the ground with its hitch behind the rear bumper.
    Game::Car& MakeCar(float yaw) {
        Game::Car& car = world.MakeCar({.name = "Jeep", .position = {4, 0.5f, -3}, .yaw = yaw, .mass = 300});
        auto& hitch = world.scene.CreateEntity("Hitch", &car.GetEntity());
        hitch.GetTransform().SetLocalPosition({0, 0.5f, -2.05f});
        // The car gets its hitch by the setting's name, so this string has to match the one the
        // car registers.
        ZombieTest::SetSetting(car, "_hitch", Engine::Ref<Engine::Entity>(hitch));
        return car;
    }
    Game::Trailer& MakeTrailer() {
        Engine::ContentErrors errors;
        auto tpl = content.LoadTemplate("cars/trailer.json", errors);
        if (!tpl) throw std::runtime_error("no trailer: " + errors.ToString());
        // The scene's container is passed along so that the trailer's components can be given the
        // services they ask for.
        Engine::Entity* e = content.Instantiate(*tpl, world.scene, nullptr, errors, &world.scene.GetContainer());
        if (!e) throw std::runtime_error("no trailer: " + errors.ToString());
        return *e->GetComponent<Game::Trailer>();
    }
    /// The world point where the trailer's joint holds it.
    static Vec3 Tongue(Game::Trailer& t) { return t.GetTransform().TransformPoint(t.Joint()->Anchor()); }
};

TEST_P(TrailerTest, HangsBehindTheHitchFollowsTheCarAndStaysWhenItLetsGo) {
    Game::Car& car = MakeCar(GetParam());
    Game::Trailer& trailer = MakeTrailer();
    world.Run(0.1f);
    trailer.Attach(car.GetEntity());
    const Vec3 forward = glm::normalize(Flat(car.GetTransform().Forward()));
    // At heading 0 the car stands at (4, 0.5, -3) and the hitch at (4, 1, -5.05), so the trailer
    // is expected at (4, 0, -5.25).
    const Vec3 hitch = car.Hitch().GetTransform().Position();
    // On the ground under the hitch, turned as the car, 0.2 back along its own forward.
    EXPECT_NEAR(0, glm::length(trailer.GetTransform().Position() - (Flat(hitch) - forward * 0.2f)), 1e-3f);
    EXPECT_NEAR(1, glm::dot(trailer.GetTransform().Forward(), forward), 1e-4f);
    EXPECT_EQ(trailer.Joint()->ConnectedBody(), car.PhysicsBody());
    EXPECT_EQ(&car, trailer.Hitched());

    // Driven forward for a second: the tongue stays at the hitch and the trailer comes along.
    const Vec3 start = trailer.GetTransform().Position();
    // The tongue need not lie exactly on the hitch, so the offset at the start is kept and the
    // check after the drive measures only how far it has changed.
    const Vec3 gap = Tongue(trailer) - hitch;
    for (int i = 0; i < 60; ++i) {
        // The speed is set again before each frame, so the trailer's pull cannot slow the car: it
        // covers about 8 units, of which the trailer must follow more than 6.
        car.PhysicsBody()->SetVelocity(forward * 8.0f);
        world.Run(1.0f / 60);
    }
    EXPECT_LT(glm::length(Tongue(trailer) - car.Hitch().GetTransform().Position() - gap), 0.15f);
    EXPECT_GT(glm::dot(trailer.GetTransform().Position() - start, forward), 6.0f);

    trailer.OnDead();
    EXPECT_FALSE(trailer.Joint()->IsConnected());
    EXPECT_EQ(nullptr, trailer.Hitched());
    // The same drive again without the joint: the car gains about 8 units, and a gap of over 4
    // shows that the trailer no longer follows.
    for (int i = 0; i < 60; ++i) {
        car.PhysicsBody()->SetVelocity(forward * 8.0f);
        world.Run(1.0f / 60);
    }
    EXPECT_GT(glm::length(Tongue(trailer) - car.Hitch().GetTransform().Position()), 4.0f) << "left behind";
    // Comparing the whole list also shows that each event was raised once, and in this order.
    EXPECT_EQ((std::vector<std::string>{"Trailer on Jeep", "Trailer off"}), heard);
}

// Several headings show that the trailer's place follows the car's own forward and not a world
// axis.
INSTANTIATE_TEST_SUITE_P(Headings, TrailerTest, ::testing::Values(0.0f, 90.0f, -135.0f));

TEST(TrailerWithoutACar, AttachingToWhatIsNoCarMovesNothing) {
    CarTest::CarWorld world;
    auto& e = world.scene.CreateEntity("Trailer");
    // Away from the origin, where the rock stands, so a move to the rock would show.
    e.GetTransform().SetPosition({1, 0, 2});
    e.AddComponent<Engine::BallJoint>();
    auto& trailer = e.AddComponent<Game::Trailer>();
    trailer.Attach(world.scene.CreateEntity("Rock"));
    EXPECT_EQ(nullptr, trailer.Hitched());
    EXPECT_EQ(Vec3(1, 0, 2), e.GetTransform().Position());
    world.scene.Shutdown();
}

}  // namespace
