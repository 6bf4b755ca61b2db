/*
 * Binds the listener to the AudioSystem found in the container, registers it there while enabled
 * and forwards the global volume. Without a bound system the calls do nothing and Volume reads 1,
 * so Inject must run before OnEnable.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/di/Container.h"

namespace Engine {

void AudioListener::Inject(Container& container) {
    if (AudioSystem* system = container.Resolve<AudioSystem>()) _system = Ref<AudioSystem>(system);
}

void AudioListener::OnEnable() {
    if (AudioSystem* s = _system.Get()) s->Register(*this);
}

void AudioListener::OnDisable() {
    if (AudioSystem* s = _system.Get()) s->Unregister(*this);
}

float AudioListener::Volume() const {
    AudioSystem* s = _system.Get();
    return s ? s->ListenerVolume() : 1.0f;
}

void AudioListener::SetVolume(float volume) {
    if (AudioSystem* s = _system.Get()) s->SetListenerVolume(volume);
}

}  // namespace Engine
