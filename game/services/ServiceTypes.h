#pragma once
namespace Engine {
class ComponentRegistry;
}

namespace Game {
/// Every component type of game/services.
void RegisterServiceTypes(Engine::ComponentRegistry& registry);
}  // namespace Game
