#pragma once
// The shared value types of the whole game: Vec2, Vec3 (y up), Quat, Rgba.
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include <cmath>

namespace Engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;  // stored w, x, y, z by glm; built with Quat(w, x, y, z)
using Mat4 = glm::mat4;

/// A colour of four floats in 0..1.
struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Rgba() = default;
    constexpr Rgba(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Rgba&) const = default;
    static constexpr Rgba White() { return {1, 1, 1, 1}; }
    static constexpr Rgba Black() { return {0, 0, 0, 1}; }
    static constexpr Rgba Clear() { return {0, 0, 0, 0}; }
    Vec4 ToVec4() const { return {r, g, b, a}; }
};

inline Rgba Lerp(const Rgba& a, const Rgba& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace Math {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float DEG2RAD = PI / 180.0f;
inline constexpr float RAD2DEG = 180.0f / PI;

inline const Vec3 FORWARD{0, 0, 1};
inline const Vec3 UP{0, 1, 0};
inline const Vec3 RIGHT{1, 0, 0};

inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
/// Approximate float equality: difference below 1e-6 of the larger magnitude (or a tiny absolute floor).
inline bool Approximately(float a, float b) {
    float m = std::fmax(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::fmax(1e-6f * m, 1.1754944e-38f * 8.0f);
}
/// Moves current towards target by at most maxDelta.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

/// Rotation from Euler angles in degrees, applied Z, then X, then Y (yaw last), as scene content writes them.
Quat Euler(const Vec3& degrees);
inline Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }
/// Euler angles in degrees (each in [0, 360)) of a rotation built by Euler().
Vec3 ToEuler(const Quat& q);
/// Rotation about an axis by an angle in degrees.
Quat AngleAxis(float degrees, const Vec3& axis);
/// Rotation whose forward (+Z) looks along dir, with up as close to `up` as possible.
Quat LookRotation(const Vec3& dir, const Vec3& up = Vec3{0, 1, 0});
/// Unsigned angle in degrees between two vectors (0 when either is zero).
float Angle(const Vec3& a, const Vec3& b);
/// Signed angle in degrees from a to b about axis.
float SignedAngle(const Vec3& a, const Vec3& b, const Vec3& axis);
/// Angle in degrees between two rotations.
float Angle(const Quat& a, const Quat& b);
/// Normalised vector, or zero for a (near) zero one.
Vec3 SafeNormalize(const Vec3& v);
/// Projection of v on the plane with the given normal.
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal);
/// Moves current towards target by at most maxDelta.
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
/// Rotates from towards to by at most maxDegrees.
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
/// Shortest difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float current, float target);

}  // namespace Math
}  // namespace Engine
