#pragma once
// Easing curves for the UI's own animations (views, smooth bars).
#include "engine/content/FieldCodec.h"

namespace Engine {

enum class UiEase { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InBack, OutBack };

class UiEasing {
public:
    /// The eased value of t in 0..1 (t is clamped).
    static float Evaluate(UiEase ease, float t);
};

}  // namespace Engine

WY_ENUM(Engine::UiEase, "Linear", "InQuad", "OutQuad", "InOutQuad", "InCubic", "OutCubic", "InOutCubic", "InBack",
        "OutBack")
