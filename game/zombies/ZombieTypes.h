#pragma once
// Registers the zombies' and the level hazards' component types with content.
namespace Engine {
class ComponentRegistry;
}

namespace Game {

void RegisterZombieTypes(Engine::ComponentRegistry& registry);

}  // namespace Game
