/*
 * Drives one looping AudioSource found on the same entity. Initialize must run first, because
 * until it has found the source SwitchTheme and Stop do nothing.
 */
#include "libs/audio/MainThemeController.h"

namespace Velmor::Audio {

void MainThemeController::Initialize() {
    _source = Engine::Ref<Engine::AudioSource>(GetComponent<Engine::AudioSource>());
    if (!_source) {
        LogWarning("no AudioSource on the theme's entity: the theme cannot play");
        return;
    }
    _source->SetLoop(true);
    // A source without a clip stays silent until SwitchTheme gives it one.
    if (_source->Clip()) _source->Play();
}

void MainThemeController::SwitchTheme(std::shared_ptr<const Engine::AudioClip> clip, float volume) {
    if (!_source) return;
    _source->SetClip(std::move(clip));
    _source->SetVolume(volume);
    _source->SetLoop(true);
    _source->Play();
}

void MainThemeController::Stop() {
    if (_source) _source->Stop();
}

}  // namespace Velmor::Audio
