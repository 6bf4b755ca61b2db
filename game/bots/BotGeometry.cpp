/*
 * Pure vector arithmetic for the bot tasks: signed angles become steering amounts, headings become
 * swerve points, and two candidate positions become a keep-or-switch answer. Nothing is stored
 * between calls, so they may come in any order. The world enters only through the isOpen callback,
 * which AvoidPoint calls once.
 */
#include "game/bots/BotGeometry.h"

#include <cmath>

namespace Game {

using Engine::Vec3;
namespace Math = Engine::Math;

float BotGeometry::SignedAngle(const Vec3& from, const Vec3& to) { return Math::SignedAngle(from, to, Math::UP); }

float BotGeometry::Steering(float signedAngle) {
    float size = std::fabs(signedAngle);
    if (size <= STRAIGHT_ANGLE) return 0.0f;
    // Maps 5..30 degrees onto 0..1: an angle of -17.5 gives (17.5 - 5) / 25 = 0.5, and Side then
    // makes it -0.5.
    float t = Math::Clamp01((size - STRAIGHT_ANGLE) / (FULL_STEER_ANGLE - STRAIGHT_ANGLE));
    return Side(signedAngle) * t;
}

float BotGeometry::GroundDistance(const Vec3& a, const Vec3& b) {
    return glm::length(Vec3(a.x - b.x, 0.0f, a.z - b.z));
}

Vec3 BotGeometry::Turn(const Vec3& direction, float degrees) { return Math::AngleAxis(degrees, Math::UP) * direction; }

Vec3 BotGeometry::SidePoint(const Vec3& origin, const Vec3& forward, float side, float angle, float range) {
    return origin + Turn(forward, side * angle) * range;
}

Vec3 BotGeometry::AvoidPoint(const Vec3& origin, const Vec3& forward, float firstSide, float angle, float range,
                             const OpenTest& isOpen) {
    // firstSide must be +1 or -1, because it scales the angle and its negation yields the mirrored
    // point.
    Vec3 first = SidePoint(origin, forward, firstSide, angle, range);
    if (isOpen(origin, first)) return first;
    return SidePoint(origin, forward, -firstSide, angle, range);
}

bool BotGeometry::KeepPreviousTarget(const Vec3& carPosition, const Vec3& carForward, const Vec3& previous,
                                     const Vec3& nearest) {
    // The vectors point from the other car back to this one, so a car dead ahead measures 180 and
    // one dead behind 0. With previous at 90 and nearest at 180, previous is kept.
    float toPrevious = Math::Angle(carPosition - previous, carForward);
    float toNearest = Math::Angle(carPosition - nearest, carForward);
    return toPrevious <= toNearest;
}

}  // namespace Game
