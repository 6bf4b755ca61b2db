#pragma once
// Robert Penner's easing curves. Each maps the fraction of a tween's time in
// 0..1 to the fraction of its way: 0 at 0 and 1 at 1; the back and elastic
// curves overshoot in between. Content names them as written in WY_ENUM below.
#include "engine/content/FieldCodec.h"

namespace Engine {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

class Easing {
public:
    /// The default curve of every tween.
    static constexpr Ease DEFAULT = Ease::OutQuad;
    /// How far the back curves overshoot (10 % with Penner's constant).
    static constexpr float DEFAULT_OVERSHOOT = 1.70158f;
    static constexpr float DEFAULT_ELASTIC_AMPLITUDE = 1.0f;
    static constexpr float DEFAULT_ELASTIC_PERIOD = 0.3f;  // of the whole tween; 0.45 for InOutElastic

    /// The eased fraction of t (clamped to 0..1) with the default shape.
    static float Evaluate(Ease ease, float t);
    /// With a shape: `overshootOrAmplitude` is the back curves' overshoot or the
    /// elastic curves' amplitude; `period` the elastic period (0: the default).
    static float Evaluate(Ease ease, float t, float overshootOrAmplitude, float period);
};

}  // namespace Engine

WY_ENUM(Engine::Ease, "Linear", "InQuad", "OutQuad", "InOutQuad", "InCubic", "OutCubic", "InOutCubic", "InQuart",
        "OutQuart", "InOutQuart", "InQuint", "OutQuint", "InOutQuint", "InSine", "OutSine", "InOutSine", "InExpo",
        "OutExpo", "InOutExpo", "InCirc", "OutCirc", "InOutCirc", "InBack", "OutBack", "InOutBack", "InElastic",
        "OutElastic", "InOutElastic", "InBounce", "OutBounce", "InOutBounce")
