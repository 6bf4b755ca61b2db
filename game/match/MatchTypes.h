#pragma once
namespace Engine {
class ComponentRegistry;
}

namespace Game {
/// The match's roster.
void RegisterMatchTypes(Engine::ComponentRegistry& registry);
}  // namespace Game
