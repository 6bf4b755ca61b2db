#pragma once
// Frame time and frames per second, readable by game code (the debug
// overlay). Add it to the scene as a system: it samples the real time of each
// frame (virtual in headless runs) and, separately, the wall-clock time the
// frame's work took.
#include "engine/scene/SceneSystem.h"

#include <array>
#include <chrono>

namespace Engine {

class PerformanceCounter : public SceneSystem {
public:
    static constexpr int WINDOW = 60;  // frames averaged

    void BeginFrame(Scene& scene) override;
    void EndFrame(Scene& scene) override;

    /// Records one frame of `seconds` (BeginFrame does this from the scene's clock).
    void AddFrame(float seconds);
    /// Mean frame time over the last frames, in milliseconds.
    float FrameTimeMs() const;
    /// Frames per second over the last frames (0 before the first).
    float Fps() const;
    /// Wall-clock milliseconds the last frame's work took (update and render).
    float WorkTimeMs() const { return _workMs; }
    /// Mean of WorkTimeMs over the last frames.
    float MeanWorkTimeMs() const;
    int Frames() const { return _count; }

private:
    std::array<float, WINDOW> _frames{};  // s
    std::array<float, WINDOW> _work{};    // ms
    int _count = 0;
    int _next = 0;
    float _workMs = 0;
    std::chrono::steady_clock::time_point _begin{};
};

}  // namespace Engine
