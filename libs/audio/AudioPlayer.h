#pragma once
// A pooled player: an entity with one AudioSource, routed to a mixer group,
// that plays one clip at a time, fades in and out on the game clock, and goes
// back to its pool after a delayed delete (a one-shot after its clip's length).
// All waits and fades stand still while the game's time scale is 0.
//
// Settings: _defaultMixer "Sfx" (the mixer group of the source).
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "libs/audio/ClipData.h"

#include <string>

namespace Velmor::Audio {

class AudioPool;

class AudioPlayer : public Engine::Component {
    WY_COMPONENT(AudioPlayer)
public:
    void Visit(Engine::SettingsVisitor& v) override;

    /// Remembers the pool, takes the entity's source and routes it to _defaultMixer.
    void Initialize(AudioPool& pool);
    void OverrideMixer(const std::string& mixerGroup);
    /// Stops the source, keeps `data` and sets its clip; the player is ready.
    void LoadData(const ClipData& data);
    /// Plays `data` once from the start and returns to the pool after its length.
    void PlayOnce(const ClipData& data);
    /// Plays the loaded clip from `startFrom` (s) at the clip's volume, cancelling fades.
    void Play(float startFrom, bool looped);
    /// From a position drawn uniformly over the clip when randomStart, else from the start.
    void Play(bool randomStart, bool looped);
    /// Stops, cancelling fades.
    void Stop();
    /// Fades in over `delay` seconds from the source's current volume to the clip's.
    void SmoothPlay(float startFrom, bool looped, float delay);
    void SmoothPlay(bool randomStart, bool looped, float delay);
    /// Fades out over `delay` seconds, then stops.
    void SmoothStop(float delay);
    void Pause();
    void Unpause();
    /// Returns the player to its pool after `time` seconds of game time.
    void Delete(float time);
    /// Stops and empties the player: no clip, volume 0 in the data, pitch 1, no routine.
    void Clear();

    bool IsReady() const { return _isReady; }
    /// Length of the loaded clip, seconds (0 without one).
    float AudioLen() const;
    Engine::AudioSource* Source() const { return _source.Get(); }
    bool IsPlaying() const;
    bool IsStopping() const { return _stopRoutine.IsRunning(); }
    bool IsBeginPlaying() const { return _playRoutine.IsRunning(); }
    const ClipData& Data() const { return _data; }

private:
    float RandomStart(bool randomStart) const;
    Engine::Routine FadeIn(float delay, float target);
    Engine::Routine FadeOut(float delay);
    Engine::Routine DelayedDelete(float time);
    void StopFadeIn();
    void StopFadeOut();

    std::string _defaultMixer = "Sfx";
    bool _isReady = false;
    Engine::Ref<Engine::AudioSource> _source;
    Engine::Ref<AudioPool> _pool;
    ClipData _data;
    Engine::RoutineHandle _stopRoutine;
    Engine::RoutineHandle _playRoutine;
    Engine::RoutineHandle _deleteRoutine;
};

}  // namespace Velmor::Audio
