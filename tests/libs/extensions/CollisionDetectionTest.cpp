/*
 * Checks the plane geometry helpers against cases worked out by hand: corners of a turned
 * rectangle, circle against rectangle, segment against circle, and point in rectangle. The cases
 * sit on or just beside a boundary, since touching counts as a hit throughout.
 */
#include "libs/extensions/CollisionDetection.h"

#include <gtest/gtest.h>

using Engine::Vec2;
using Velmor::Extensions::CollisionDetection;

namespace {

void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}

TEST(CollisionDetection, BoundsAreTheRotatedCornersInOrder) {
    // Half sizes are 2 and 1, so the first corner is (10 - 2, 20 + 1) = (8, 21), and the rest
    // follow clockwise with y pointing up.
    auto b = CollisionDetection::CalculateBounds({10, 20}, 4, 2, 0);
    ExpectNear(b[0], {8, 21});
    ExpectNear(b[1], {12, 21});
    ExpectNear(b[2], {12, 19});
    ExpectNear(b[3], {8, 19});
    // A quarter turn counter-clockwise.
    b = CollisionDetection::CalculateBounds({0, 0}, 4, 2, 90);
    // A quarter turn maps an offset (x, y) to (-y, x), so the first corner (-2, 1) lands on (-1,
    // -2).
    ExpectNear(b[0], {-1, -2});
    ExpectNear(b[1], {-1, 2});
    // The first argument is the centre and the next two are the offset to turn. Half a turn makes
    // (1, 0) into (-1, 0), and adding (1, 1) gives (0, 1). The angle is in radians here, unlike
    // the degrees above.
    ExpectNear(CollisionDetection::RotatePoint({1, 1}, 1, 0, Engine::Math::PI), {0, 1});
}

TEST(CollisionDetection, CircleAgainstARotatedRectangle) {
    struct Case {
        Vec2 center;
        float radius;
        float angle;
        bool expected;
        const char* what;
    } cases[] = {
        {{0, 0}, 0.1f, 0, true, "centre inside"},
        {{2, 0}, 0.0f, 0, true, "centre on an edge"},
        {{2.5f, 0}, 0.5f, 0, true, "touches an edge"},
        {{2.6f, 0}, 0.5f, 0, false, "short of an edge"},
        {{5, 5}, 5.0f, 0, true, "grazes the corner (2, 1) exactly"},
        {{5, 5}, 4.99f, 0, false, "just misses the corner"},
        {{0, 1.8f}, 0.1f, 0, false, "above the unrotated rectangle"},
        {{0, 1.8f}, 0.1f, 90, true, "inside once turned a quarter"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CollisionDetection::TestCircleRectangle(c.center, c.radius, {0, 0}, 4, 2, c.angle), c.expected) << c.what;
}

TEST(CollisionDetection, SegmentAgainstACircle) {
    EXPECT_TRUE(CollisionDetection::IsLineIntersectCircle({0, 1}, 1, {-5, 0}, {5, 0})) << "tangent to the middle";
    EXPECT_FALSE(CollisionDetection::IsLineIntersectCircle({0, 1.1f}, 1, {-5, 0}, {5, 0}));
    // The endless line passes only 0.5 away, but the nearest point of the segment is its end (5,
    // 0), about 3.04 away.
    EXPECT_FALSE(CollisionDetection::IsLineIntersectCircle({8, 0.5f}, 1, {-5, 0}, {5, 0})) << "foot past the end";
    EXPECT_TRUE(CollisionDetection::IsLineIntersectCircle({5.5f, 0.5f}, 1, {-5, 0}, {5, 0})) << "near an end";
    // A degenerate segment is a point.
    EXPECT_TRUE(CollisionDetection::IsLineIntersectCircle({0, 0}, 1, {0.5f, 0.5f}, {0.5f, 0.5f}));
    // The point is about 0.71 from the centre, inside radius 1 but outside 0.5.
    EXPECT_FALSE(CollisionDetection::IsLineIntersectCircle({0, 0}, 0.5f, {0.5f, 0.5f}, {0.5f, 0.5f}));
}

TEST(CollisionDetection, PointInRectangleCountsEdges) {
    auto b = CollisionDetection::CalculateBounds({0, 0}, 2, 2, 0);
    EXPECT_TRUE(CollisionDetection::IsPointInRectangle({1, 1}, b));
    EXPECT_TRUE(CollisionDetection::IsPointInRectangle({-1, 0}, b));
    EXPECT_FALSE(CollisionDetection::IsPointInRectangle({1.01f, 0}, b));
}

}  // namespace
