/*
 * Hands the address to SDL, where 0 means success, and logs SDL's reason on failure.
 */
#include "engine/device/SdlLinks.h"

#include "engine/log/Log.h"

#include <SDL.h>

namespace Engine {

bool SdlLinks::OpenChecked(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Error("Links", "Cannot open '" + url + "': " + SDL_GetError());
    return false;
}

}  // namespace Engine
