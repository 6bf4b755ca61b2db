#pragma once
// Registers the skin catalogue, the car skin asset and the look components with content.
namespace Engine {
class ComponentRegistry;
}

namespace Game {
void RegisterSkinTypes(Engine::ComponentRegistry& registry);
}
