#pragma once
// The one place that wires a match. The match services (game controller,
// level system and controller, UI event dispatcher, the "Garage" skin system,
// roster, kills handler, progress, timer, ads and vibration) are single
// components every other component of the match resolves in Inject; the
// events objects (cars, items, zombies and props, the camera) are plain
// objects the match owns, so two scenes in one process never share a
// listener, and the trace listens to the same objects.
//
// The scene's installer binds the services its content brings (Bind) and the
// scene injects them as it goes live; a match built in code (benchmarks,
// tests) has them made, bound and injected once by Create.
#include <functional>
#include <string_view>

namespace Engine {
class Container;
class Entity;
class Scene;
}  // namespace Engine

namespace Velmor::SkinSystem {
class SkinSystem;
}

namespace Game {

class GameController;
class LevelController;
class EventUIDispatcher;
class CarsHolder;
class KillsHandler;

/// The services MatchServices::Create makes; a test world leaves out what its match does not play.
struct MatchServiceKinds {
    bool game = true;
    bool levels = true;
    bool ui = true;
    bool garage = true;
    bool cars = true;
    bool kills = true;
};

class MatchServices {
public:
    static constexpr std::string_view GARAGE_ID = "Garage";

    Engine::Entity* holder = nullptr;  // the entity carrying the services (Create)
    GameController* game = nullptr;
    LevelController* levels = nullptr;
    EventUIDispatcher* ui = nullptr;
    Velmor::SkinSystem::SkinSystem* garage = nullptr;
    CarsHolder* cars = nullptr;
    KillsHandler* kills = nullptr;

    using Kinds = MatchServiceKinds;

    /// Binds a fresh set of the match's events objects in `c`.
    static void BindEvents(Engine::Container& c);
    /// Binds the events, the bots' sight (a system of `root`'s scene) and
    /// every match service found in `root`'s tree, the first of each kind;
    /// nothing is injected (the scene does it).
    static MatchServices Bind(Engine::Entity& root, Engine::Container& c);
    /// Makes an inactive "Services" entity in `scene` with the game
    /// controller, level controller, UI event dispatcher, garage, roster and
    /// kills handler (those of `kinds`), and whatever `more` adds to it; binds
    /// them all with a fresh set of events in `c`, then injects each of them
    /// once. Activate `holder` to wake them.
    static MatchServices Create(Engine::Scene& scene, Engine::Container& c,
                                const std::function<void(Engine::Entity&)>& more = {}, Kinds kinds = {});
};

}  // namespace Game
