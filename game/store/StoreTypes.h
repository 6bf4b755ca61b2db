#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Game {

/// The store's and garage's components and their button operations.
void RegisterStoreTypes(Engine::ComponentRegistry& r);

}  // namespace Game
