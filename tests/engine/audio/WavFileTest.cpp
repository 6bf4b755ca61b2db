/*
 * Checks that WAV data survives encoding and parsing, in memory and through a file, and that bad
 * data is refused with a message naming the source and the fault. Damaged inputs are made from
 * Encode's own output by cutting it or overwriting header bytes, so they depend on its layout: 36
 * bytes up to the end of the format chunk, then the 'data' tag, its size and the samples.
 */
#include "engine/audio/WavFile.h"

#include "engine/log/LogCapture.h"
#include "tests/common/TestFolder.h"

#include <gtest/gtest.h>

#include <limits>

#include <filesystem>

using namespace Engine;

namespace {

TEST(WavFileTest, RoundTripKeepsSamplesRateAndLength) {
    auto clip = AudioClip::FromFloats("tone", 22050, std::vector<float>{0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f});
    std::string error;
    auto back = WavFile::Parse(WavFile::Encode(*clip), "tone", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->SampleRate(), 22050);
    EXPECT_EQ(back->Channels(), 1);
    // Compared as 16-bit samples, after the floats were converted, so they must match exactly.
    EXPECT_EQ(back->Samples(), clip->Samples());
    EXPECT_EQ(back->Samples()[5], 32767);  // out-of-range floats are clamped
    // 11025 samples at 22050 Hz last half a second.
    EXPECT_NEAR(AudioClip::FromFloats("s", 22050, std::vector<float>(11025)).get()->Length(), 0.5f, 1e-6f);
}

TEST(WavFileTest, FileClipIsNamedAfterTheFile) {
    WyTest::TestFolder folder("wy-wav");
    const auto path = folder / "wy_wav_test_crash_1.wav";
    auto clip = AudioClip::FromFloats("x", 8000, std::vector<float>(800, 0.25f));
    std::string error;
    ASSERT_TRUE(WavFile::Write(path, *clip, error)) << error;
    auto back = WavFile::Read(path, error);
    ASSERT_TRUE(back) << error;
    // The name comes from the file, without its extension; the "x" the clip had when written is
    // not kept.
    EXPECT_EQ(back->Name(), "wy_wav_test_crash_1");
    // 800 samples at 8000 Hz.
    EXPECT_NEAR(back->Length(), 0.1f, 1e-6f);
    // Removed by hand before the folder goes, so that the next Read meets a missing file.
    std::filesystem::remove(path);
    EXPECT_FALSE(WavFile::Read(path, error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}

TEST(WavFileTest, BrokenFilesSayWhatIsWrong) {
    std::string good = WavFile::Encode(*AudioClip::FromFloats("t", 22050, std::vector<float>(10, 0.1f)));
    // Four bytes of samples are gone, but the data chunk still announces all 20.
    std::string truncated = good.substr(0, good.size() - 4);
    std::string stereo24 = good;
    stereo24[34] = 24;  // bits per sample
    // Ends after the format chunk, just before the 'data' tag.
    std::string noData = good.substr(0, 36);
    struct Case {
        std::string bytes;
        std::string expected;
    } cases[] = {
        {"hello, not a wave", "not a RIFF WAVE"},
        {truncated, "runs past the end"},
        {stereo24, "not supported"},
        {noData, "no 'data' chunk"},
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(WavFile::Parse(c.bytes, "bad", error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // Searching backwards from position 0 can only match at the start, so this checks that the
        // message begins with the name given to Parse.
        EXPECT_EQ(error.rfind("bad: ", 0), 0u) << error;
    }
}

// Samples that are not finite numbers (a damaged or hostile float file) play as
// silence, and the file is named in a warning.
TEST(WavFileTest, NonFiniteFloatSamplesAreSilence) {
    // Keeps the header up to and including the 'data' tag. The old size and sample are cut off,
    // and new ones are appended below.
    std::string bytes = WavFile::Encode(*AudioClip::FromFloats("t", 22050, std::vector<float>(1, 0.0f))).substr(0, 40);
    bytes[20] = 3;   // IEEE float
    bytes[34] = 32;  // bits per sample
    const float samples[] = {0.5f, std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity(),
                             -0.5f};
    const uint32_t size = sizeof samples;
    // Copied in the machine's byte order, which fits the format on a little-endian machine.
    bytes.append(reinterpret_cast<const char*>(&size), 4);
    bytes.append(reinterpret_cast<const char*>(samples), size);
    Engine::LogCapture log;
    std::string error;
    auto clip = WavFile::Parse(bytes, "noise", error);
    ASSERT_TRUE(clip) << error;
    // 0.5 x 32767 = 16383.5, cut towards zero to 16383. The infinity becomes 0 like the NaN, and
    // is not clamped to full scale.
    EXPECT_EQ(clip->Samples(), (std::vector<int16_t>{16383, 0, 0, -16383}));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "noise: 2 samples are not finite"));
}

}  // namespace
