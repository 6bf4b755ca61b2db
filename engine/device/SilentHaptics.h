#pragma once
// Haptics of a headless run: no device, nothing happens.
#include "engine/device/Haptics.h"

namespace Engine {

class SilentHaptics : public Haptics {
public:
    bool HasVibrator() const override { return false; }
    void Vibrate(float, int) override {}
    void Cancel() override {}
};

}  // namespace Engine
