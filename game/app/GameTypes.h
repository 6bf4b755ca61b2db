#pragma once
namespace Engine {
class ComponentRegistry;
class ContentLibrary;
class TaskRegistry;
class PhysicsWorld;
struct ContentErrors;
}  // namespace Engine

namespace Game {
/// Every component and asset type content may name: the engine's, the libraries' and the game's.
void RegisterGameTypes(Engine::ComponentRegistry& registry);
/// Every content file kind other than templates and assets.
void RegisterGameContentKinds(Engine::ContentLibrary& library, const Engine::TaskRegistry& tasks);
/// The project's physics layers and collision matrix (content/physics.json), applied
/// to the layer table and, when given, to a world. False, with the faults, when it is wrong.
bool ApplyProjectPhysics(Engine::ContentLibrary& library, Engine::PhysicsWorld* world, Engine::ContentErrors& errors);
inline constexpr const char* PHYSICS_SETTINGS = "physics.json";
}  // namespace Game
