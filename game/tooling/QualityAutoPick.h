#pragma once
// Chooses the render quality on a first launch from what the frames cost:
// after a short warm-up it takes the median of some frames' times; over the
// 60 fps budget it steps the quality down one level and measures again, else
// the current level stays. Fed one frame time at a time (tests feed it made-
// up times; the app its measured ones).
#include "engine/render/RenderQuality.h"

#include <optional>
#include <vector>

namespace Game {

class QualityAutoPick {
public:
    static constexpr int WARM_UP_FRAMES = 30;   // not counted: loading, first uploads
    static constexpr int SAMPLE_FRAMES = 90;    // ~1.5 s at 60 fps
    static constexpr float BUDGET_MS = 1000.0f / 60.0f;

    /// One frame's time at `current`; a lower quality to switch to when the frames were over budget.
    std::optional<Engine::RenderQuality> Feed(float frameMs, Engine::RenderQuality current);
    /// True once a level kept within the budget, or the lowest was reached.
    bool Done() const { return _done; }

private:
    int _skipped = 0;
    std::vector<float> _samples;
    bool _done = false;
};

}  // namespace Game
