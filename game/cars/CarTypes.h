#pragma once
// Registers every component type of the cars (and the camera pieces that follow them) with content.
namespace Engine {
class ComponentRegistry;
}

namespace Game {
void RegisterCarTypes(Engine::ComponentRegistry& registry);
}
