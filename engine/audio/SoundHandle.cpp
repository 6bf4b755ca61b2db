/*
 * Forwards calls to the middleware voice in the handle's slot, once IsValid has confirmed that the
 * slot and generation are still live. The forwarded calls carry only the slot, so that test must
 * come before each of them; without it a call could reach a voice the handle was not made for.
 */
#include "engine/audio/SoundHandle.h"

#include "engine/audio/AudioMiddleware.h"

namespace Engine {

bool SoundHandle::IsValid() const {
    AudioMiddleware* m = _middleware.Get();
    return m && m->IsLive(_slot, _generation);
}
bool SoundHandle::IsPlaying() const { return IsValid() && _middleware->StateOf(_slot) == VoiceState::Playing; }
bool SoundHandle::IsPaused() const { return IsValid() && _middleware->StateOf(_slot) == VoiceState::Paused; }
void SoundHandle::Stop() {
    if (IsValid()) _middleware->StopVoice(_slot);
}
void SoundHandle::Pause() {
    if (IsValid()) _middleware->PauseVoice(_slot);
}
void SoundHandle::Resume() {
    if (IsValid()) _middleware->ResumeVoice(_slot);
}
void SoundHandle::SetPitch(float pitch) {
    if (IsValid()) _middleware->SetVoicePitch(_slot, pitch);
}
float SoundHandle::Pitch() const { return IsValid() ? _middleware->VoicePitch(_slot) : 1.0f; }
void SoundHandle::SetVolume(float volume) {
    if (IsValid()) _middleware->SetVoiceVolume(_slot, volume);
}
// An invalid handle reads as volume 0 but as pitch 1, the neutral rate.
float SoundHandle::Volume() const { return IsValid() ? _middleware->VoiceVolume(_slot) : 0.0f; }
std::string SoundHandle::GroupName() const { return IsValid() ? _middleware->VoiceGroup(_slot) : ""; }
std::string SoundHandle::ClipName() const { return IsValid() ? _middleware->VoiceClip(_slot) : ""; }

}  // namespace Engine
