#pragma once
// Registers the kill and score component types with content.
namespace Engine {
class ComponentRegistry;
}

namespace Game {
void RegisterScoreTypes(Engine::ComponentRegistry& registry);
}
