/*
 * Keeps a sliding window of frame lengths and derives every rate as frames divided by the time
 * they took, not as a mean of single rates. AddFrame must be the one way in, since it keeps `_sum`
 * equal to the frames held.
 */
#include "libs/debugtool/FrameStats.h"

#include <algorithm>
#include <cmath>

namespace Velmor::DebugTool {

void FrameStats::AddFrame(float seconds) {
    // Written as a negation so that NaN is refused as well; one such value would spoil `_sum` for
    // good.
    if (!(seconds > 0) || !std::isfinite(seconds)) return;
    _frames.push_back(seconds);
    _sum += seconds;
    // The oldest frame goes only if the rest still fill the window. With 2 s frames, three (6 s)
    // all stay; a fourth makes 8 s, and 8 - 2 = 6 lets one go.
    while (_frames.size() > 1 && _sum - _frames.front() >= WINDOW) {
        _sum -= _frames.front();
        _frames.pop_front();
    }
}

void FrameStats::Clear() {
    _frames.clear();
    _sum = 0;
}

float FrameStats::RateOver(float seconds) const {
    double time = 0;
    int count = 0;
    // The frame that crosses the limit is counted whole: 0.2 s frames over 0.5 s give 3 frames in
    // 0.6 s, so 5.
    for (auto it = _frames.rbegin(); it != _frames.rend() && time < seconds; ++it, ++count) time += *it;
    return time > 0 ? static_cast<float>(count / time) : 0.0f;
}

float FrameStats::Current() const { return RateOver(CURRENT); }
float FrameStats::Average() const { return _sum > 0 ? static_cast<float>(_frames.size() / _sum) : 0.0f; }

float FrameStats::OnePercentLow() const {
    if (_frames.empty()) return 0;
    std::vector<float> sorted(_frames.begin(), _frames.end());
    // 250 frames give the 2 slowest; fewer than 200 give 1.
    const size_t slowest = std::max<size_t>(1, sorted.size() / 100);
    std::partial_sort(sorted.begin(), sorted.begin() + static_cast<long>(slowest), sorted.end(), std::greater<>());
    double time = 0;
    for (size_t i = 0; i < slowest; ++i) time += sorted[i];
    return static_cast<float>(slowest / time);
}

std::vector<float> FrameStats::Graph(int bars) const {
    std::vector<float> out(static_cast<size_t>(std::max(bars, 0)), 0.0f);
    if (bars <= 0) return out;
    const double slice = GRAPH / bars;
    std::vector<int> counts(out.size(), 0);
    double age = 0;  // s from the newest frame's end back to this frame's end
    for (auto it = _frames.rbegin(); it != _frames.rend(); ++it) {
        // A frame falls in the slice where it ended, as its own length is added afterwards. With 3
        // bars of 1 s and frames of 0.5 s, ages 0 and 0.5 land in bar 2, ages 1 and 1.5 in bar 1.
        const auto index = static_cast<long>(bars - 1 - static_cast<long>(age / slice));
        if (index < 0) break;
        ++counts[static_cast<size_t>(index)];
        age += *it;
    }
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<float>(counts[i] / slice);
    return out;
}

}  // namespace Velmor::DebugTool
