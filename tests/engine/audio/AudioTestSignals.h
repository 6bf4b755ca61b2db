/*
 * Makes sine tones as clips and measures rendered samples by loudness and by pitch. Both
 * measurements take a range of samples, cut to the length of the data, and give 0 for an empty
 * one.
 */
#pragma once
// Small helpers of the sound tests: test tones and measurements of rendered sound.
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace AudioTest {

inline std::shared_ptr<Engine::AudioClip> Tone(const std::string& name, float hz, float seconds, float amp = 0.5f,
                                               int rate = 22050) {
    // The length is cut to whole samples: 0.5 s at 22050 Hz gives 11025.
    std::vector<float> s(static_cast<size_t>(seconds * static_cast<float>(rate)));
    for (size_t i = 0; i < s.size(); ++i) s[i] = amp * std::sin(6.2831853f * hz * static_cast<float>(i) / static_cast<float>(rate));
    return Engine::AudioClip::FromFloats(name, rate, s);
}

inline float Rms(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    // The default end lies past any vector, so it comes down to the last sample here.
    to = std::min(to, s.size());
    if (from >= to) return 0;
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(to - from)));
}

/// Frequency (Hz) from the count of upward zero crossings.
inline float Frequency(const std::vector<float>& s, int rate, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, s.size());
    int crossings = 0;
    // Starts one past `from` because each sample is compared with the one before. Pure silence
    // counts no crossing, as zero is not below zero.
    for (size_t i = from + 1; i < to; ++i)
        if (s[i - 1] < 0 && s[i] >= 0) ++crossings;
    // Crossings are whole numbers, so the result moves in steps of one over the measured time:
    // about 3.3 Hz for 0.3 s.
    return to > from ? static_cast<float>(crossings) * static_cast<float>(rate) / static_cast<float>(to - from) : 0.0f;
}

}  // namespace AudioTest
