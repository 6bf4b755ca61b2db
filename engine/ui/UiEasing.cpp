/*
 * Maps linear progress to eased progress with one polynomial per curve, each running from 0 at the
 * start to 1 at the end.
 */
#include "engine/ui/UiEasing.h"

namespace Engine {

float UiEasing::Evaluate(UiEase ease, float t) {
    t = Math::Clamp01(t);
    constexpr float BACK = 1.70158f;
    switch (ease) {
        case UiEase::Linear: return t;
        case UiEase::InQuad: return t * t;
        case UiEase::OutQuad: return 1 - (1 - t) * (1 - t);
        case UiEase::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case UiEase::InCubic: return t * t * t;
        case UiEase::OutCubic: return 1 - (1 - t) * (1 - t) * (1 - t);
        case UiEase::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
        // Dips below 0 before rising: t = 0.5 gives about -0.088.
        case UiEase::InBack: return t * t * ((BACK + 1) * t - BACK);
        // Mirrors InBack and overshoots 1: t = 0.5 gives about 1.088.
        case UiEase::OutBack: {
            float u = t - 1;
            return 1 + u * u * ((BACK + 1) * u + BACK);
        }
    }
    return t;
}

}  // namespace Engine
