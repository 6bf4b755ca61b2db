#pragma once
// Paces a windowed main loop to the game's target frame rate (Time's
// TargetFrameRate; 0: as fast as possible) and measures the real time of each
// frame for Scene::Tick.
#include <chrono>

namespace Engine {

class FrameLimiter {
public:
    FrameLimiter();
    /// Sleeps until the frame has lasted 1/targetFps, then returns the real
    /// seconds since the previous call.
    float Wait(int targetFps);

private:
    std::chrono::steady_clock::time_point _last;
    std::chrono::steady_clock::time_point _due;  // when the next frame should start
};

}  // namespace Engine
