// Shakes: a path drawn from the seeded generator that stays within its
// strength, fades, snaps, and always comes back to where it started.
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"

#include "engine/random/Random.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;

namespace {

// The path is drawn from the generator while the tween is constructed, so the seeding must come
// right before it. The tween gets null arguments because it is never played; only its points are
// read.
std::vector<Vec3> PathFor(uint64_t seed, const ShakeTweenSettings& settings, float duration = 1.0f) {
    Random::Seed(seed);
    ShakeTween shake(nullptr, nullptr, duration, settings);
    return shake.Points();
}

// The range is half open: the point at index to is not looked at.
float LargestOffset(const std::vector<Vec3>& points, size_t from, size_t to) {
    float m = 0;
    for (size_t i = from; i < to; ++i) m = std::max(m, glm::length(points[i]));
    return m;
}

}  // namespace

TEST(Shake, SameSeedSamePathAndItEndsAtZero) {
    ShakeTweenSettings s;
    s.strength = Vec3{1, 2, 0};
    EXPECT_EQ(PathFor(7, s), PathFor(7, s));
    EXPECT_NE(PathFor(7, s), PathFor(8, s));
    auto path = PathFor(7, s);
    EXPECT_EQ(path.size(), 11u);  // vibrato 10 over 1 s: ten steps
    EXPECT_EQ(path.front(), Vec3(0, 0, 0));
    EXPECT_EQ(path.back(), Vec3(0, 0, 0));
}

TEST(Shake, StaysWithinItsStrengthOnTheAxesThatShake) {
    for (float randomness : {0.0f, 90.0f, 180.0f}) {
        ShakeTweenSettings s;
        s.strength = Vec3{0.5f, 0, 3};
        s.randomness = randomness;
        s.fadeOut = false;
        s.vibrato = 30;
        auto path = PathFor(3, s, 2.0f);
        // 30 steps a second for 2 s, plus the starting point: 61.
        EXPECT_EQ(path.size(), 61u);
        for (const Vec3& p : path) {
            EXPECT_LE(std::fabs(p.x), 0.5f + 1e-5f);
            EXPECT_EQ(p.y, 0.0f);
            EXPECT_LE(std::fabs(p.z), 3.0f + 1e-5f);
        }
        // Makes sure the path moves at all; a path of zeros would pass the limits above.
        EXPECT_GT(LargestOffset(path, 0, path.size()), 1.0f) << randomness;
    }
}

TEST(Shake, ZeroRandomnessTurnsStraightBackAndFadeOutShrinks) {
    ShakeTweenSettings s;
    s.strength = Vec3{1, 0, 0};
    s.randomness = 0;
    s.vibrato = 20;
    auto path = PathFor(11, s);
    // With no randomness each point lies on the opposite side of the one before, so the product is
    // negative. The first and last points are zero and would give 0, hence the start at 2 and the
    // stop before the end.
    for (size_t i = 2; i + 1 < path.size(); ++i) EXPECT_LT(path[i].x * path[i - 1].x, 0.0f) << i;
    EXPECT_GT(LargestOffset(path, 1, 5), 2.0f * LargestOffset(path, 15, 20));
}

TEST(Shake, SnappingGivesWholeOffsets) {
    ShakeTweenSettings s;
    s.strength = Vec3{5, 5, 5};
    s.snapping = true;
    Random::Seed(5);
    ShakeTween shake(nullptr, nullptr, 1.0f, s);
    // Steps of 0.013 also land between the path's points, which are 0.1 apart, so offsets on the
    // way from one point to the next must be whole too.
    for (double t = 0; t <= 1.0; t += 0.013) {
        Vec3 o = shake.OffsetAt(t);
        EXPECT_EQ(o, Vec3(std::round(o.x), std::round(o.y), std::round(o.z)));
    }
}

TEST(Shake, TransformShakesComeBackToTheirStart) {
    Scene scene;
    TweenSystem tweens(scene);
    Random::Seed(42);
    Entity& e = scene.CreateEntity("Chest");
    Transform& t = e.GetTransform();
    t.SetLocalPosition(Vec3{1, 2, 3});
    t.SetLocalScale(Vec3{2, 2, 2});
    const Quat rotation = Math::Euler(0, 30, 0);
    t.SetLocalRotation(rotation);

    ShakeTweenSettings position;
    position.strength = Vec3{1, 1, 1};
    ShakeTweenSettings roll;
    roll.strength = Vec3{0, 0, 15};  // degrees
    ShakeTweenSettings squash;
    squash.strength = Vec3{0.3f, 0.3f, 0};
    // Three tweens run on one transform at once, each on its own property, so none overwrites
    // another's result.
    TransformTweens::ShakePosition(tweens, t, 0.5f, position);
    TransformTweens::ShakeRotation(tweens, t, 0.5f, roll);
    TransformTweens::ShakeScale(tweens, t, 0.5f, squash);

    float largestMove = 0, largestRoll = 0, largestTilt = 0;
    // 30 frames of 1/60 s are the 0.5 s the shakes last, so the checks after the loop see them
    // finished.
    for (int i = 0; i < 30; ++i) {
        scene.Tick(1.0f / 60.0f);
        largestMove = std::max(largestMove, glm::length(t.LocalPosition() - Vec3{1, 2, 3}));
        // Taking out the starting rotation leaves what the shake alone adds, in local axes.
        Quat delta = glm::inverse(rotation) * t.LocalRotation();
        Vec3 forward = delta * Vec3{0, 0, 1};
        largestRoll = std::max(largestRoll, Math::Angle(delta, Quat{1, 0, 0, 0}));
        largestTilt = std::max(largestTilt, Math::Angle(forward, Vec3{0, 0, 1}));
        // The squash has strength 0 on z, so this scale must not move.
        EXPECT_NEAR(t.LocalScale().z, 2.0f, 1e-5f);
    }
    EXPECT_GT(largestMove, 0.2f);
    EXPECT_GT(largestRoll, 2.0f);
    EXPECT_LT(largestTilt, 0.01f);  // a roll alone never tips the forward axis
    EXPECT_EQ(tweens.ActiveCount(), 0);
    EXPECT_NEAR(glm::length(t.LocalPosition() - Vec3{1, 2, 3}), 0.0f, 1e-5f);
    EXPECT_NEAR(Math::Angle(t.LocalRotation(), rotation), 0.0f, 0.01f);
    EXPECT_NEAR(glm::length(t.LocalScale() - Vec3{2, 2, 2}), 0.0f, 1e-5f);
}

// The UI's endless shake: yoyo forever until killed by its target.
TEST(Shake, EndlessShakeRunsUntilKilled) {
    Scene scene;
    TweenSystem tweens(scene);
    Entity& e = scene.CreateEntity("Icon");
    ShakeTweenSettings s;
    s.strength = Vec3{0, 0, 10};
    TransformTweens::ShakeRotation(tweens, e.GetTransform(), 0.3f, s).SetLoops(Tween::INFINITE_LOOPS, LoopType::Yoyo);
    // 5 s are more than 16 loops of 0.3 s; the tween must still be running.
    scene.Advance(5.0f, 0.05f);
    EXPECT_EQ(tweens.ActiveCount(), 1);
    // No target was set, so the shake is found by the transform it animates; the return value is
    // the number of tweens killed.
    EXPECT_EQ(tweens.KillByTarget(&e.GetTransform()), 1);
    scene.Tick(0.05f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}
