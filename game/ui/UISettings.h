#pragma once
// The settings panel: the sound and vibration switches, the application's
// version and the rate-us entry (gone once the player rated positively or
// closed the rating prompt). The sound switch is kept under "SoundVolume":
// it sets the audio middleware's master volume and the audio library's own
// switch, so that no sound plays while it is off. The graphics button cycles
// the render quality (low, medium, high), kept under "Quality". The
// fullscreen switch turns the desktop's fullscreen on and off (as F11 does).
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

namespace Engine {
class AudioMiddleware;
class DeviceInfo;
class FullscreenSwitch;
class Label;
class PrefsStore;
class RenderSystem;
class UIView;
}  // namespace Engine

namespace Velmor::Audio {
class AudioManager;
}

namespace Game {

class UIRateUs;
class UISettingToggle;
class VibrationManager;

class UISettings : public Engine::Component {
    WY_COMPONENT(UISettings)

public:
    static constexpr const char* SOUND_VOLUME = "SoundVolume";
    static constexpr const char* QUALITY = "Quality";

    bool IsSoundOn() const;
    void SetIsSoundOn(bool on);

    void ToggleSound();
    void ToggleVibro();
    void ToggleFullscreen();
    /// Low, medium, high, low...: applied at once and kept.
    void CycleQuality();
    void ShowView();
    void HideView();
    bool IsViewShown() const;
    void RequestUpdate();
    void SetSound(bool on);
    void SetVibro(bool on);
    void SetRateUsButton();
    void OpenRateUs();

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Ref<UISettingToggle> _soundSetting;
    Engine::Ref<UISettingToggle> _musicSetting;  // its look only: no code drives it
    Engine::Ref<UISettingToggle> _vibroSettings;
    Engine::Ref<UISettingToggle> _fullscreenSetting;
    Engine::Ref<Engine::Entity> _rateUsButton;
    Engine::Ref<Engine::Label> _versionText;
    Engine::Ref<Engine::Label> _qualityText;  // shows the current quality
    std::string _versionPrefix = "v";
    Engine::Ref<UIRateUs> _rateUs;
    Engine::Ref<Engine::UIView> _uiView;  // the panel (its own entity's unless set): the switches live on while it is hidden

    Engine::Ref<VibrationManager> _vibrationManager;
    Engine::PrefsStore* _prefs = nullptr;
    Engine::AudioMiddleware* _audio = nullptr;
    Engine::Ref<Velmor::Audio::AudioManager> _audioManager;
    const Engine::DeviceInfo* _device = nullptr;
    Engine::RenderSystem* _render = nullptr;
    Engine::Subscription _qualitySub;
    Engine::FullscreenSwitch* _fullscreen = nullptr;
    Engine::Subscription _fullscreenSub;
    void ShowFullscreen();
    void ShowQuality();
};

}  // namespace Game
