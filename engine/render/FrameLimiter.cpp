#include "engine/render/FrameLimiter.h"

#include <thread>

namespace Engine {

FrameLimiter::FrameLimiter() : _last(std::chrono::steady_clock::now()), _due(_last) {}

float FrameLimiter::Wait(int targetFps) {
    using clock = std::chrono::steady_clock;
    if (targetFps > 0) {
        // Deadlines step by whole periods so sleeping late once does not slow every frame after.
        auto period = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / targetFps));
        _due += period;
        auto now = clock::now();
        if (_due < now - period) _due = now;  // far behind (a stall): start afresh
        else if (now < _due) std::this_thread::sleep_until(_due);
    }
    auto now = clock::now();
    float seconds = std::chrono::duration<float>(now - _last).count();
    _last = now;
    return seconds;
}

}  // namespace Engine
