#pragma once
// Where sound goes: a set of voices, each playing one clip with a gain, a pitch
// and (for 3D sound) a position heard by the listener. Three devices share this
// face: OpenAL output (a sound card), OpenAL capture (rendered into memory on
// the virtual clock, for tests) and the silent device used when no sound card
// opens, which keeps every voice's position and state moving as a card would.
//
// Gains given to a device are final: the caller has already multiplied the
// source volume, the mixer group and the master and clamped the product to 0..1.
#include "engine/audio/AudioClip.h"
#include "engine/math/Math.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace Engine {

enum class VoiceState { Stopped, Playing, Paused };

class AudioDevice {
public:
    using VoiceId = uint32_t;
    static constexpr VoiceId NO_VOICE = 0;

    enum class Kind { Output, Capture, Silent };

    virtual ~AudioDevice() = default;
    virtual Kind GetKind() const = 0;
    virtual std::string_view Name() const = 0;

    virtual VoiceId CreateVoice() = 0;
    virtual void DestroyVoice(VoiceId voice) = 0;
    /// Sets (or with nullptr removes) the voice's clip; the voice stops.
    virtual void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;       // linear, 0..1
    virtual void SetPitch(VoiceId voice, float pitch) = 0;     // playback rate, 1 = as recorded
    virtual void SetLooping(VoiceId voice, bool looping) = 0;
    /// 3D: heard from `position` in the world; 2D: heard at the listener, unpanned.
    virtual void SetSpatial(VoiceId voice, bool spatial) = 0;
    virtual void SetPosition(VoiceId voice, const Vec3& position) = 0;
    /// Distance (units) up to which a 3D voice is heard at full gain, and beyond which it fades no more.
    virtual void SetDistances(VoiceId voice, float minDistance, float maxDistance) = 0;
    virtual void Play(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual VoiceState State(VoiceId voice) const = 0;
    /// Playback position in seconds of the clip.
    virtual float Offset(VoiceId voice) const = 0;
    virtual void SetOffset(VoiceId voice, float seconds) = 0;

    virtual void SetListener(const Vec3& position, const Vec3& forward, const Vec3& up) = 0;
    virtual void SetListenerGain(float gain) = 0;

    /// Lets `seconds` of real time pass: a sound card plays on by itself; the
    /// capture device renders that much sound; the silent device moves its voices on.
    virtual void Advance(float seconds) = 0;

    /// What dropping the idle sound buffers freed.
    struct Dropped {
        int buffers = 0;
        size_t bytes = 0;
    };
    /// Low memory: frees the copies of clips that no voice is playing or holds
    /// paused; a voice that plays one later has it made again. Devices that keep
    /// no copies free nothing.
    virtual Dropped DropIdleBuffers() { return {}; }
};

}  // namespace Engine
