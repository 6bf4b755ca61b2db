#pragma once
// A sound clip: 16-bit PCM frames (interleaved when stereo) at a sample rate.
// Clips are immutable once built and shared between sources and devices.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);

    const std::string& Name() const { return _name; }
    int SampleRate() const { return _sampleRate; }  // frames per second
    int Channels() const { return _channels; }      // 1 or 2
    const std::vector<int16_t>& Samples() const { return _samples; }
    int64_t FrameCount() const { return _channels > 0 ? static_cast<int64_t>(_samples.size()) / _channels : 0; }
    /// Length in seconds.
    float Length() const;

    /// A clip from float samples in -1..1 (clamped), for tools and tests.
    static std::shared_ptr<AudioClip> FromFloats(std::string name, int sampleRate, const std::vector<float>& mono);

private:
    std::string _name;
    int _sampleRate;
    int _channels;
    std::vector<int16_t> _samples;
};

}  // namespace Engine
