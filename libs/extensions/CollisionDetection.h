#pragma once
// 2D tests between a circle, a rotated rectangle and a segment (screen or
// plane coordinates). Rectangle angles are in degrees, RotatePoint's in radians.
#include "engine/math/Math.h"

#include <array>

namespace Velmor::Extensions {

class CollisionDetection {
public:
    static bool TestCircleRectangle(Engine::Vec2 circleCenter, float circleRadius, Engine::Vec2 rectCenter,
                                    float rectWidth, float rectHeight, float rectAngle);
    /// Corners: [0] top-left, [1] top-right, [2] bottom-right, [3] bottom-left (before rotation).
    static std::array<Engine::Vec2, 4> CalculateBounds(Engine::Vec2 center, float width, float height, float rotation);
    /// The offset (x, y) turned counter-clockwise by angle radians, placed at center.
    static Engine::Vec2 RotatePoint(Engine::Vec2 center, float x, float y, float angle);
    /// Edges count as inside; corner [2] is implied by the other three.
    static bool IsPointInRectangle(Engine::Vec2 point, const std::array<Engine::Vec2, 4>& bounds);
    static bool IsLineIntersectCircle(Engine::Vec2 center, float radius, Engine::Vec2 p1, Engine::Vec2 p2);
};

}  // namespace Velmor::Extensions
