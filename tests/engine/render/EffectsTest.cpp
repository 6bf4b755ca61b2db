// Particles, trails and the walking figure on the game clock.
#include "engine/random/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveFigure.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class EffectsTest : public ::testing::Test {
protected:
    // Each system gets a 1 s cycle and a 0.5 s particle lifetime, so a test can tell "all
    // particles dead" from "cycle over". With play-on-awake off, nothing is emitted until the test
    // calls Play.
    ParticleSystem& System(bool looping, int burst, float rate) {
        Random::Seed(7);
        Entity& e = scene.CreateEntity("Fx");
        e.SetActive(false);  // configured before it wakes
        auto& p = e.AddComponent<ParticleSystem>();
        p.SetPlayOnAwake(false);
        p.SetLooping(looping);
        p.SetBurst(burst);
        p.SetRate(rate);
        p.SetDuration(1);
        p.SetLifetime(0.5f);
        e.SetActive(true);
        return p;
    }
    Scene scene;
};

TEST_F(EffectsTest, AOneShotBurstPlaysOutAndStopsByItself) {
    auto& p = System(false, 12, 0);
    EXPECT_FALSE(p.IsPlaying());
    p.Play();
    EXPECT_TRUE(p.IsPlaying());
    EXPECT_EQ(p.ParticleCount(), 12);
    scene.Advance(0.6f);  // every particle has lived its 0.5 s at most
    EXPECT_EQ(p.ParticleCount(), 0);
    EXPECT_TRUE(p.IsPlaying());  // the cycle (1 s) is not over
    // The clock now stands at 0.6 + 0.5 = 1.1 s, past the 1 s duration, so a system that does not
    // loop ends without a call to Stop.
    scene.Advance(0.5f);
    EXPECT_FALSE(p.IsPlaying());
}

TEST_F(EffectsTest, ContinuousEmissionFollowsTheRateAndStopLetsParticlesFade) {
    auto& p = System(true, 0, 20);
    p.Play();
    scene.Advance(0.25f, 0.05f);
    EXPECT_NEAR(p.ParticleCount(), 5, 1);  // 20/s for a quarter second, none dead yet
    p.Stop();
    EXPECT_FALSE(p.IsPlaying());
    int left = p.ParticleCount();
    EXPECT_GT(left, 0);  // what was emitted lives on
    // Longer than the 0.5 s lifetime, so even a particle emitted just before Stop is gone.
    scene.Advance(0.6f, 0.05f);
    EXPECT_EQ(p.ParticleCount(), 0);
    p.Play();
    p.Stop(true);
    EXPECT_EQ(p.ParticleCount(), 0);
}

TEST_F(EffectsTest, ALoopingSystemBurstsAgainEveryCycle) {
    auto& p = System(true, 5, 0);
    p.Play();
    // At 0.9 s the first burst has died and the second cycle has not begun. At 1.1 s the second
    // burst is 0.1 s old, so exactly one burst of 5 is alive.
    scene.Advance(0.9f, 0.05f);
    EXPECT_EQ(p.ParticleCount(), 0);
    scene.Advance(0.2f, 0.05f);
    EXPECT_EQ(p.ParticleCount(), 5);
    EXPECT_TRUE(p.IsPlaying());
}

TEST_F(EffectsTest, ATrailKeepsOnlyTheLastStretchOfItsPath) {
    Entity& e = scene.CreateEntity("Rocket");
    auto& t = e.AddComponent<TrailRenderer>();
    for (int i = 0; i < 60; ++i) {
        e.GetTransform().Translate({0.5f, 0, 0});
        scene.Tick(1.0f / 60);
    }
    // 0.5 s of a 30 units/s flight, one point per frame (0.5 units apart).
    EXPECT_NEAR(t.PointCount(), 30, 2);
    // The remaining points must age out although the entity has stopped moving; 0.6 s outlasts the
    // 0.5 s that the trail keeps.
    t.SetEmitting(false);
    scene.Advance(0.6f);
    EXPECT_EQ(t.PointCount(), 0);
}

}  // namespace

namespace {

TEST(PrimitiveFigure, RootMotionCarriesTheWalkForwardOnlyWhileWalking) {
    Scene scene;
    Entity& e = scene.CreateEntity("Zombie");
    e.GetTransform().SetRotation(Math::Euler(0, 90, 0));  // facing +X
    auto& f = e.AddComponent<PrimitiveFigure>();
    f.SetSpeed(2);
    scene.Advance(1.0f);
    EXPECT_NEAR(e.GetTransform().Position().x, 0.0f, 1e-5f) << "no root motion: it walks on the spot";
    f.SetRootMotion(true);
    scene.Advance(1.0f);
    EXPECT_NEAR(e.GetTransform().Position().x, 2.0f, 0.05f);
    // Taken before climbing starts, so the later comparison shows that the pose has changed, not
    // just that the figure has stopped.
    Mat4 armWalking = f.PartMatrix(4);
    f.SetClimbing(true);
    scene.Advance(0.5f);
    // Root motion is still on here: walking for 0.5 s at speed 2 would have added 1 unit, far
    // beyond the 0.05 tolerance.
    EXPECT_NEAR(e.GetTransform().Position().x, 2.0f, 0.05f) << "climbing does not walk";
    EXPECT_NE(f.PartMatrix(4), armWalking);
    // Climbing is switched off first, so only the limp state can be what holds the figure in
    // place.
    f.SetClimbing(false);
    f.SetLimp(true);
    scene.Advance(0.5f);
    EXPECT_NEAR(e.GetTransform().Position().x, 2.0f, 0.05f) << "a ragdoll is moved by physics, not the walk";
}

}  // namespace

namespace {

TEST(PrimitiveFigure, ASpawnFromThePoolForgetsItsLastLife) {
    Scene scene;
    Entity& e = scene.CreateEntity("Zombie");
    e.SetActive(false);
    auto& f = e.AddComponent<PrimitiveFigure>();
    f.SetColor("_BaseColor", {0.9f, 0.8f, 0.7f, 1});  // as content set it
    e.SetActive(true);
    // Set after the entity woke, so it counts as a change made during this life; OnSpawned must
    // bring back the colour that was set while the entity was still inactive.
    f.SetColor("_BaseColor", {0.5f, 0.5f, 0.5f, 1});  // greyed by its death
    f.SetFloat("_FlashPower", 1);
    f.SetLimp(true);
    f.OnSpawned();
    EXPECT_EQ(f.GetColor("_BaseColor"), Rgba(0.9f, 0.8f, 0.7f, 1));
    EXPECT_FLOAT_EQ(f.GetFloat("_FlashPower"), 0);
    EXPECT_FALSE(f.Limp());
}

}  // namespace
