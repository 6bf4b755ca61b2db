#pragma once
// A headless arena for the bots' tests: a scene with physics, flat ground on
// "Default", the match-flow services, cars built in code, and trees of the
// bots' tasks attached to a car's brain entity.
#include "engine/bt/TaskRegistry.h"
#include "game/app/MatchServices.h"
#include "game/cars/CarEvents.h"
#include "engine/bt/TreeLoader.h"
#include "engine/log/LogCapture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/random/Random.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "game/bots/BotTypes.h"
#include "game/cars/Car.h"
#include "game/cars/Health.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelController.h"
#include "game/flow/LevelInfo.h"
#include "game/match/CarsHolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace BotTest {

using Engine::Vec3;
using S = Engine::TaskStatus;
constexpr int KILLER = 8;

inline Vec3 Dir(float degreesRight) {
    float r = degreesRight * Engine::Math::DEG2RAD;
    return {std::sin(r), 0.0f, std::cos(r)};
}

class BotWorld {
public:
    Engine::LogCapture log;
    Engine::Scene scene;
    Engine::PhysicsWorld physics;
    Engine::TaskRegistry registry;
    Game::GameController* game = nullptr;
    Game::LevelController* levels = nullptr;
    Game::CarEvents* carEvents = nullptr;
    Game::CarsHolder* roster = nullptr;  // every car started here; what the bots look at

    BotWorld() {
        Engine::Layers::Reset();
        Engine::Layers::SetName(KILLER, "Killer");
        Engine::Random::Seed(11);
        scene.AddSystem(physics);
        auto& di = scene.GetContainer();
        di.Bind<Engine::PhysicsWorld>(physics);
        Game::RegisterBotTasks(registry);
        di.Bind(registry);
        // The roster is what the bots look at.
        const auto wired = Game::MatchServices::Create(
            scene, di, {}, {.ui = false, .garage = false, .cars = true, .kills = false});
        game = wired.game;
        levels = wired.levels;
        roster = wired.cars;
        carEvents = di.Resolve<Game::CarEvents>();
        wired.holder->SetActive(true);
        Box("Ground", {0, -0.5f, 0}, {400, 1, 400});
    }

    /// Static scenery on "Default".
    Engine::Entity& Box(const std::string& name, const Vec3& center, const Vec3& size) {
        auto& e = scene.CreateEntity(name);
        e.GetTransform().SetPosition(center);
        e.AddComponent<Engine::BoxCollider>().SetSize(size);
        return e;
    }

    /// A car at rest on the ground (no gravity, so it stays where it is put), heading `yaw` degrees right of +z.
    Game::Car& MakeCar(const std::string& name, const Vec3& groundPosition, float yaw = 0) {
        auto& e = scene.CreateEntity(name);
        e.SetActive(false);
        e.SetLayer(KILLER);
        e.GetTransform().SetPositionAndRotation(groundPosition + Vec3(0, 0.6f, 0),
                                                Engine::Math::AngleAxis(yaw, Engine::Math::UP));
        auto& rb = e.AddComponent<Engine::RigidBody>();
        rb.SetUseGravity(false);
        rb.SetCanSleep(false);
        e.AddComponent<Engine::BoxCollider>().SetSize({2, 1, 4});
        e.AddComponent<Game::Health>();
        auto& car = e.AddComponent<Game::Car>();
        e.SetActive(true);
        return car;
    }

    /// Moves a car by hand and lets the physics world see it.
    void Place(Game::Car& car, const Vec3& groundPosition) {
        car.GetTransform().SetPosition(groundPosition + Vec3(0, 0.6f, 0));
        Settle();
    }
    /// The physics world takes the poses set by hand, and a new frame begins
    /// (the bots look at the world once a frame).
    void Settle() {
        Frame();
        physics.Step(Engine::Time::FIXED_DELTA);
    }
    /// One frame: cars start and their after-spawn steering lock lets go.
    void Frame() { scene.Tick(1.0f / 60.0f); }

    /// A tree on a brain entity under the car, initialised and started.
    Engine::TaskTree& Attach(Game::Car& car, const std::string& json) {
        auto& brain = scene.CreateEntity("Brain", &car.GetEntity());
        Engine::ContentErrors errors;
        Engine::ReadContext ctx("test_bot_tree.json", errors, nullptr);
        auto tree = Engine::TreeLoader::Build(Engine::Json::parse(json), ctx, registry);
        EXPECT_TRUE(errors.Empty()) << errors.ToString();
        if (!tree) tree = std::make_unique<Engine::TaskTree>();
        tree->Initialise(brain);
        tree->Start();
        trees.push_back(std::move(tree));
        return *trees.back();
    }
    /// A tree of one task with a "Target" and a "LevelInfo" variable.
    Engine::TaskTree& AttachTask(Game::Car& car, const std::string& taskJson) {
        return Attach(car, R"({"variables": {"Target": {"type": "Vec3", "value": [0, 0, 0]},
                                           "LevelInfo": {"type": "LevelInfo"}},
                                "root": )" + taskJson + "}");
    }
    static Vec3 Target(const Engine::TaskTree& tree) {
        return tree.Variable<Engine::SharedVariable<Vec3>>("Target")->Value();
    }

    std::vector<std::unique_ptr<Engine::TaskTree>> trees;
};

}  // namespace BotTest
