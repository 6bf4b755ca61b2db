#pragma once
// What every bar cut into equal steps does: one copy of a divider template per
// inner step boundary, at `width` × i / steps from the bar's left edge (i = 1
// .. steps − 1), and its slider filled at once or over a time, linearly. The
// fillbox's bar and the screens' divided bars share it.
#include "engine/math/Math.h"

#include <vector>

namespace Engine {
class RectTransform;
class Scene;
class Slider;
class Template;
class TweenSystem;
}  // namespace Engine

namespace Game {

class SteppedBar {
public:
    /// Horizontal positions of the dividers, px from the left edge.
    static std::vector<float> Positions(float width, int steps);
    /// Destroys every child of `holder` and places the dividers for `steps`
    /// under it (none without a template).
    static void Rebuild(Engine::Scene& scene, Engine::RectTransform& holder, const Engine::Template* divider, float width,
                        int steps);
    /// Sets the slider's value, or tweens it there over `duration` (tagged with
    /// the slider) when smooth; a fill still running is stopped first.
    static void Fill(Engine::TweenSystem* tweens, Engine::Slider& slider, float value, bool isSmooth, float duration);
};

}  // namespace Game
