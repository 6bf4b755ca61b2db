#pragma once
// Registers every component and asset type of the car items with content.
namespace Engine {
class ComponentRegistry;
}

namespace Game {
void RegisterItemTypes(Engine::ComponentRegistry& registry);
}
