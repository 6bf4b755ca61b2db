/*
 * Gathers frame times and, once a period has passed, returns one line with their median and 90th
 * percentile, then starts over.
 */
#include "game/app/FrameTimeLog.h"

#include <algorithm>
#include <cstdio>

namespace Game {

std::optional<std::string> FrameTimeLog::Feed(float frameMs, double nowSeconds, std::string_view quality) {
    if (_periodStart < 0) _periodStart = nowSeconds;
    _frames.push_back(frameMs);
    if (nowSeconds - _periodStart < PERIOD_SECONDS) return std::nullopt;
    auto at = [this](double q) {
        // Rounds the rank down: of 100 frames, 99 × 0.9 = 89.1 picks index 89. nth_element
        // reorders _frames, whose order is not needed.
        auto k = _frames.begin() + static_cast<long>(static_cast<double>(_frames.size() - 1) * q);
        std::nth_element(_frames.begin(), k, _frames.end());
        return *k;
    };
    const float median = at(0.5), p90 = at(0.9);
    char line[160];
    std::snprintf(line, sizeof line, "Frame time: median %.1f ms, 90th percentile %.1f ms over %zu frames (quality %.*s)",
                  median, p90, _frames.size(), static_cast<int>(quality.size()), quality.data());
    _frames.clear();
    _periodStart = nowSeconds;
    return std::string(line);
}

}  // namespace Game
