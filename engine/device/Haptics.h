#pragma once
// The device's vibrator. The desktop form rumbles the first SDL haptic device
// (a game controller or a phone's motor); the silent form, for headless runs
// and tests, does nothing.
namespace Engine {

class Haptics {
public:
    virtual ~Haptics() = default;
    /// Whether a device that can rumble is there.
    virtual bool HasVibrator() const = 0;
    /// A rumble of the given strength (0..1) for the given milliseconds.
    virtual void Vibrate(float strength, int milliseconds) = 0;
    /// Stops a rumble under way.
    virtual void Cancel() = 0;
};

}  // namespace Engine
