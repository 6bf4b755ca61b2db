/*
 * Lists just the rig's components: CameraShake is a plain service resolved from the container, so
 * it has no entry.
 */
#include "engine/camera/CameraTypesRegistry.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/content/ComponentRegistry.h"

namespace Engine {

void RegisterCameraTypes(ComponentRegistry& registry) {
    registry.RegisterComponent<VirtualCamera>();
    registry.RegisterComponent<CameraBrain>();
}

}  // namespace Engine
