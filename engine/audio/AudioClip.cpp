/*
 * Builds 16-bit clips and computes their length in seconds.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// A rate of 0 or less becomes 1, so Length never divides by zero; a channel count other than 2
// becomes mono.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : _name(std::move(name)), _sampleRate(sampleRate > 0 ? sampleRate : 1), _channels(channels == 2 ? 2 : 1),
      _samples(std::move(samples)) {}

float AudioClip::Length() const { return static_cast<float>(FrameCount()) / static_cast<float>(_sampleRate); }

std::shared_ptr<AudioClip> AudioClip::FromFloats(std::string name, int sampleRate, const std::vector<float>& mono) {
    std::vector<int16_t> pcm(mono.size());
    for (size_t i = 0; i < mono.size(); ++i) {
        float v = std::clamp(mono[i], -1.0f, 1.0f);
        // Scaling by 32767 keeps both ends within int16_t: -1 gives -32767, and 0.5 rounds to
        // 16384.
        pcm[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
    }
    return std::make_shared<AudioClip>(std::move(name), sampleRate, 1, std::move(pcm));
}

}  // namespace Engine
