#pragma once
// What the frames in a window cost, in the log: every period of real time a
// line with the median and the 90th percentile of the frames' work (update,
// draw and swap, the wait for the next frame left out), the median of the
// swap alone (handing the frame to the display) and the render quality, so a
// player's or a tester's log shows the frame rate the game had.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

class FrameTimeLog {
public:
    static constexpr double PERIOD_SECONDS = 5.0;

    /// One frame's work in ms (`swapMs` of it the swap), ended at `nowSeconds` (real time); the
    /// line to log when a period is over.
    std::optional<std::string> Feed(float frameMs, float swapMs, double nowSeconds, std::string_view quality);

private:
    std::vector<float> _frames, _swaps;
    double _periodStart = -1;
};

}  // namespace Game
