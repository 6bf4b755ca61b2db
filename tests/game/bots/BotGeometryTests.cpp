// The steering curve, turns, side points and the chase rule.
#include "game/bots/BotGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Game {
namespace {

using Engine::Vec3;

Vec3 Heading(float degreesRight) {
    float r = degreesRight * Engine::Math::DEG2RAD;
    return {std::sin(r), 0.0f, std::cos(r)};
}

struct SteerCase {
    float targetAngle;  // degrees to the right of the heading
    float steering;
};

class SteeringCurve : public ::testing::TestWithParam<SteerCase> {};

TEST_P(SteeringCurve, FollowsTheAngleToTheTarget) {
    const Vec3 forward{0, 0, 1};
    float a = BotGeometry::SignedAngle(forward, Heading(GetParam().targetAngle) * 12.0f);
    EXPECT_NEAR(BotGeometry::Steering(a), GetParam().steering, 1e-4f) << GetParam().targetAngle;
}

INSTANTIATE_TEST_SUITE_P(Cases, SteeringCurve,
                         ::testing::Values(SteerCase{0, 0}, SteerCase{4.9f, 0}, SteerCase{-5.0f, 0},
                                           SteerCase{17.5f, 0.5f}, SteerCase{-17.5f, -0.5f}, SteerCase{30, 1},
                                           SteerCase{45, 1}, SteerCase{-90, -1}, SteerCase{120, 1}));

TEST(BotGeometry, AngleToTheTargetCountsItsHeightAndATargetBehindTurnsFully) {
    // Straight ahead but 10 units up over 10 forward: 45° in space, so full steering would need a side;
    // with no side at all the sign is + and the size is what matters.
    EXPECT_NEAR(std::fabs(BotGeometry::SignedAngle({0, 0, 1}, {0, 10, 10})), 45.0f, 1e-3f);
    float behind = BotGeometry::SignedAngle({0, 0, 1}, {0, 0, -8});
    EXPECT_NEAR(std::fabs(behind), 180.0f, 1e-3f);
    EXPECT_EQ(std::fabs(BotGeometry::Steering(behind)), 1.0f);
    EXPECT_GT(BotGeometry::SignedAngle({0, 0, 1}, {1, 0, 0}), 0.0f);  // +x is to the right
}

TEST(BotGeometry, GroundDistanceIgnoresHeight) {
    EXPECT_FLOAT_EQ(BotGeometry::GroundDistance({0, 0, 0}, {3, 40, 4}), 5.0f);
}

TEST(BotGeometry, TurnsArePositiveToTheRight) {
    Vec3 right = BotGeometry::Turn({0, 0, 1}, 90);
    EXPECT_NEAR(right.x, 1.0f, 1e-5f);
    EXPECT_NEAR(right.z, 0.0f, 1e-5f);
    Vec3 p = BotGeometry::SidePoint({10, 0, 0}, {0, 0, 1}, -1, 45, 20);
    EXPECT_NEAR(p.x, 10 - 20 * std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(p.z, 20 * std::sqrt(0.5f), 1e-4f);
}

TEST(BotGeometry, AvoidPointTakesTheMirrorWithoutTestingItWhenTheFirstSideIsBlocked) {
    int tests = 0;
    auto blockedLeft = [&](const Vec3&, const Vec3& p) {
        ++tests;
        return p.x > 0;
    };
    Vec3 left = BotGeometry::AvoidPoint({0, 0, 0}, {0, 0, 1}, -1, 45, 20, blockedLeft);
    EXPECT_GT(left.x, 0.0f);
    EXPECT_EQ(tests, 1);
    Vec3 right = BotGeometry::AvoidPoint({0, 0, 0}, {0, 0, 1}, +1, 45, 20, blockedLeft);
    EXPECT_NEAR(right.x, 20 * std::sqrt(0.5f), 1e-4f);
}

TEST(BotGeometry, ChaseKeepsTheTargetFartherFromTheHeadingAndSwitchesToOneNearerToIt) {
    const Vec3 car{0, 0, 0}, forward{0, 0, 1};
    const Vec3 ahead{0, 0, 8}, side{-5, 0, 0};
    // Chasing the car ahead, a nearer one appears 90° aside: switch to it.
    EXPECT_FALSE(BotGeometry::KeepPreviousTarget(car, forward, ahead, side));
    // Chasing the one aside, a nearer one appears ahead: keep the one aside.
    EXPECT_TRUE(BotGeometry::KeepPreviousTarget(car, forward, side, {0, 0, 4}));
    // The same car as previous and nearest: kept.
    EXPECT_TRUE(BotGeometry::KeepPreviousTarget(car, forward, side, side));
}

}  // namespace
}  // namespace Game
