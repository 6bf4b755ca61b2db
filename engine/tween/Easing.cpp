/*
 * Computes easing curves from a small set of "in" shapes that run from 0 to 1. Evaluate clamps the
 * time, settles the shape parameters and picks a curve; Out and InOut derive most of the other
 * forms by mirroring the "in" shape. Bounce goes the other way: its "out" form is the base and the
 * "in" form is the mirror. The mirrored halves join without a jump only because each shape gives 1
 * at 1.
 */
#include "engine/tween/Easing.h"

#include <cmath>

namespace Engine {

namespace {

constexpr float PI = 3.14159265358979f;
constexpr float HALF_PI = PI / 2.0f;
constexpr float TWO_PI = PI * 2.0f;

// Four parabolas with the same steepness. N equals D squared, so the first reaches 1 at t = 1/D,
// about 0.364. The later arcs are centred on 1.5/D, 2.25/D and 2.625/D, and their added constants
// are their lowest points, chosen so that neighbours meet at 1: at t = 2/D the second gives 0.25 +
// 0.75. Changing one constant breaks a joint.
float OutBounce(float t) {
    constexpr float N = 7.5625f;
    constexpr float D = 2.75f;
    if (t < 1.0f / D) return N * t * t;
    if (t < 2.0f / D) {
        t -= 1.5f / D;
        return N * t * t + 0.75f;
    }
    if (t < 2.5f / D) {
        t -= 2.25f / D;
        return N * t * t + 0.9375f;
    }
    t -= 2.625f / D;
    return N * t * t + 0.984375f;
}

/// Penner's elastic in: a decaying sine, amplitude a (at least 1) and period p.
float InElastic(float t, float a, float p) {
    // The decaying sine is not exactly 0 at the start, so both ends are pinned.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    float s;
    if (a < 1.0f) {
        a = 1.0f;
        s = p / 4.0f;
    } else {
        // This phase shift makes the sine equal -1/a at the end, so the curve arrives at 1 for any
        // amplitude. For a = 1 it comes to p / 4, the value used above.
        s = p / TWO_PI * std::asin(1.0f / a);
    }
    t -= 1.0f;
    return -(a * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * TWO_PI / p));
}

/// The in-out form of an in curve: the in curve on the first half, its mirror on the second.
template <class In>
float InOut(float t, In in) {
    // With the quadratic, t = 0.25 gives 0.25 * 0.5 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
    return t < 0.5f ? in(t * 2.0f) * 0.5f : 1.0f - in((1.0f - t) * 2.0f) * 0.5f;
}
/// The out form of an in curve: its mirror.
template <class In>
float Out(float t, In in) {
    return 1.0f - in(1.0f - t);
}

}  // namespace

float Easing::Evaluate(Ease ease, float t) { return Evaluate(ease, t, 0.0f, 0.0f); }

float Easing::Evaluate(Ease ease, float t, float overshootOrAmplitude, float period) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    // One argument serves both families: the back curves read it as s, the elastic ones as a. Zero
    // or less selects the default, which is what the short overload relies on.
    const float s = overshootOrAmplitude > 0.0f ? overshootOrAmplitude : DEFAULT_OVERSHOOT;
    const float a = overshootOrAmplitude > 0.0f ? overshootOrAmplitude : DEFAULT_ELASTIC_AMPLITUDE;
    auto quad = [](float x) { return x * x; };
    auto cubic = [](float x) { return x * x * x; };
    auto quart = [](float x) { return x * x * x * x; };
    auto quint = [](float x) { return x * x * x * x * x; };
    auto sine = [](float x) { return 1.0f - std::cos(x * HALF_PI); };
    // Without the test, x = 0 would give 2^-10, about 0.001, and the tween would start with a
    // small jump.
    auto expo = [](float x) { return x <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (x - 1.0f)); };
    auto circ = [](float x) { return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - x * x)); };
    // Negative while x is below s / (s + 1), about 0.63 with the default; that is the pull
    // backwards before the move.
    auto back = [s](float x) { return x * x * ((s + 1.0f) * x - s); };
    auto bounce = [](float x) { return 1.0f - OutBounce(1.0f - x); };
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return quad(t);
        case Ease::OutQuad: return Out(t, quad);
        case Ease::InOutQuad: return InOut(t, quad);
        case Ease::InCubic: return cubic(t);
        case Ease::OutCubic: return Out(t, cubic);
        case Ease::InOutCubic: return InOut(t, cubic);
        case Ease::InQuart: return quart(t);
        case Ease::OutQuart: return Out(t, quart);
        case Ease::InOutQuart: return InOut(t, quart);
        case Ease::InQuint: return quint(t);
        case Ease::OutQuint: return Out(t, quint);
        case Ease::InOutQuint: return InOut(t, quint);
        case Ease::InSine: return sine(t);
        case Ease::OutSine: return std::sin(t * HALF_PI);
        case Ease::InOutSine: return -0.5f * (std::cos(PI * t) - 1.0f);
        case Ease::InExpo: return expo(t);
        case Ease::OutExpo: return t >= 1.0f ? 1.0f : Out(t, expo);
        case Ease::InOutExpo: return t <= 0.0f ? 0.0f : (t >= 1.0f ? 1.0f : InOut(t, expo));
        case Ease::InCirc: return circ(t);
        case Ease::OutCirc: return Out(t, circ);
        case Ease::InOutCirc: return InOut(t, circ);
        case Ease::InBack: return back(t);
        case Ease::OutBack: return Out(t, back);
        case Ease::InOutBack: {
            // Penner scales the overshoot for the in-out form so each half overshoots as much.
            const float s2 = s * 1.525f;
            auto back2 = [s2](float x) { return x * x * ((s2 + 1.0f) * x - s2); };
            return InOut(t, back2);
        }
        case Ease::InElastic: return InElastic(t, a, period > 0.0f ? period : DEFAULT_ELASTIC_PERIOD);
        case Ease::OutElastic:
            return Out(t, [&](float x) { return InElastic(x, a, period > 0.0f ? period : DEFAULT_ELASTIC_PERIOD); });
        case Ease::InOutElastic: {
            // Penner's longer default period for the in-out form.
            const float p = period > 0.0f ? period : 0.45f;
            return InOut(t, [&](float x) { return InElastic(x, a, p); });
        }
        case Ease::InBounce: return bounce(t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return InOut(t, bounce);
    }
    // Reached only by a value outside the enumerators, which then eases linearly.
    return t;
}

}  // namespace Engine
