/*
 * Tests a circle against a rotated rectangle by working on the rectangle's four corners. They
 * overlap if the circle's centre lies inside or an edge comes within the radius; touching counts.
 */
#include "libs/extensions/CollisionDetection.h"

namespace Velmor::Extensions {

using Engine::Vec2;

bool CollisionDetection::TestCircleRectangle(Vec2 circleCenter, float circleRadius, Vec2 rectCenter, float rectWidth,
                                             float rectHeight, float rectAngle) {
    const auto b = CalculateBounds(rectCenter, rectWidth, rectHeight, rectAngle);
    // Needed for a small circle deep inside, which reaches no edge.
    if (IsPointInRectangle(circleCenter, b)) return true;
    for (int i = 0; i < 4; ++i)
        if (IsLineIntersectCircle(circleCenter, circleRadius, b[i], b[(i + 1) % 4])) return true;
    return false;
}

std::array<Vec2, 4> CollisionDetection::CalculateBounds(Vec2 center, float width, float height, float rotation) {
    const float rad = rotation * 0.017453292f;
    const float hw = width / 2, hh = height / 2;
    return {RotatePoint(center, -hw, hh, rad), RotatePoint(center, hw, hh, rad), RotatePoint(center, hw, -hh, rad),
            RotatePoint(center, -hw, -hh, rad)};
}

Vec2 CollisionDetection::RotatePoint(Vec2 center, float x, float y, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {c * x - s * y + center.x, c * y + s * x + center.y};
}

bool CollisionDetection::IsPointInRectangle(Vec2 p, const std::array<Vec2, 4>& bounds) {
    // Projects the point on the two sides meeting at corner [0]. For a 4 by 2 rectangle at the
    // origin, (1, 0) gives u = 12 of 16 and v = 2 of 4, so it is inside.
    const Vec2 a = bounds[0], ab = a - bounds[1], ad = a - bounds[3], ap = a - p;
    const float u = glm::dot(ap, ab), v = glm::dot(ap, ad);
    return 0 <= u && u <= glm::dot(ab, ab) && 0 <= v && v <= glm::dot(ad, ad);
}

bool CollisionDetection::IsLineIntersectCircle(Vec2 center, float radius, Vec2 p1, Vec2 p2) {
    const Vec2 d = p2 - p1;
    // With p1 == p2 the division is undefined: the foot is NaN and its term is false.
    const float t = glm::dot(center - p1, d) / glm::dot(d, d);
    const Vec2 foot = p1 + t * d;
    // The foot is on the segment when its distances to both ends add up to the length. From (0, 0)
    // to (4, 0), a centre at (6, 0) gives 6 + 2, not 4, so only the ends count.
    const bool onSegment =
        Engine::Math::Approximately(glm::length(p1 - foot) + glm::length(p2 - foot), glm::length(p1 - p2));
    const bool nearP1 = glm::length(center - p1) <= radius;
    const bool nearFoot = onSegment && glm::length(center - foot) <= radius;
    const bool nearP2 = glm::length(center - p2) <= radius;
    return nearP1 || nearFoot || nearP2;
}

}  // namespace Velmor::Extensions
