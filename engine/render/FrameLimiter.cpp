#include "engine/render/FrameLimiter.h"

#include <thread>

namespace Engine {

FrameLimiter::FrameLimiter() : _last(std::chrono::steady_clock::now()) {}

float FrameLimiter::Wait(int targetFps) {
    using clock = std::chrono::steady_clock;
    if (targetFps > 0) {
        auto due = _last + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / targetFps));
        if (clock::now() < due) std::this_thread::sleep_until(due);
    }
    auto now = clock::now();
    float seconds = std::chrono::duration<float>(now - _last).count();
    _last = now;
    return seconds;
}

}  // namespace Engine
