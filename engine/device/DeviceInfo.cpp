/*
 * Asks SDL for the name of the platform it runs on.
 */
#include "engine/device/DeviceInfo.h"

#include <SDL.h>

namespace Engine {

std::string DeviceInfo::CurrentPlatform() { return SDL_GetPlatform(); }

}  // namespace Engine
