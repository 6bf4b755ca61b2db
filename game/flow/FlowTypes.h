#pragma once
namespace Engine {
class ComponentRegistry;
}

namespace Game {
/// Every component and asset type of the match flow.
void RegisterFlowTypes(Engine::ComponentRegistry& registry);
}  // namespace Game
