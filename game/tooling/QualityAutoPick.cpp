/*
 * Skips the warm-up frames, gathers a full sample and judges its median against the budget. Each
 * step down begins a new warm-up and sample, until a level holds or the lowest is reached.
 */
#include "game/tooling/QualityAutoPick.h"

#include <algorithm>

namespace Game {

std::optional<Engine::RenderQuality> QualityAutoPick::Feed(float frameMs, Engine::RenderQuality current) {
    if (_done) return std::nullopt;
    if (_skipped < WARM_UP_FRAMES) {
        ++_skipped;
        return std::nullopt;
    }
    _samples.push_back(frameMs);
    if (static_cast<int>(_samples.size()) < SAMPLE_FRAMES) return std::nullopt;
    // With 90 samples this is index 45, the upper of the two middle values; a few slow frames
    // hardly move it.
    auto middle = _samples.begin() + static_cast<long>(_samples.size() / 2);
    std::nth_element(_samples.begin(), middle, _samples.end());
    const float median = *middle;
    _samples.clear();
    _skipped = 0;  // the next level warms up afresh
    if (median <= BUDGET_MS || current == Engine::RenderQuality::Low) {
        _done = true;
        return std::nullopt;
    }
    const auto lower = current == Engine::RenderQuality::High ? Engine::RenderQuality::Medium : Engine::RenderQuality::Low;
    if (lower == Engine::RenderQuality::Low) _done = true;  // nothing below to try
    return lower;
}

}  // namespace Game
