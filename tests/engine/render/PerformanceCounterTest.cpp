// Frame time and frames per second from the scene's clock.
#include "engine/render/PerformanceCounter.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(PerformanceCounter, AveragesTheLastFramesOfRealTime) {
    Scene scene;
    PerformanceCounter perf;
    scene.AddSystem(perf);
    EXPECT_FLOAT_EQ(perf.Fps(), 0);
    for (int i = 0; i < 100; ++i) scene.Tick(1.0f / 60);
    EXPECT_NEAR(perf.Fps(), 60, 0.01f);
    scene.GetTime().SetTimeScale(0);  // a paused game still has frames
    for (int i = 0; i < PerformanceCounter::WINDOW; ++i) scene.Tick(1.0f / 30);
    EXPECT_NEAR(perf.FrameTimeMs(), 1000.0f / 30, 0.01f);
    EXPECT_NEAR(perf.Fps(), 30, 0.01f);
    EXPECT_GE(perf.WorkTimeMs(), 0);
}
