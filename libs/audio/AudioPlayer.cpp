/*
 * Drives the AudioSource on its own entity for one loaded clip at a time, then clears itself and
 * returns to its pool. Initialize must run first, since loading and playing do nothing without a
 * source. LoadData supplies the clip and volume that Play and SmoothPlay use. Fades and the
 * delayed return are routines held in three handles, so a new request can cancel or respect one
 * already running.
 */
#include "libs/audio/AudioPlayer.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/random/PresentationRandom.h"
#include "engine/scene/Scene.h"
#include "libs/audio/AudioPool.h"

namespace Velmor::Audio {

using Engine::Math::Clamp01;

void AudioPlayer::Visit(Engine::SettingsVisitor& v) { v.Field("_defaultMixer", _defaultMixer); }

void AudioPlayer::Initialize(AudioPool& pool) {
    _pool = Engine::Ref<AudioPool>(&pool);
    _source = Engine::Ref<Engine::AudioSource>(GetComponent<Engine::AudioSource>());
    if (!_source) {
        LogWarning("the player's entity has no AudioSource: it plays nothing");
        return;
    }
    _source->SetOutputGroup(_defaultMixer);
}

void AudioPlayer::OverrideMixer(const std::string& mixerGroup) {
    if (_source) _source->SetOutputGroup(mixerGroup);
}

float AudioPlayer::AudioLen() const { return _data.Clip ? _data.Clip->Length() : 0.0f; }

bool AudioPlayer::IsPlaying() const { return _source && _source->IsPlaying(); }

// The volume is only stored here; Play or the fade-in applies it. Without a source the data is not
// kept, so AudioLen stays 0.
void AudioPlayer::LoadData(const ClipData& data) {
    if (!_source) return;
    _source->Stop();
    _data = data;
    _source->SetClip(_data.Clip);
    _isReady = true;
}

void AudioPlayer::StopFadeIn() {
    if (_playRoutine.IsRunning()) StopRoutine(_playRoutine);
    _playRoutine.Reset();
}

void AudioPlayer::StopFadeOut() {
    if (_stopRoutine.IsRunning()) StopRoutine(_stopRoutine);
    _stopRoutine.Reset();
}

void AudioPlayer::Play(float startFrom, bool looped) {
    if (!_source) return;
    // Both fades end first, or a running one would overwrite the volume set below on its next
    // frame.
    StopFadeOut();
    StopFadeIn();
    _source->SetLoop(looped);
    _source->SetTime(startFrom);
    _source->SetVolume(_data.Volume);
    _source->Play();
}

float AudioPlayer::RandomStart(bool randomStart) const {
    return randomStart ? Engine::PresentationRandom::Range(0.0f, AudioLen()) : 0.0f;
}

void AudioPlayer::Play(bool randomStart, bool looped) { Play(RandomStart(randomStart), looped); }

void AudioPlayer::PlayOnce(const ClipData& data) {
    if (!_source) return;
    _source->SetLoop(false);
    // Must precede the next two calls: Play reads the volume and AudioLen the length from the
    // loaded data. A clip of 1.5 s sends the player back after 1.5 s.
    LoadData(data);
    Play(0.0f, false);
    Delete(AudioLen());
}

// The clip stays loaded and the player stays out of the pool; only Delete gives it back.
void AudioPlayer::Stop() {
    StopFadeIn();
    StopFadeOut();
    if (_source) _source->Stop();
}

void AudioPlayer::Pause() {
    if (_source) _source->Pause();
}

void AudioPlayer::Unpause() {
    if (_source) _source->UnPause();
}

// The latest call wins: Delete(0) during a pending Delete(3) replaces the longer wait.
void AudioPlayer::Delete(float time) {
    if (_deleteRoutine.IsRunning()) StopRoutine(_deleteRoutine);
    _deleteRoutine = StartRoutine(DelayedDelete(time));
}

Engine::Routine AudioPlayer::DelayedDelete(float time) {
    co_await Engine::WaitSeconds{time};
    // Cleared before Despawn, so the pool gets back a player with no clip, normal pitch and no
    // fade in progress.
    Clear();
    _isReady = false;
    if (AudioPool* pool = _pool.Get()) pool->Despawn(*this);
}

void AudioPlayer::Clear() {
    if (_source) {
        _source->Stop();
        _source->SetClip(std::shared_ptr<const Engine::AudioClip>());
        _source->SetPitch(1.0f);
    }
    _data = ClipData{};
    _data.Volume = 0;
    StopAllRoutines();
    _playRoutine.Reset();
    _stopRoutine.Reset();
    _deleteRoutine.Reset();
}

// A fade-in already running is left alone, and the new start and delay are ignored. A fade-out is
// cut short, and the rise begins at the volume it had reached.
void AudioPlayer::SmoothPlay(float startFrom, bool looped, float delay) {
    if (!_source) return;
    StopFadeOut();
    if (_playRoutine.IsRunning()) return;
    _source->SetLoop(looped);
    _source->SetTime(startFrom);
    _playRoutine = StartRoutine(FadeIn(delay, _data.Volume));
}

void AudioPlayer::SmoothPlay(bool randomStart, bool looped, float delay) {
    SmoothPlay(RandomStart(randomStart), looped, delay);
}

// A second call during a fade-out changes nothing, so the first delay stands.
void AudioPlayer::SmoothStop(float delay) {
    if (_stopRoutine.IsRunning()) return;
    StopFadeIn();
    _stopRoutine = StartRoutine(FadeOut(delay));
}

// A source at a fraction f of the target holds for delay * f, then rises
// linearly to the target over `delay`; the first step happens at once.
Engine::Routine AudioPlayer::FadeIn(float delay, float target) {
    Engine::AudioSource* source = _source.Get();
    const float start = source->Volume();
    const float f = target > 0 ? Clamp01(start / target) : 1.0f;
    // Example: from 0.5 to a target of 1 over 2 s, f is 0.5 and the reference lies 1 s ahead.
    // Elapsed is negative until then, so k stays 0; the rise then takes 2 s, 3 s in all.
    const double reference = GetTime().NowPrecise() + static_cast<double>(delay) * f;
    source->Play();
    for (;;) {
        double elapsed = GetTime().NowPrecise() - reference;
        // Leaving here on a zero delay also avoids the division below.
        if (delay <= 0 || elapsed > delay) break;
        float k = Clamp01(static_cast<float>(elapsed / delay));
        if (Engine::AudioSource* s = _source.Get()) s->SetVolume(start + (target - start) * k);
        co_await Engine::NextFrame{};
    }
    // The last step in the loop may fall short of the target, so it is set exactly.
    if (Engine::AudioSource* s = _source.Get()) s->SetVolume(target);
    _playRoutine.Reset();
}

// From the next frame on the volume falls linearly to 0 over `delay`; the
// frame after it reached 0 the player stops.
Engine::Routine AudioPlayer::FadeOut(float delay) {
    const double startTime = GetTime().NowPrecise();
    const float start = _source ? _source->Volume() : 0.0f;
    for (;;) {
        co_await Engine::NextFrame{};
        double elapsed = GetTime().NowPrecise() - startTime;
        // From 0.8 over 2 s, k is 0.5 after 1 s and the volume 0.4. A delay of 0 gives k = 1 on
        // the first frame.
        float k = delay > 0 ? Clamp01(static_cast<float>(elapsed / delay)) : 1.0f;
        if (Engine::AudioSource* s = _source.Get()) s->SetVolume(start * (1.0f - k));
        if (elapsed > delay) break;
    }
    // The handle is emptied before Stop, which would otherwise find this routine running and stop
    // it from within.
    _stopRoutine.Reset();
    Stop();
}

}  // namespace Velmor::Audio
