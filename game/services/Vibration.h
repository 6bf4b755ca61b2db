#pragma once
// The device's vibrator as the game's patterns: a short "peek" (8 ms), a
// longer "pop" (100 ms) and the platform's default "nope". Each operation
// does nothing without a device that can vibrate.
#include "engine/events/Event.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class Haptics;
}

namespace Game {

class Vibration {
public:
    static constexpr int64_t PEEK_MS = 8;
    static constexpr int64_t POP_MS = 100;
    static constexpr int64_t DEFAULT_MS = 400;  // the platform's default handheld vibration

    explicit Vibration(Engine::Haptics* haptics = nullptr) : _haptics(haptics) {}
    void SetHaptics(Engine::Haptics* haptics) { _haptics = haptics; }

    void VibratePop() { Vibrate(POP_MS); }
    void VibratePeek() { Vibrate(PEEK_MS); }
    void VibrateNope() { Vibrate(); }
    void Vibrate() { Vibrate(DEFAULT_MS); }
    void Vibrate(int64_t milliseconds);
    /// Off and on durations in turn from the first; repeat is the index to loop from (-1: once).
    void Vibrate(const std::vector<int64_t>& pattern, int repeat);
    bool HasVibrator() const;
    void Cancel();

private:
    Engine::Haptics* _haptics;
};

}  // namespace Game
