#pragma once
// A handle to one playing voice of the middleware (a sound that follows an
// entity). Once the voice has ended or been stopped the handle reads as not
// valid and every call on it does nothing, so a caller may keep it as long as
// it likes.
#include "engine/scene/Ref.h"

#include <cstdint>
#include <string>

namespace Engine {

class AudioMiddleware;

class SoundHandle {
public:
    SoundHandle() = default;
    SoundHandle(AudioMiddleware* middleware, int slot, uint32_t generation)
        : _middleware(middleware), _slot(slot), _generation(generation) {}

    /// The voice still exists (playing or paused).
    bool IsValid() const;
    explicit operator bool() const { return IsValid(); }
    bool IsPlaying() const;
    bool IsPaused() const;
    void Stop();
    void Pause();
    void Resume();
    /// Playback rate of the voice (1 = as recorded, 2 = an octave up).
    void SetPitch(float pitch);
    float Pitch() const;
    /// The caller's volume (may exceed 1; the output is clamped).
    void SetVolume(float volume);
    float Volume() const;
    /// The group's name and the clip of the variation that plays ("" when not valid).
    std::string GroupName() const;
    std::string ClipName() const;

private:
    Ref<AudioMiddleware> _middleware;
    int _slot = -1;
    uint32_t _generation = 0;
};

}  // namespace Engine
