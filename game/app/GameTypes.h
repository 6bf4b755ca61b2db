#pragma once
namespace Engine {
class ComponentRegistry;
class ContentLibrary;
class TaskRegistry;
}  // namespace Engine

namespace Game {
/// Every component and asset type content may name: the engine's, the libraries' and the game's.
void RegisterGameTypes(Engine::ComponentRegistry& registry);
/// Every content file kind other than templates and assets.
void RegisterGameContentKinds(Engine::ContentLibrary& library, const Engine::TaskRegistry& tasks);
}  // namespace Game
