#pragma once
// The mixer's exposed volume parameters (in decibels) that the settings can
// mute and restore, persisted under "vol_" + parameter name.
//
// Settings: _volumeParams (parameter names; the first two are restored when
// the scene starts). Injected: the AudioMixer and the PrefsStore.
#include "engine/scene/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class AudioMixer;
class PrefsStore;
}  // namespace Engine

namespace Velmor::Audio {

class ExposedAudioParams : public Engine::Component {
    WY_COMPONENT(ExposedAudioParams)
public:
    static constexpr std::string_view PARAM_PREFIX = "vol_";
    static constexpr float LOW_VOLUME = -80.0f;  // dB: muted

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& container) override;
    void Start() override;

    /// Mutes the parameter, or restores it to 0 dB when it is muted; then saves.
    void SwitchVolume(std::string_view param);
    bool IsMute(std::string_view param) const;
    /// Sets the parameter (dB) without saving.
    void SetParamVolume(std::string_view paramName, float volume);

    void SetVolumeParams(std::vector<std::string> params) { _volumeParams = std::move(params); }

private:
    void Save();

    std::vector<std::string> _volumeParams;
    Engine::Ref<Engine::AudioMixer> _mixer;
    Engine::PrefsStore* _prefs = nullptr;
};

}  // namespace Velmor::Audio
