#pragma once
// The device used when no sound card opens: nothing is heard, but every voice
// plays on as it would through a card, so that clips end, loops wrap and
// "is playing" reads the same as with sound. It also keeps each voice's last
// gain and pitch, which headless runs and tests can read.
#include "engine/audio/AudioDevice.h"

#include <unordered_map>

namespace Engine {

class SilentAudioDevice final : public AudioDevice {
public:
    Kind GetKind() const override { return Kind::Silent; }
    std::string_view Name() const override { return "silent"; }

    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLooping(VoiceId voice, bool looping) override;
    void SetSpatial(VoiceId voice, bool spatial) override;
    void SetPosition(VoiceId voice, const Vec3& position) override;
    void SetDistances(VoiceId, float, float) override {}
    void Play(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    VoiceState State(VoiceId voice) const override;
    float Offset(VoiceId voice) const override;
    void SetOffset(VoiceId voice, float seconds) override;
    void SetListener(const Vec3&, const Vec3&, const Vec3&) override {}
    void SetListenerGain(float gain) override { _listenerGain = gain; }
    void Advance(float seconds) override;

    float Gain(VoiceId voice) const;
    float Pitch(VoiceId voice) const;
    float ListenerGain() const { return _listenerGain; }
    size_t VoiceCount() const { return _voices.size(); }

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        float gain = 1;
        float pitch = 1;
        bool looping = false;
        bool spatial = false;
        Vec3 position{0, 0, 0};
        VoiceState state = VoiceState::Stopped;
        double offset = 0;  // s
    };
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;

    std::unordered_map<VoiceId, Voice> _voices;
    VoiceId _next = 1;
    float _listenerGain = 1;
};

}  // namespace Engine
