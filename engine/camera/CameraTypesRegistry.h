#pragma once
// Registers the camera rig's components by name: VirtualCamera, CameraBrain.
namespace Engine {

class ComponentRegistry;

void RegisterCameraTypes(ComponentRegistry& registry);

}  // namespace Engine
