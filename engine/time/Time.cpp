#include "engine/time/Time.h"

#include <algorithm>

namespace Engine {

void Time::BeginFrame(float realDelta) {
    float unscaled = std::clamp(realDelta, 0.0f, MAX_DELTA);
    _deviceTime += unscaled;
    if (_paused) unscaled = 0;
    _unscaledDeltaTime = unscaled;
    _deltaTime = unscaled * _timeScale;
    _realTime += unscaled;
    _gameTime += _deltaTime;
    _accumulator += _deltaTime;
    ++_frameCount;
}

int Time::TakeFixedSteps() {
    // A tiny tolerance so that 50 frames of 0.02 s give 50 steps despite rounding.
    constexpr double EPS = 1e-6;
    int steps = 0;
    while (_accumulator + EPS >= FIXED_DELTA) {
        _accumulator -= FIXED_DELTA;
        ++steps;
    }
    if (_accumulator < 0) _accumulator = 0;
    return steps;
}

}  // namespace Engine
