/*
 * Keeps a list of running shakes and turns them into one position and one rotation offset per
 * update. Starting a shake adds an entry with random seeds; an update moves fades and noise times
 * on, drops finished shakes and sums the rest. The offsets are rebuilt from zero, so they must be
 * read after the update.
 */
#include "engine/camera/CameraShake.h"

#include "engine/random/PresentationRandom.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine {
namespace {

constexpr float TICKS_PER_ROUGHNESS = 10.0f;  // noise units per second at roughness 1
// Steps of a frame do not sum exactly to a fade time: this close counts as there.
constexpr float FADE_EPSILON = 1e-4f;

// Hashes a lattice point and a seed to a fixed slope; the unsigned arithmetic lets the products
// wrap.
float Gradient(int32_t i, float seed) {
    uint32_t h = static_cast<uint32_t>(i) * 374761393u + static_cast<uint32_t>(seed * 1000.0f) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFF) / 32767.5f - 1.0f;  // -1..1
}

}  // namespace

float CameraShake::Noise(float t, float seed) {
    float f = std::floor(t);
    auto i = static_cast<int32_t>(f);
    float x = t - f;
    // Each slope contributes zero at its own lattice point, so the noise is 0 at whole t; slopes 1
    // and -1 give 0.5 at x = 0.5.
    float a = Gradient(i, seed) * x, b = Gradient(i + 1, seed) * (x - 1.0f);
    float s = x * x * (3.0f - 2.0f * x);
    return (a + (b - a) * s);  // gradient noise: within ±0.5
}

int CameraShake::ShakeOnce(const ShakeSettings& settings) { return Start(settings, false); }

int CameraShake::ShakeOnce(float magnitude, float roughness, float fadeIn, float fadeOut, const Vec3& positionInfluence,
                           const Vec3& rotationInfluence) {
    return Start({magnitude, roughness, fadeIn, fadeOut, positionInfluence, rotationInfluence}, false);
}

int CameraShake::StartShake(const ShakeSettings& settings) { return Start(settings, true); }

int CameraShake::Start(const ShakeSettings& s, bool sustain) {
    Instance in{_nextId++, s, sustain, Phase::FadingIn, 0, std::max(s.fadeOut, 0.0f), 0,
                {PresentationRandom::Range(0.0f, 100.0f), PresentationRandom::Range(0.0f, 100.0f), PresentationRandom::Range(0.0f, 100.0f)}};
    // No fade-in means full strength at once, which also keeps Update from dividing by a zero
    // fadeIn.
    if (s.fadeIn <= 0) {
        in.fade = 1;
        in.phase = sustain ? Phase::Holding : Phase::FadingOut;
    }
    _shakes.push_back(in);
    return in.id;
}

void CameraShake::Stop(int id, float fadeOut) {
    for (Instance& s : _shakes)
        if (s.id == id) {
            // The fade falls from where it stands: a shake stopped at 0.5 with a 0.2 s fade-out
            // ends after 0.1 s.
            s.phase = Phase::FadingOut;
            s.sustain = false;
            if (fadeOut >= 0) s.fadeOut = fadeOut;
        }
}

void CameraShake::Clear() {
    _shakes.clear();
    _position = _rotation = Vec3{0, 0, 0};
}

float CameraShake::FadeOf(int id) const {
    for (const Instance& s : _shakes)
        if (s.id == id) return s.fade;
    return -1;
}

void CameraShake::Update(float dt) {
    _position = _rotation = Vec3{0, 0, 0};
    if (dt < 0) dt = 0;
    for (Instance& s : _shakes) {
        if (s.phase == Phase::FadingIn) {
            s.fade += dt / s.settings.fadeIn;
            if (s.fade >= 1 - FADE_EPSILON) {
                s.fade = 1;
                s.phase = s.sustain ? Phase::Holding : Phase::FadingOut;
            }
        } else if (s.phase == Phase::FadingOut) {
            s.fade = s.fadeOut > 0 ? s.fade - dt / s.fadeOut : 0.0f;
        }
        // The pace follows the fade too: roughness 0.7 gives 7 noise units a second at full fade,
        // 3.5 at half.
        s.tick += dt * s.settings.roughness * TICKS_PER_ROUGHNESS * std::max(s.fade, 0.0f);
    }
    // Done before the sum, so a spent shake, whose fade may be below zero, adds no offset.
    std::erase_if(_shakes, [](const Instance& s) { return s.phase == Phase::FadingOut && s.fade <= FADE_EPSILON; });
    for (const Instance& s : _shakes) {
        float amp = s.settings.magnitude * s.fade;
        Vec3 n{Noise(s.tick, s.seed.x), Noise(s.tick, s.seed.y), Noise(s.tick, s.seed.z)};
        _position += n * amp * s.settings.positionInfluence;
        _rotation += n * amp * s.settings.rotationInfluence;
    }
}

}  // namespace Engine
