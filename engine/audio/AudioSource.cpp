/*
 * Plays one clip through a device voice that is created at the first successful Play and kept
 * across stops and disables until the source is destroyed. Inject supplies the system, so it has
 * to run before Play can be heard. Setters store their value and, once a voice exists, pass it on
 * to the device; EnsureVoice hands the stored values to a new voice. Gain and position go through
 * Refresh, while _startTime carries a requested position to the next Play.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/scene/Entity.h"

#include <algorithm>

namespace Engine {

AudioSource::~AudioSource() { ReleaseVoice(); }

void AudioSource::Visit(SettingsVisitor& v) {
    v.Field("_clip", _clip);
    v.Range("_volume", _volume, 0.0f, 1.0f);
    v.Range("_pitch", _pitch, 0.1f, 3.0f);
    v.Field("_loop", _loop);
    v.Field("_playOnAwake", _playOnAwake);
    v.Field("_spatial", _spatial);
    v.Field("_minDistance", _minDistance, FieldDomain::AtLeast(0));
    v.Field("_maxDistance", _maxDistance, FieldDomain::AtLeast(0));
    v.Field("_outputGroup", _outputGroup);
}

void AudioSource::Inject(Container& container) {
    AudioSystem* system = container.Resolve<AudioSystem>();
    if (!system) return;
    _system = Ref<AudioSystem>(system);
    // The fallback overwrites the configured name, so a group added to the mixer later is not
    // picked up; the layout has to be in place before sources are injected.
    if (!system->Mixer().HasGroup(_outputGroup)) {
        LogWarning("the mixer has no group '" + _outputGroup + "'; playing through '" +
                   std::string(AudioMixer::DEFAULT_GROUP) + "'");
        _outputGroup = std::string(AudioMixer::DEFAULT_GROUP);
    }
}

void AudioSource::OnEnable() {
    // Runs at every enable, not just the first, so a source switched off and on starts its clip
    // again.
    if (_playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { ReleaseVoice(); }

AudioSystem* AudioSource::System() const { return _system.Get(); }

// Returns true when a voice is ready. An existing voice returns early without being configured
// again, which is why the setters must push their own changes. After a failed creation _voice
// stays NO_VOICE, so the next Play tries again.
bool AudioSource::EnsureVoice() {
    AudioSystem* system = _system.Get();
    if (!system) return false;
    if (_voice != AudioDevice::NO_VOICE) return true;
    AudioDevice& d = system->Device();
    _voice = d.CreateVoice();
    if (_voice == AudioDevice::NO_VOICE) return false;
    if (!_registered) system->Register(*this);
    _registered = true;
    d.SetClip(_voice, _clip.Clip());
    d.SetLooping(_voice, _loop);
    d.SetPitch(_voice, _pitch);
    d.SetSpatial(_voice, _spatial);
    d.SetDistances(_voice, _minDistance, _maxDistance);
    Refresh();
    return true;
}

// Runs from both OnDestroy and the destructor; resetting the two fields makes the second call do
// nothing. When the system is already gone, only the fields are cleared.
void AudioSource::ReleaseVoice() {
    AudioSystem* system = _system.Get();
    if (system) {
        if (_voice != AudioDevice::NO_VOICE) system->Device().DestroyVoice(_voice);
        if (_registered) system->Unregister(*this);
    }
    _voice = AudioDevice::NO_VOICE;
    _registered = false;
}

void AudioSource::Refresh() {
    AudioSystem* system = _system.Get();
    if (!system || _voice == AudioDevice::NO_VOICE) return;
    AudioDevice& d = system->Device();
    float gain = _volume * system->Mixer().GroupGain(_outputGroup);
    // Only the product is clamped, so a volume above 1 can offset a quiet group: 1.5 times a group
    // gain of 0.5 gives 0.75, while 1.5 at group gain 1 is cut to 1.
    d.SetGain(_voice, std::clamp(gain, 0.0f, 1.0f));
    if (_spatial) d.SetPosition(_voice, GetTransform().Position());
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) { SetClip(AudioClipRef(std::move(clip))); }

void AudioSource::SetClip(const AudioClipRef& clip) {
    _clip = clip;
    // Drops a position set for the previous clip, so SetTime belongs after SetClip.
    _startTime = 0;
    if (_voice != AudioDevice::NO_VOICE) _system->Device().SetClip(_voice, _clip.Clip());
}

void AudioSource::SetVolume(float volume) {
    _volume = volume < 0 ? 0 : volume;
    Refresh();
}

void AudioSource::SetPitch(float pitch) {
    _pitch = pitch;
    if (_voice != AudioDevice::NO_VOICE && _system) _system->Device().SetPitch(_voice, pitch);
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    if (_voice != AudioDevice::NO_VOICE && _system) _system->Device().SetLooping(_voice, loop);
}

void AudioSource::SetSpatial(bool spatial) {
    _spatial = spatial;
    if (_voice != AudioDevice::NO_VOICE && _system) {
        _system->Device().SetSpatial(_voice, spatial);
        // Refresh skips the position while the source is 2D, so the voice needs the current one as
        // it turns 3D.
        Refresh();
    }
}

void AudioSource::SetOutputGroup(const std::string& group) {
    // Before injection any name is accepted, and Inject checks it then.
    if (_system && !_system->Mixer().HasGroup(group)) {
        LogWarning("the mixer has no group '" + group + "'; the source stays on '" + _outputGroup + "'");
        return;
    }
    _outputGroup = group;
    Refresh();
}

float AudioSource::Time() const {
    if (_voice != AudioDevice::NO_VOICE && _system) {
        VoiceState s = _system->Device().State(_voice);
        if (s != VoiceState::Stopped) return _system->Device().Offset(_voice);
    }
    return _startTime;
}

void AudioSource::SetTime(float seconds) {
    float length = _clip ? _clip->Length() : 0.0f;
    // With a 2 s clip, 5 becomes 2 and -1 becomes 0; without a clip the result is always 0.
    seconds = std::clamp(seconds, 0.0f, length);
    // Seeks a playing source at once, and is where the next Play starts either way.
    if (_voice != AudioDevice::NO_VOICE && _system && _system->Device().State(_voice) != VoiceState::Stopped)
        _system->Device().SetOffset(_voice, seconds);
    _startTime = seconds;
}

void AudioSource::Play() {
    if (!_clip || !IsActiveAndEnabled()) return;
    if (!_system) {
        if (!_warnedNoSystem) LogWarning("no AudioSystem is bound in the container: this source stays silent");
        _warnedNoSystem = true;
        return;
    }
    if (!EnsureVoice()) return;
    AudioDevice& d = _system->Device();
    d.Stop(_voice);
    d.SetOffset(_voice, _startTime);
    // The start time serves one Play: after SetTime(3), the first Play begins at 3 s and the next
    // at 0.
    _startTime = 0;
    // A reused voice skipped the Refresh in EnsureVoice, and the mixer or the entity may have
    // changed since.
    Refresh();
    d.Play(_voice);
}

void AudioSource::Stop() {
    // Also forgets a pending SetTime, so to start elsewhere call SetTime after Stop.
    _startTime = 0;
    if (_voice != AudioDevice::NO_VOICE && _system) _system->Device().Stop(_voice);
}

void AudioSource::Pause() {
    if (_voice != AudioDevice::NO_VOICE && _system) _system->Device().Pause(_voice);
}

void AudioSource::UnPause() {
    // The state check keeps a stopped voice from being started here.
    if (_voice != AudioDevice::NO_VOICE && _system && _system->Device().State(_voice) == VoiceState::Paused)
        _system->Device().Play(_voice);
}

bool AudioSource::IsPlaying() const {
    return _voice != AudioDevice::NO_VOICE && _system && _system->Device().State(_voice) == VoiceState::Playing;
}

bool AudioSource::IsPaused() const {
    return _voice != AudioDevice::NO_VOICE && _system && _system->Device().State(_voice) == VoiceState::Paused;
}

}  // namespace Engine
