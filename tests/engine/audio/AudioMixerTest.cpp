/*
 * Checks the mixer on its own, without a scene or device: parameters reached by name, the gain of
 * a group worked out through its parents, and the faults Configure reports. The first two cases
 * rely on the groups and parameters a new mixer already has.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

TEST(AudioMixerTest, ParametersAreReadSetAndAskedForByName) {
    AudioMixer mixer;
    float v = 123;
    EXPECT_TRUE(mixer.HasParameter("MusicVolume"));
    EXPECT_TRUE(mixer.GetFloat("MusicVolume", v));
    EXPECT_EQ(v, 0.0f);
    EXPECT_TRUE(mixer.SetFloat("MusicVolume", -6.0f));
    EXPECT_TRUE(mixer.GetFloat("MusicVolume", v));
    EXPECT_EQ(v, -6.0f);

    // A value no parameter holds, to show that a failed GetFloat leaves its output alone.
    v = 123;
    EXPECT_FALSE(mixer.HasParameter("Nope"));
    EXPECT_FALSE(mixer.GetFloat("Nope", v));
    EXPECT_EQ(v, 123.0f);
    EXPECT_FALSE(mixer.SetFloat("Nope", 1.0f));
    // Setting an unknown name must not create it.
    EXPECT_FALSE(mixer.HasParameter("Nope"));
}

TEST(AudioMixerTest, GroupGainMultipliesDownTheChain) {
    AudioMixer mixer;
    mixer.SetFloat("MasterVolume", -6.0206f);
    mixer.SetFloat("SfxVolume", -6.0206f);
    // -6.0206 dB is a factor of 0.5. Sfx has its own 0.5 under Master's 0.5, so 0.25; Music is
    // still at 0 dB and passes on Master's 0.5.
    EXPECT_NEAR(mixer.GroupGain("Master"), 0.5f, 1e-4f);
    EXPECT_NEAR(mixer.GroupGain("Sfx"), 0.25f, 1e-4f);
    EXPECT_NEAR(mixer.GroupGain("Music"), 0.5f, 1e-4f);
    mixer.SetFloat("MusicVolume", AudioMixer::MIN_DB);
    // The lowest level counts as exactly zero, not as a very small gain.
    EXPECT_EQ(mixer.GroupGain("Music"), 0.0f);
    // An unknown group gets 1, without even Master's 0.5.
    EXPECT_EQ(mixer.GroupGain("NoSuchGroup"), 1.0f);
}

TEST(AudioMixerTest, BadLayoutsAreReportedAndLeftOut) {
    AudioMixerSettings s;
    s.Groups = {{"Sfx", "Master", "SfxVolume", 0},  // parent listed later: fine
                {"Master", "", "MasterVolume", -3},
                {"Orphan", "Missing", "OrphanVolume", 0},
                {"Master", "", "Other", 0},
                {"UI", "Master", "SfxVolume", 0}};
    AudioMixer mixer;
    auto faults = mixer.Configure(s);
    // The three faults are Orphan, the second Master, and UI, which claims the parameter Sfx
    // already has.
    ASSERT_EQ(faults.size(), 3u);
    EXPECT_TRUE(mixer.HasGroup("Sfx"));
    EXPECT_FALSE(mixer.HasGroup("Orphan"));
    EXPECT_FALSE(mixer.HasGroup("UI"));
    float v = 0;
    EXPECT_TRUE(mixer.GetFloat("MasterVolume", v));
    // The first Master stays, and its -3 is the parameter's starting value.
    EXPECT_EQ(v, -3.0f);
    std::string all;
    for (auto& f : faults) all += f + "\n";
    EXPECT_NE(all.find("'Orphan' has the parent 'Missing'"), std::string::npos) << all;
    EXPECT_NE(all.find("'Master' is named twice"), std::string::npos) << all;
    EXPECT_NE(all.find("'SfxVolume' belongs to two groups"), std::string::npos) << all;
}

}  // namespace
