#pragma once
// Haptics through SDL: opens the first haptic device that can rumble. Without
// one it says so once in the log and stays silent.
#include "engine/device/Haptics.h"

struct _SDL_Haptic;

namespace Engine {

class SdlHaptics : public Haptics {
public:
    SdlHaptics();
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    bool HasVibrator() const override { return _device != nullptr; }
    void Vibrate(float strength, int milliseconds) override;
    void Cancel() override;

private:
    _SDL_Haptic* _device = nullptr;
    bool _subsystem = false;  // this object started SDL's haptic subsystem
};

}  // namespace Engine
