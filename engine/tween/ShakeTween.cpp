#include "engine/tween/ShakeTween.h"

#include "engine/random/PresentationRandom.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

/// A random unit vector on the axes that shake (mask components 0 or 1).
Vec3 RandomDirection(const Vec3& mask) {
    for (int tries = 0; tries < 16; ++tries) {
        Vec3 v{PresentationRandom::Range(-1.0f, 1.0f) * mask.x, PresentationRandom::Range(-1.0f, 1.0f) * mask.y,
               PresentationRandom::Range(-1.0f, 1.0f) * mask.z};
        float len = glm::length(v);
        if (len > 1e-3f) return v / len;
    }
    Vec3 v = mask;
    float len = glm::length(v);
    return len > 0 ? v / len : Vec3{0, 0, 0};
}

}  // namespace

ShakeTween::ShakeTween(std::function<void()> capture, std::function<void(const Vec3&)> apply, float duration,
                       const ShakeTweenSettings& settings)
    : Tween(duration), _capture(std::move(capture)), _apply(std::move(apply)), _snapping(settings.snapping) {
    SetEase(Ease::Linear);
    const Vec3 strength = settings.strength;
    const Vec3 mask{strength.x != 0 ? 1.0f : 0.0f, strength.y != 0 ? 1.0f : 0.0f, strength.z != 0 ? 1.0f : 0.0f};
    const int steps = std::max(2, static_cast<int>(std::lround(std::max(1, settings.vibrato) * _duration)));
    // How far each new direction may stray from straight back, 0..1.
    const float stray = std::clamp(settings.randomness, 0.0f, 180.0f) / 180.0f;

    _points.reserve(static_cast<size_t>(steps) + 1);
    _points.push_back(Vec3{0, 0, 0});
    Vec3 direction = RandomDirection(mask);
    for (int i = 1; i < steps; ++i) {
        float fade = settings.fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(steps) : 1.0f;
        // A little random reach too, so a shake on one axis does not tick like a metronome.
        float reach = fade * (1.0f - 0.5f * stray * PresentationRandom::Value());
        _points.push_back(direction * strength * reach);
        Vec3 next = -direction * (1.0f - stray) + RandomDirection(mask) * stray;
        float len = glm::length(next);
        direction = len > 1e-3f ? next / len : -direction;
    }
    _points.push_back(Vec3{0, 0, 0});
}

Vec3 ShakeTween::OffsetAt(double position) const {
    if (_duration <= 0) return Vec3{0, 0, 0};
    double u = std::clamp(position / _duration, 0.0, 1.0) * static_cast<double>(_points.size() - 1);
    size_t i = std::min(static_cast<size_t>(u), _points.size() - 2);
    float f = static_cast<float>(u - static_cast<double>(i));
    Vec3 offset = _points[i] + (_points[i + 1] - _points[i]) * f;
    if (_snapping) offset = Vec3{std::round(offset.x), std::round(offset.y), std::round(offset.z)};
    return offset;
}

void ShakeTween::Startup() {
    if (_capture) _capture();
}

void ShakeTween::Render(double position, bool) {
    if (!_apply) return;
    // The ease shapes the walk along the path (linear by default).
    double eased = static_cast<double>(EasedFraction(position)) * _duration;
    _apply(OffsetAt(eased));
}

}  // namespace Engine
