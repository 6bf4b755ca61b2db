#pragma once
// A sound source on an entity: one clip with a volume, pitch, loop flag and
// playback position, sent to a mixer group, heard either in 2D or in 3D from
// its entity's position (followed every frame). It finds the AudioSystem in
// the container when injected; without one it keeps its settings and stays
// silent (Play then warns once).
//
// Settings: _clip (WAV path), _volume 1 (0..1), _pitch 1, _loop false,
// _playOnAwake false, _spatial false (3D when true), _minDistance 10 and
// _maxDistance 200 (units, 3D fall-off), _outputGroup "Sfx" (mixer group).
#include "engine/audio/AudioClipRef.h"
#include "engine/audio/AudioDevice.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine {

class AudioSystem;

class AudioSource : public Component {
    WY_COMPONENT(AudioSource)
public:
    ~AudioSource() override;

    void Visit(SettingsVisitor& v) override;
    void Inject(Container& container) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    const std::shared_ptr<const AudioClip>& Clip() const { return _clip.Clip(); }
    /// Sets (or with nullptr removes) the clip; the source stops.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    void SetClip(const AudioClipRef& clip);
    float Volume() const { return _volume; }
    void SetVolume(float volume);  // 0..1 (clamped at the output)
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);
    bool IsSpatial() const { return _spatial; }
    void SetSpatial(bool spatial);
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    const std::string& OutputGroup() const { return _outputGroup; }
    /// Routes the source to a mixer group; an unknown group is a warning and the source keeps its group.
    void SetOutputGroup(const std::string& group);

    /// Playback position in seconds: where it plays now, or where Play will start.
    float Time() const;
    /// Seeks a playing or paused source; in any case the next Play starts there.
    void SetTime(float seconds);

    /// Plays the clip (restarting it when it plays) from the time last set, else from the start.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const;
    bool IsPaused() const;

    /// The system it plays through (nullptr when none is bound).
    AudioSystem* System() const;
    /// Pushes gain and position to the device (the system calls it every frame).
    void Refresh();

private:
    bool EnsureVoice();
    void ReleaseVoice();

    // Settings
    AudioClipRef _clip;
    float _volume = 1;            // 0..1
    float _pitch = 1;             // playback rate
    bool _loop = false;
    bool _playOnAwake = false;
    bool _spatial = false;        // 3D from the entity's position
    float _minDistance = 10;      // units
    float _maxDistance = 200;     // units
    std::string _outputGroup = "Sfx";

    // State
    Ref<AudioSystem> _system;
    AudioDevice::VoiceId _voice = AudioDevice::NO_VOICE;
    float _startTime = 0;         // s, where the next Play starts
    bool _registered = false;
    bool _warnedNoSystem = false;
};

}  // namespace Engine
