#pragma once
// The camera-shake service: one instance, bound in the scene's container and
// advanced by the CameraBrain on the game clock. A shake ramps up over its
// fade-in, then (ShakeOnce) straight down over its fade-out. Its noise is a
// smooth random wave per axis whose pace is the roughness; overlapping shakes
// add up. Offsets: position in world units (noise × magnitude × fade ×
// positional influence), rotation in Euler degrees (× rotational influence).
#include "engine/math/Math.h"

#include <vector>

namespace Engine {

struct ShakeSettings {
    float magnitude = 1;     // strength
    float roughness = 0.7f;  // pace of the jitter
    float fadeIn = 0.2f;     // s
    float fadeOut = 0.2f;    // s
    Vec3 positionInfluence{0.15f, 0.15f, 0.15f};  // per axis
    Vec3 rotationInfluence{1, 1, 1};              // per axis
};

class CameraShake {
public:
    /// Starts a shake that fades in, then out; returns its id.
    int ShakeOnce(const ShakeSettings& settings);
    int ShakeOnce(float magnitude, float roughness, float fadeIn, float fadeOut, const Vec3& positionInfluence,
                  const Vec3& rotationInfluence);
    /// Starts a shake that holds after its fade-in until Stop(id).
    int StartShake(const ShakeSettings& settings);
    /// Fades a shake out over `fadeOut` seconds (its own fade-out when negative).
    void Stop(int id, float fadeOut = -1);
    void Clear();

    /// Advances every shake by `seconds` and sums their offsets.
    void Update(float seconds);
    const Vec3& PositionOffset() const { return _position; }
    const Vec3& RotationOffset() const { return _rotation; }
    int ActiveCount() const { return static_cast<int>(_shakes.size()); }
    /// Fade (0..1) of a shake, or -1 once it is over.
    float FadeOf(int id) const;

    /// Smooth noise in about [-0.5, 0.5], the same for the same inputs.
    static float Noise(float t, float seed);

private:
    enum class Phase { FadingIn, Holding, FadingOut };
    struct Instance {
        int id;
        ShakeSettings settings;
        bool sustain;
        Phase phase;
        float fade;      // 0..1
        float fadeOut;   // s, the fade-out in use
        float tick;      // noise time
        Vec3 seed;       // per-axis offsets into the noise
    };
    int Start(const ShakeSettings& s, bool sustain);

    std::vector<Instance> _shakes;
    Vec3 _position{0, 0, 0}, _rotation{0, 0, 0};
    int _nextId = 1;
};

}  // namespace Engine
