/*
 * Keeps the last WINDOW frame times and work times in two ring buffers that share one index.
 * BeginFrame must come before EndFrame, as it starts the stopwatch and claims the slot that
 * EndFrame fills.
 */
#include "engine/render/PerformanceCounter.h"

#include "engine/scene/Scene.h"

#include <algorithm>

namespace Engine {

void PerformanceCounter::BeginFrame(Scene& scene) {
    _begin = std::chrono::steady_clock::now();
    AddFrame(scene.GetTime().UnscaledDeltaTime());
}

void PerformanceCounter::EndFrame(Scene&) {
    _workMs = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - _begin).count();
    // `_next` has already moved on, so this frame's slot is one back; adding WINDOW turns index -1
    // into 59.
    _work[static_cast<size_t>((_next + WINDOW - 1) % WINDOW)] = _workMs;
}

void PerformanceCounter::AddFrame(float seconds) {
    _frames[static_cast<size_t>(_next)] = std::max(seconds, 0.0f);
    _next = (_next + 1) % WINDOW;
    _count = std::min(_count + 1, WINDOW);
}

float PerformanceCounter::FrameTimeMs() const {
    if (_count == 0) return 0;
    float sum = 0;
    for (int i = 0; i < _count; ++i) sum += _frames[static_cast<size_t>(i)];
    return sum / static_cast<float>(_count) * 1000.0f;
}

float PerformanceCounter::Fps() const {
    float ms = FrameTimeMs();
    // Based on the mean time: frames of 10 and 30 ms average 20 ms, giving 50.
    return ms > 0 ? 1000.0f / ms : 0.0f;
}

float PerformanceCounter::MeanWorkTimeMs() const {
    if (_count == 0) return 0;
    float sum = 0;
    for (int i = 0; i < _count; ++i) sum += _work[static_cast<size_t>(i)];
    return sum / static_cast<float>(_count);
}

}  // namespace Engine
