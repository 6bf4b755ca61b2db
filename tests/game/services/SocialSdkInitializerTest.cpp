/*
 * Checks how SocialSdkInitializer brings up the SDK and what hiding the game does to the scene
 * clock. The SDK's state is static and shared by every scene, so a second component in the same
 * test finds it initialised, and the fixture resets it on both sides of each test. Results are
 * read from the captured log, the activation count and the scene's time.
 */
#include "game/services/SocialSdk.h"
#include "game/services/SocialSdkInitializer.h"

#include "engine/content/ContentLibrary.h"
#include "engine/log/LogCapture.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

using namespace Game;

namespace {

class SocialSdkTest : public ::testing::Test {
protected:
    void SetUp() override { SocialSdk::ResetForTest(); }
    void TearDown() override { SocialSdk::ResetForTest(); }
    Engine::LogCapture log;
    Engine::Scene scene;
};

TEST_F(SocialSdkTest, InitialisesOnceThenOnlyActivates) {
    scene.CreateEntity("Sdk").AddComponent<SocialSdkInitializer>();
    EXPECT_TRUE(log.Contains("[SocialSdkInitializer] Not inited. Try to init"));
    EXPECT_TRUE(log.Contains("[SocialSdkInitializer] Init successful"));
    EXPECT_EQ(SocialSdk::ActivationCount(), 1);
    // The SDK remembers the first init, so this component only raises the activation count from 1
    // to 2.
    scene.CreateEntity("Sdk2").AddComponent<SocialSdkInitializer>();
    EXPECT_TRUE(log.Contains("[SocialSdkInitializer] Inited. Just activate app"));
    EXPECT_EQ(SocialSdk::ActivationCount(), 2);
}

TEST_F(SocialSdkTest, FailedInitIsAnErrorEvenWithoutDebugLines) {
    SocialSdk::SetInitFailsForTest(true);
    auto& e = scene.CreateEntity("Sdk");
    // Kept inactive while the settings are read, so that init runs with debug lines already off
    // when the entity is activated.
    e.SetActive(false);
    auto& init = e.AddComponent<SocialSdkInitializer>();
    Engine::ContentErrors errors;
    Engine::ReadContext ctx("test", errors, nullptr);
    Engine::ContentLibrary::ReadSettings(Engine::Json{{"_isDebugEnabled", false}}, ctx,
                                         [&](Engine::SettingsVisitor& v) { init.Visit(v); });
    ASSERT_TRUE(errors.Empty());
    e.SetActive(true);
    EXPECT_EQ(log.Count(Engine::LogLevel::Info), 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
    EXPECT_EQ(SocialSdk::ActivationCount(), 0);
}

TEST_F(SocialSdkTest, CoveredGameStandsStillAndRunsAtFullSpeedWhenShownAgain) {
    scene.CreateEntity("Sdk").AddComponent<SocialSdkInitializer>();
    // Half speed shows that coming back sets the scale to 1 and does not restore the earlier 0.5.
    scene.GetTime().SetTimeScale(0.5f);
    SocialSdk::SimulateVisibilityForTest(false);
    EXPECT_EQ(scene.GetTime().TimeScale(), 0.0f);
    const float before = scene.GetTime().Now();
    scene.Advance(1.0f);
    EXPECT_EQ(scene.GetTime().Now(), before);
    SocialSdk::SimulateVisibilityForTest(true);
    EXPECT_EQ(scene.GetTime().TimeScale(), 1.0f);
}

}  // namespace
