// The rendered clips themselves: loops join without a click, one-shots fade
// to silence instead of stopping on a loud sample, and nothing clips.
#include "AudioTestSignals.h"
#include "engine/audio/WavFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

using namespace Engine;

namespace {

// Returns null when the file cannot be read. EXPECT is used because ASSERT needs a function that
// returns void, so callers must check the clip before using it.
std::shared_ptr<AudioClip> Load(const std::string& file) {
    std::string error;
    auto clip = WavFile::Read(std::filesystem::path(WY_SOURCE_DIR) / "content" / "sounds" / file, error);
    EXPECT_TRUE(clip) << error;
    return clip;
}

// Dividing by 32768 maps the lowest 16-bit sample to exactly -1 and the highest to just under 1.
std::vector<float> Floats(const AudioClip& c) {
    std::vector<float> f;
    for (int16_t s : c.Samples()) f.push_back(static_cast<float>(s) / 32768.0f);
    return f;
}

TEST(SoundContentTest, LoopsJoinWithoutAClick) {
    for (const char* file : {"medium_drive.wav", "skid.wav", "saw.wav", "main_theme.wav"}) {
        SCOPED_TRACE(file);
        auto clip = Load(file);
        ASSERT_TRUE(clip);
        auto s = Floats(*clip);
        std::vector<float> steps;
        for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
        // Finds the step that about 99 in 100 others do not exceed, without a full sort: with 1000
        // steps it is the one at index 990.
        std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 99 / 100), steps.end());
        float p99 = steps[steps.size() * 99 / 100];
        // When the loop wraps, the last sample is followed by the first. That jump may be no
        // larger than the clip's own ordinary steps, or it would be heard as a click.
        EXPECT_LE(std::fabs(s.front() - s.back()), p99);
        // Steady: no half of the loop much louder than the other.
        float a = AudioTest::Rms(s, 0, s.size() / 2), b = AudioTest::Rms(s, s.size() / 2);
        // The first half may have between 0.65 and 1.35 times the level of the second.
        EXPECT_NEAR(a / b, 1.0f, 0.35f);
    }
}

TEST(SoundContentTest, OneShotsEndQuietAndNothingClips) {
    // Goes through the folder rather than a list, so a newly added .wav is checked as well.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(WY_SOURCE_DIR) / "content/sounds")) {
        if (entry.path().extension() != ".wav") continue;
        std::string file = entry.path().filename().string();
        SCOPED_TRACE(file);
        auto clip = Load(file);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->SampleRate(), 22050);
        EXPECT_EQ(clip->Channels(), 1);
        auto s = Floats(*clip);
        float peak = 0;
        for (float v : s) peak = std::max(peak, std::fabs(v));
        // The lower bound catches a clip that is almost silent, the upper one a clip that reaches
        // full scale.
        EXPECT_GT(peak, 0.3f);
        EXPECT_LT(peak, 0.99f);
        // The same four names as in LoopsJoinWithoutAClick. A new loop has to be added in both
        // places, or it is held to the quiet ending of a one-shot here and its seam goes
        // unchecked.
        bool loop = file == "medium_drive.wav" || file == "skid.wav" || file == "saw.wav" || file == "main_theme.wav";
        if (!loop) {
            // 0.02 of full scale is about 655 in 16-bit samples.
            EXPECT_LT(std::fabs(s.back()), 0.02f);
        }
    }
}

TEST(SoundContentTest, EngineHumsLowAndTheSkidSquealsHigh) {
    auto engine = Load("medium_drive.wav");
    auto skid = Load("skid.wav");
    ASSERT_TRUE(engine && skid);
    auto low = Floats(*engine);
    auto high = Floats(*skid);
    // Brightness by zero crossings: an engine's rumble against a tyre's squeal.
    EXPECT_LT(AudioTest::Frequency(low, 22050), 250.0f);
    // The limits lie far apart, 250 against 800 Hz, because crossings give only a rough pitch for
    // noisy sounds.
    EXPECT_GT(AudioTest::Frequency(high, 22050), 800.0f);
}

}  // namespace
