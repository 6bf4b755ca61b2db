/*
 * Collects the work and swap time of each frame until a period has run its length, then condenses
 * both lists into one log line and starts the next period empty. The period begins with the first
 * frame fed, not at construction.
 */
#include "game/tooling/FrameTimeLog.h"

#include <algorithm>
#include <cstdio>

namespace Game {

namespace {

float Quantile(std::vector<float>& values, double q) {
    // Needs at least one value, which Feed has just pushed. For 300 frames and q 0.9 the index is
    // 299 * 0.9, cut to 269; nth_element then reorders the list.
    auto k = values.begin() + static_cast<long>(static_cast<double>(values.size() - 1) * q);
    std::nth_element(values.begin(), k, values.end());
    return *k;
}

}  // namespace

std::optional<std::string> FrameTimeLog::Feed(float frameMs, float swapMs, double nowSeconds, std::string_view quality) {
    if (_periodStart < 0) _periodStart = nowSeconds;
    _frames.push_back(frameMs);
    _swaps.push_back(swapMs);
    if (nowSeconds - _periodStart < PERIOD_SECONDS) return std::nullopt;
    const float median = Quantile(_frames, 0.5), p90 = Quantile(_frames, 0.9), swap = Quantile(_swaps, 0.5);
    char line[200];
    std::snprintf(line, sizeof line,
                  "Frame time: median %.1f ms, 90th percentile %.1f ms over %zu frames, the swap %.1f ms of it (quality %.*s)",
                  median, p90, _frames.size(), swap, static_cast<int>(quality.size()), quality.data());
    _frames.clear();
    _swaps.clear();
    _periodStart = nowSeconds;
    return std::string(line);
}

}  // namespace Game
