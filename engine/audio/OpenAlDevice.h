#pragma once
// OpenAL Soft behind the AudioDevice face, in one of two modes:
//   output:  the system's sound card, playing in real time;
//   capture: OpenAL Soft's loopback device, rendered into memory by Advance on
//            the virtual clock, deterministic and without a sound card. Tests
//            read the rendered sound back (Captured) to check that a sound
//            really played, and at what level and pitch.
#include "engine/audio/AudioDevice.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class OpenAlDevice final : public AudioDevice {
public:
    /// The default sound card, or nullptr (with `error` saying why) when none opens.
    /// OpenAL's own complaints on stderr while it probes are kept off the console.
    static std::unique_ptr<OpenAlDevice> OpenOutput(std::string& error);
    /// An in-memory device rendering mono float sound at `sampleRate` (Hz).
    static std::unique_ptr<OpenAlDevice> OpenCapture(int sampleRate, std::string& error);
    ~OpenAlDevice() override;
    OpenAlDevice(const OpenAlDevice&) = delete;
    OpenAlDevice& operator=(const OpenAlDevice&) = delete;

    Kind GetKind() const override { return _capture ? Kind::Capture : Kind::Output; }
    std::string_view Name() const override { return _name; }

    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLooping(VoiceId voice, bool looping) override;
    void SetSpatial(VoiceId voice, bool spatial) override;
    void SetPosition(VoiceId voice, const Vec3& position) override;
    void SetDistances(VoiceId voice, float minDistance, float maxDistance) override;
    void Play(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    VoiceState State(VoiceId voice) const override;
    float Offset(VoiceId voice) const override;
    void SetOffset(VoiceId voice, float seconds) override;
    void SetListener(const Vec3& position, const Vec3& forward, const Vec3& up) override;
    void SetListenerGain(float gain) override;
    void Advance(float seconds) override;
    Dropped DropIdleBuffers() override;

    // Capture mode ------------------------------------------------------------
    int SampleRate() const { return _sampleRate; }  // Hz
    /// Every sample rendered since the last ClearCapture (mono, -1..1).
    const std::vector<float>& Captured() const { return _captured; }
    void ClearCapture() { _captured.clear(); }
    /// Renders exactly `frames` frames (capture mode only).
    void Render(int frames);

private:
    OpenAlDevice() = default;
    bool MakeCurrent() const;
    unsigned SourceOf(VoiceId voice) const;
    unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);
    /// Gives the voice its clip's buffer again when low memory took it away.
    void Reattach(VoiceId voice, unsigned src);

    void* _device = nullptr;   // ALCdevice*
    void* _context = nullptr;  // ALCcontext*
    bool _capture = false;
    int _sampleRate = 0;
    double _pendingFrames = 0;  // fractional frames owed by Advance
    std::string _name;
    std::map<VoiceId, unsigned> _sources;
    std::map<VoiceId, std::shared_ptr<const AudioClip>> _clips;  // each voice's clip, buffer attached or not
    std::map<const AudioClip*, std::pair<std::shared_ptr<const AudioClip>, unsigned>> _buffers;
    std::vector<float> _captured;
    std::vector<float> _scratch;
    VoiceId _next = 1;
};

}  // namespace Engine
