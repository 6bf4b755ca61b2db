/*
 * Registers the camera rig's component types with the content registry in one call, which has to
 * run before content that uses these components is loaded, so that their types are known.
 */
#include "game/camera/CameraRigTypes.h"

#include "engine/content/ComponentRegistry.h"
#include "game/camera/AttachListenerToPlayer.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraLeadExtension.h"
#include "game/camera/CameraYFreezeExtension.h"
#include "game/camera/ShakeCameraFX.h"

namespace Game {

void RegisterCameraRigTypes(Engine::ComponentRegistry& r) {
    r.RegisterComponent<ShakeCameraFX>();
    r.RegisterComponent<CameraController>();
    r.RegisterComponent<CameraYFreezeExtension>();
    r.RegisterComponent<CameraLeadExtension>();
    r.RegisterComponent<AttachListenerToPlayer>();
}

}  // namespace Game
