/*
 * Converts between quaternions and angles in degrees, and offers vector and rotation helpers.
 * Several of them compare lengths or angles with a small threshold first and return a fixed result
 * where a division would break down.
 */
#include "engine/math/Math.h"

#include <algorithm>

namespace Engine::Math {

Quat Euler(const Vec3& d) {
    Quat qx = glm::angleAxis(d.x * DEG2RAD, Vec3{1, 0, 0});
    Quat qy = glm::angleAxis(d.y * DEG2RAD, Vec3{0, 1, 0});
    Quat qz = glm::angleAxis(d.z * DEG2RAD, Vec3{0, 0, 1});
    // Applied right to left: z turns first, then x, then y. The formulas in ToEuler hold for this
    // order only.
    return qy * qx * qz;
}

static float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    // fmod keeps the sign, so -90 becomes 270. A tiny negative plus 360 can round to exactly 360,
    // which the next line turns into 0.
    if (r < 0) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

Vec3 ToEuler(const Quat& qIn) {
    Quat q = glm::normalize(qIn);
    // Inverse of q = qy * qx * qz.
    float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    // Rounding can push the value just past 1, where asin gives NaN.
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y, z;
    if (std::fabs(sinX) < 0.9999f) {
        y = std::atan2(2.0f * (q.w * q.y + q.x * q.z), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        z = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    } else {
        // With x near 90 or -90 degrees, y and z turn about the same axis; z is set to 0 and y
        // takes the whole turn.
        y = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        z = 0.0f;
    }
    return {Wrap360(x * RAD2DEG), Wrap360(y * RAD2DEG), Wrap360(z * RAD2DEG)};
}

Quat AngleAxis(float degrees, const Vec3& axis) { return glm::angleAxis(degrees * DEG2RAD, SafeNormalize(axis)); }

Quat LookRotation(const Vec3& dirIn, const Vec3& upIn) {
    Vec3 f = SafeNormalize(dirIn);
    if (glm::length(f) < 0.5f) return Quat(1, 0, 0, 0);
    Vec3 up = upIn;
    // An up parallel to f would give a zero cross product, so another axis steps in: Y, or Z when
    // f is itself near vertical.
    if (std::fabs(glm::dot(f, SafeNormalize(up))) > 0.9999f) up = std::fabs(f.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{0, 0, 1};
    Vec3 r = glm::normalize(glm::cross(up, f));
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

float Angle(const Vec3& a, const Vec3& b) {
    float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-8f || lb < 1e-8f) return 0.0f;
    float c = std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
    return std::acos(c) * RAD2DEG;
}

float SignedAngle(const Vec3& a, const Vec3& b, const Vec3& axis) {
    float unsignedAngle = Angle(a, b);
    // Turning from X to Y is +90 about Z and -90 about -Z. Exactly opposite vectors give +180.
    float s = glm::dot(axis, glm::cross(a, b));
    return s < 0 ? -unsignedAngle : unsignedAngle;
}

float Angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, hence fabs. Angles under roughly 0.16 degrees come out as 0,
    // and RotateTowards then returns its target.
    float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * RAD2DEG;
}

Vec3 SafeNormalize(const Vec3& v) {
    float l = glm::length(v);
    return l < 1e-8f ? Vec3{0, 0, 0} : v / l;
}

Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal) {
    float sq = glm::dot(normal, normal);
    if (sq < 1e-12f) return v;
    // Dividing by the squared length lets the normal have any length.
    return v - normal * (glm::dot(v, normal) / sq);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    Vec3 d = target - current;
    float l = glm::length(d);
    // Returning the target itself prevents overshoot and lets callers arrive exactly.
    if (l <= maxDelta || l < 1e-8f) return target;
    return current + d / l * maxDelta;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle < 1e-5f) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float DeltaAngle(float current, float target) {
    float d = std::fmod(target - current, 360.0f);
    // Keeps the result above -180 and up to 180: from 350 to 10 the difference -340 becomes 20.
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

}  // namespace Engine::Math
