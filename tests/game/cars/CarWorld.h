/*
 * Builds a scene in which car code can run without a window, and steps it at a fixed 60 frames a
 * second. The constructor puts the global state in a known start, makes physics available, lets
 * the caller add bindings, and only then creates and switches on the match services. The public
 * pointers are filled from what the services return, so they are still null while `beforeServices`
 * runs. MakeCar then adds cars to the running scene, and Run moves everything on together.
 */
#pragma once
// A headless world for car tests: a scene with physics, the match-flow
// services, the kills handler and the roster, and cars built in code.
#include "engine/log/LogCapture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/random/Random.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "game/cars/Car.h"
#include "game/cars/CarCollision.h"
#include "game/cars/CarFeedback.h"
#include "game/cars/CarFeedbackSettings.h"
#include "game/cars/CarFallChecker.h"
#include "game/match/CarsHolder.h"
#include "game/cars/Health.h"
#include "game/cars/PlayerInput.h"
#include "game/flow/EventUIDispatcher.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelController.h"
#include "game/flow/LevelInfo.h"
#include "game/app/MatchServices.h"
#include "game/camera/ShakeCameraFX.h"
#include "game/cars/CarEvents.h"
#include "game/score/KillsHandler.h"

#include <functional>
#include <string>

namespace CarTest {

// MakeCar puts its cars on this layer; the constructor gives both numbers their names.
constexpr int KILLER = 8;
constexpr int CRUSHABLE = 9;

// With the defaults a car has no gravity, so it keeps its height in a test that builds no ground.
struct CarSpec {
    std::string name = "Car";
    Engine::Vec3 position{0, 0, 0};
    float yaw = 0;  // degrees
    float mass = 100;
    float health = 100;
    bool player = false;
    bool gravity = false;
};

class CarWorld {
public:
    Engine::Scene scene;
    Engine::PhysicsWorld physics;
    Game::GameController* game = nullptr;
    Game::LevelController* levels = nullptr;
    Game::EventUIDispatcher* ui = nullptr;
    Game::CarsHolder* holder = nullptr;
    Game::KillsHandler* kills = nullptr;
    Game::CarEvents* carEvents = nullptr;

    /// `beforeServices` adds to the scene and the container what the match
    /// services resolve as they are injected (content, the store, a garage...).
    explicit CarWorld(bool withHolder = true, const std::function<void(CarWorld&)>& beforeServices = {}) {
        // Layer names and the random seed are set by static calls, not on the scene, so each world
        // sets them afresh and does not depend on the test before it.
        Engine::Layers::Reset();
        Engine::Layers::SetName(KILLER, "Killer");
        Engine::Layers::SetName(CRUSHABLE, "Crushable");
        Engine::Random::Seed(7);
        scene.AddSystem(physics);
        auto& di = scene.GetContainer();
        di.Bind<Engine::PhysicsWorld>(physics);
        if (beforeServices) beforeServices(*this);
        const auto wired = Game::MatchServices::Create(scene, di, {}, {.garage = false, .cars = withHolder});
        game = wired.game;
        levels = wired.levels;
        ui = wired.ui;
        holder = wired.cars;
        kills = wired.kills;
        carEvents = di.Resolve<Game::CarEvents>();
        // This is not the `holder` member, which comes from wired.cars. It is switched on last,
        // when the pointers above are set.
        wired.holder->SetActive(true);
    }

    Game::Car& MakeCar(const CarSpec& setup = {}) {
        auto& e = scene.CreateEntity(setup.name);
        // The entity stays inactive until its components are added and set, so they start with the
        // mass, health and input in place.
        e.SetActive(false);
        e.SetLayer(KILLER);
        e.GetTransform().SetPositionAndRotation(setup.position, Engine::Math::AngleAxis(setup.yaw, Engine::Math::UP));
        auto& rb = e.AddComponent<Engine::RigidBody>();
        rb.SetMass(setup.mass);
        rb.SetUseGravity(setup.gravity);
        rb.SetCanSleep(false);
        e.AddComponent<Engine::BoxCollider>().SetSize({2, 1, 4});
        auto& health = e.AddComponent<Game::Health>();
        health.ChangeMaxAmount(setup.health);
        auto& car = e.AddComponent<Game::Car>();
        e.AddComponent<Game::CarCollision>();
        e.AddComponent<Game::CarFallChecker>();
        e.AddComponent<Game::ShakeCameraFX>();
        // The input sits on a child entity, so tests look it up with GetComponentInChildren on the
        // car.
        if (setup.player) scene.CreateEntity("PlayerInput", &e).AddComponent<Game::PlayerInput>();
        e.SetActive(true);
        return car;
    }

    /// Runs until the game clock has advanced by `seconds`.
    void Run(float seconds) { scene.Advance(seconds, 1.0f / 60.0f); }
};

}  // namespace CarTest
