#pragma once
// The looping theme on the AudioSource of its entity.
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

namespace Velmor::Audio {

class MainThemeController : public Engine::Component {
    WY_COMPONENT(MainThemeController)
public:
    /// Takes the entity's source, sets it to loop and plays it if it already has a clip.
    void Initialize();
    /// Plays `clip` at `volume` (0..1) from the start.
    void SwitchTheme(std::shared_ptr<const Engine::AudioClip> clip, float volume);
    void Stop();
    Engine::AudioSource* Source() const { return _source.Get(); }

private:
    Engine::Ref<Engine::AudioSource> _source;
};

}  // namespace Velmor::Audio
