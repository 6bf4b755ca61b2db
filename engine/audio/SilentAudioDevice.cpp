/*
 * Keeps a table of voices and moves their play positions on by arithmetic, with no sound output.
 * Setters, getters and playback calls look a voice up through Find; for an id that is not in the
 * table, setters do nothing and getters give a fixed answer. Play, Pause and Stop change only
 * state and offset. Time passes in Advance alone, so without calls to it no clip ends or wraps.
 */
#include "engine/audio/SilentAudioDevice.h"

#include <cmath>

namespace Engine {

SilentAudioDevice::Voice* SilentAudioDevice::Find(VoiceId id) {
    auto it = _voices.find(id);
    return it == _voices.end() ? nullptr : &it->second;
}
const SilentAudioDevice::Voice* SilentAudioDevice::Find(VoiceId id) const {
    auto it = _voices.find(id);
    return it == _voices.end() ? nullptr : &it->second;
}

AudioDevice::VoiceId SilentAudioDevice::CreateVoice() {
    // Ids count up from 1 and a destroyed voice's id is not handed out again, so an old id finds
    // nothing instead of a newer voice.
    VoiceId id = _next++;
    _voices.emplace(id, Voice{});
    return id;
}
void SilentAudioDevice::DestroyVoice(VoiceId voice) { _voices.erase(voice); }

// A new clip always leaves the voice stopped at 0, while gain, pitch and looping stay as set. A
// null clip is accepted; Play and SetOffset then do nothing.
void SilentAudioDevice::SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) {
    if (Voice* v = Find(voice)) {
        v->clip = std::move(clip);
        v->state = VoiceState::Stopped;
        v->offset = 0;
    }
}
void SilentAudioDevice::SetGain(VoiceId voice, float gain) {
    if (Voice* v = Find(voice)) v->gain = gain;
}
void SilentAudioDevice::SetPitch(VoiceId voice, float pitch) {
    if (Voice* v = Find(voice)) v->pitch = pitch;
}
void SilentAudioDevice::SetLooping(VoiceId voice, bool looping) {
    if (Voice* v = Find(voice)) v->looping = looping;
}
void SilentAudioDevice::SetSpatial(VoiceId voice, bool spatial) {
    if (Voice* v = Find(voice)) v->spatial = spatial;
}
void SilentAudioDevice::SetPosition(VoiceId voice, const Vec3& position) {
    if (Voice* v = Find(voice)) v->position = position;
}

void SilentAudioDevice::Play(VoiceId voice) {
    Voice* v = Find(voice);
    if (!v || !v->clip) return;
    // As OpenAL does: playing a stopped voice starts it from its set offset, a
    // playing one from the start, a paused one where it was.
    if (v->state == VoiceState::Playing) v->offset = 0;
    v->state = VoiceState::Playing;
}
void SilentAudioDevice::Pause(VoiceId voice) {
    if (Voice* v = Find(voice); v && v->state == VoiceState::Playing) v->state = VoiceState::Paused;
}
void SilentAudioDevice::Stop(VoiceId voice) {
    if (Voice* v = Find(voice)) {
        v->state = VoiceState::Stopped;
        v->offset = 0;
    }
}
VoiceState SilentAudioDevice::State(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->state : VoiceState::Stopped;
}
float SilentAudioDevice::Offset(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? static_cast<float>(v->offset) : 0.0f;
}
void SilentAudioDevice::SetOffset(VoiceId voice, float seconds) {
    Voice* v = Find(voice);
    if (!v || !v->clip) return;
    double len = v->clip->Length();
    // Asking for 5 s in a 3 s clip gives 3 s. If the voice is playing, the next Advance then ends
    // it or wraps it round.
    v->offset = seconds < 0 ? 0 : (seconds > len ? len : seconds);
}
float SilentAudioDevice::Gain(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->gain : 0.0f;
}
float SilentAudioDevice::Pitch(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->pitch : 1.0f;
}

void SilentAudioDevice::Advance(float seconds) {
    if (seconds <= 0) return;
    for (auto& [id, v] : _voices) {
        if (v.state != VoiceState::Playing || !v.clip) continue;
        double len = v.clip->Length();
        // Pitch scales the time: 0.5 s at pitch 2 moves the offset by 1 s. A negative pitch counts
        // as 0, so the voice stands still instead of running backwards.
        v.offset += static_cast<double>(seconds) * (v.pitch > 0 ? v.pitch : 0);
        if (v.offset < len) continue;
        // An empty clip stops even when looping, because fmod by a length of 0 gives NaN.
        if (v.looping && len > 0) {
            // The remainder keeps the overshoot, also across several loops in one step: offset 6.5
            // in a 2 s clip becomes 0.5.
            v.offset = std::fmod(v.offset, len);
        } else {
            v.state = VoiceState::Stopped;
            v.offset = 0;
        }
    }
}

}  // namespace Engine
