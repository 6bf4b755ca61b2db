#pragma once
// The ears of the scene: the AudioSystem hears 3D sound from the position and
// facing of the entity carrying the last enabled listener. The global listener
// volume (0..1, the sound on/off switch) is the system's.
#include "engine/scene/Component.h"

namespace Engine {

class AudioSystem;

class AudioListener : public Component {
    WY_COMPONENT(AudioListener)
public:
    void Inject(Container& container) override;
    void OnEnable() override;
    void OnDisable() override;

    /// The global listener volume (1 when no system is bound).
    float Volume() const;
    void SetVolume(float volume);

private:
    Ref<AudioSystem> _system;
};

}  // namespace Engine
