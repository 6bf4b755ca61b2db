/*
 * Finds the first haptic device able to rumble and keeps it open until destruction; without one,
 * the calls do nothing.
 */
#include "engine/device/SdlHaptics.h"

#include "engine/log/Log.h"

#include <SDL.h>

#include <algorithm>

namespace Engine {

SdlHaptics::SdlHaptics() {
    if (SDL_WasInit(SDL_INIT_HAPTIC) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
            Log::Info("Haptics", std::string("No haptic support: ") + SDL_GetError());
            return;
        }
        // Set only when this object started the subsystem, so the destructor does not stop one
        // started elsewhere.
        _subsystem = true;
    }
    for (int i = 0; i < SDL_NumHaptics() && !_device; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h) continue;
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) _device = h;
        else SDL_HapticClose(h);
    }
    if (!_device) Log::Info("Haptics", "No haptic device: vibration stays silent");
}

SdlHaptics::~SdlHaptics() {
    // The device is closed first, while its subsystem is still running.
    if (_device) SDL_HapticClose(_device);
    if (_subsystem) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHaptics::Vibrate(float strength, int milliseconds) {
    // A negative duration would become a huge one in the unsigned cast below.
    if (!_device || milliseconds <= 0) return;
    SDL_HapticRumblePlay(_device, std::clamp(strength, 0.0f, 1.0f), static_cast<Uint32>(milliseconds));
}

void SdlHaptics::Cancel() {
    if (_device) SDL_HapticRumbleStop(_device);
}

}  // namespace Engine
