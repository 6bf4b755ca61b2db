#pragma once
// The plane geometry behind the bots' steering and choices, free of the scene
// so that it can be checked on its own. Angles are in degrees; a rotation
// "to the right" turns clockwise seen from above (about the world up axis).
#include "engine/math/Math.h"

#include <functional>

namespace Game {

class BotGeometry {
public:
    static constexpr float STRAIGHT_ANGLE = 5.0f;     // degrees: no steering within this of the heading
    static constexpr float FULL_STEER_ANGLE = 30.0f;  // degrees: full steering from here on

    /// Signed angle about the world up axis from `from` to `to`: its size is
    /// the angle between them in space (heights included, 0..180), its sign
    /// + when `to` lies to the right.
    static float SignedAngle(const Engine::Vec3& from, const Engine::Vec3& to);
    /// Steering for a signed angle to the target: 0 within 5°, then rising
    /// linearly to ±1 at 30° and beyond.
    static float Steering(float signedAngle);
    /// Distance with both heights set to 0.
    static float GroundDistance(const Engine::Vec3& a, const Engine::Vec3& b);
    /// A direction turned about the world up axis (positive: to the right).
    static Engine::Vec3 Turn(const Engine::Vec3& direction, float degrees);
    /// +1 for angles >= 0, -1 otherwise.
    static float Side(float angle) { return angle >= 0 ? 1.0f : -1.0f; }

    /// origin + (forward turned by side × angle) × range.
    static Engine::Vec3 SidePoint(const Engine::Vec3& origin, const Engine::Vec3& forward, float side, float angle,
                                  float range);
    /// The side point on `firstSide` when `isOpen(origin, point)` says it can
    /// be driven to, else its mirror on the other side, untested.
    using OpenTest = std::function<bool(const Engine::Vec3& origin, const Engine::Vec3& point)>;
    static Engine::Vec3 AvoidPoint(const Engine::Vec3& origin, const Engine::Vec3& forward, float firstSide,
                                   float angle, float range, const OpenTest& isOpen);

    /// The chase rule: the bot keeps its previous target when that one lies
    /// at least as far from its heading as the nearest candidate. Both angles
    /// are taken between (car − other car) and the car's forward direction.
    static bool KeepPreviousTarget(const Engine::Vec3& carPosition, const Engine::Vec3& carForward,
                                   const Engine::Vec3& previous, const Engine::Vec3& nearest);
};

}  // namespace Game
