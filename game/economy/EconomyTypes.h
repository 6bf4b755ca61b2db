#pragma once
// Registers the economy's components and assets with the content registry
// (the currency library's among them).
namespace Engine {
class ComponentRegistry;
}

namespace Game {

void RegisterEconomyTypes(Engine::ComponentRegistry& registry);

}  // namespace Game
