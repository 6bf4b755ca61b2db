#pragma once
// Whether the match's cars get their feedback (blinks, sounds, aim, particles,
// vibration). A headless run that wants speed binds one with `enabled` off;
// without a binding every car has its feedback. The rules never depend on it.
namespace Game {

struct CarFeedbackSettings {
    bool enabled = true;
};

}  // namespace Game
