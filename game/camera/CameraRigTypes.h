#pragma once
namespace Engine {
class ComponentRegistry;
}

namespace Game {
/// The follow camera, its listener and its shake.
void RegisterCameraRigTypes(Engine::ComponentRegistry& registry);
}  // namespace Game
