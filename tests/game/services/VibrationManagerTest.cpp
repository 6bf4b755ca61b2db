/*
 * Checks which rumbles VibrationManager makes, how its on/off switch is stored and how throttled
 * peeks are spaced. The helper puts a manager into a scene with in-memory prefs and a recording
 * vibrator. Tests then call the manager, advance the scene and compare either the lengths that
 * reached the vibrator or the pattern names announced by Vibrated.
 */
#include "game/services/VibrationManager.h"

#include "engine/device/Haptics.h"
#include "engine/di/Container.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

/// A vibrator that remembers every rumble's length.
class RecordingHaptics : public Engine::Haptics {
public:
    bool HasVibrator() const override { return true; }
    void Vibrate(float, int ms) override { rumbles.push_back(ms); }
    void Cancel() override {}
    std::vector<int> rumbles;
};

class Vibrations {
public:
    explicit Vibrations(std::optional<int> stored) {
        // Without a value the key stays missing, which is how a first launch is tested.
        if (stored) prefs->SetInt(Game::VibrationManager::IS_ON_STR, *stored);
        scene.GetContainer().Bind(*prefs);
        scene.GetContainer().Bind<Engine::Haptics>(haptics);
        auto& e = scene.CreateEntity("Vibration");
        // Stays inactive until the container has been injected, so the manager never wakes without
        // its prefs and vibrator.
        e.SetActive(false);
        manager = &e.AddComponent<Game::VibrationManager>();
        manager->Inject(scene.GetContainer());
        e.SetActive(true);
        _sub = manager->Vibrated.Subscribe([this](const std::string& p) { patterns.push_back(p); });
    }
    // Declared before the scene, like the vibrator, so both outlive the scene whose container
    // refers to them. The subscription comes last and is dropped first, before the list its
    // callback fills.
    std::unique_ptr<Engine::PrefsStore> prefs = Engine::PrefsStore::OpenInMemory();
    RecordingHaptics haptics;
    Engine::Scene scene;
    Game::VibrationManager* manager = nullptr;
    std::vector<std::string> patterns;

private:
    Engine::Subscription _sub;
};

struct StoredCase {
    std::optional<int> stored;
    bool on;
};

class StoredSwitch : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredSwitch, OnlyOneMeansOn) {
    Vibrations v(GetParam().stored);
    EXPECT_EQ(v.manager->IsOn(), GetParam().on);
    v.manager->VibratePeek();
    v.manager->VibratePop();
    v.manager->VibrateNope();
    // Leaves time for rumbles that come later: the three calls are expected to make four.
    v.scene.Advance(0.5f);
    EXPECT_EQ(v.haptics.rumbles, GetParam().on ? (std::vector<int>{8, 100, 8, 8}) : std::vector<int>{});
}

// A missing value counts as on, but of the stored ones only 1 does; 2 and -1 are off, just like 0.
INSTANTIATE_TEST_SUITE_P(Cases, StoredSwitch,
                         ::testing::Values(StoredCase{std::nullopt, true}, StoredCase{1, true}, StoredCase{0, false},
                                           StoredCase{2, false}, StoredCase{-1, false}));

TEST(VibrationManager, SwitchIsStoredForTheNextLaunch) {
    Vibrations v(std::nullopt);
    v.manager->Switch();
    // The default of -5 is never stored, so a switch that saved nothing can't pass as 0 or 1.
    EXPECT_EQ(v.prefs->GetInt(Game::VibrationManager::IS_ON_STR, -5), 0);
    v.manager->Switch();
    EXPECT_EQ(v.prefs->GetInt(Game::VibrationManager::IS_ON_STR, -5), 1);
}

TEST(VibrationManager, ThrottledPeeksKeepTheirGapEvenWhileOff) {
    Vibrations v(std::nullopt);
    // Takes a moment on the scene clock, not a delay, and advances by the difference. Calls must
    // therefore go forward in time.
    auto at = [&](float t) {
        v.scene.Advance(t - v.scene.GetTime().Now(), 0.05f);
        v.manager->VibratePeekTimeout();
    };
    at(0.2f);
    at(0.25f);  // 0.05 s later: dropped
    at(0.3f);   // 0.1 s after the last one that played
    v.manager->Mute();
    at(0.45f);  // off: nothing, but the gap restarts
    v.manager->Unmute();
    at(0.5f);   // 0.05 s after the silent one: dropped
    at(0.55f);
    // The three that played are those at 0.2, 0.3 and 0.55; the last comes 0.1 s after the silent
    // one at 0.45.
    EXPECT_EQ(v.patterns, (std::vector<std::string>{"peek", "peek", "peek"}));
}

TEST(VibrationManager, StoppedClockDropsEveryThrottledPeekAfterTheFirst) {
    Vibrations v(std::nullopt);
    v.scene.Advance(1);
    // The gap is measured on the scaled clock. At scale 0 that clock stays at 1, so the gap after
    // the first peek never passes, however often the loop advances.
    v.scene.GetTime().SetTimeScale(0);
    for (int i = 0; i < 5; ++i) {
        v.manager->VibratePeekTimeout();
        v.scene.Advance(0.5f);
    }
    EXPECT_EQ(v.patterns.size(), 1u);
}

}  // namespace
