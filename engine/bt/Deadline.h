#pragma once
// A moment on the game clock a task runs to (Wait, TimeLimit). Frames of
// 1/60 s do not sum to whole seconds exactly, so it counts as reached a
// small margin early.
#include "engine/time/Time.h"

namespace Engine {

class Deadline {
public:
    static constexpr double MARGIN = 1e-5;  // s

    /// `seconds` of game time from now.
    void Start(const Time& time, float seconds) { _at = time.NowPrecise() + seconds; }
    bool Reached(const Time& time) const { return time.NowPrecise() >= _at - MARGIN; }

private:
    double _at = 0;  // s, game clock
};

}  // namespace Engine
