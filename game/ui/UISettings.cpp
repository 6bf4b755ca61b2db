/*
 * Keeps the settings panel's switches and labels in step with the stores and services behind them.
 * A toggle changes the stored or live state first, then reads it back and passes the result to the
 * method that updates the look, so a switch shows what really took effect. Start makes one full
 * pass and subscribes to quality and fullscreen changes, which lets changes made elsewhere reach
 * the panel too. RequestUpdate repeats the pass for sound, vibration and fullscreen.
 */
#include "game/ui/UISettings.h"

#include "engine/audio/AudioMiddleware.h"
#include "engine/content/SettingsVisitor.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/FullscreenSwitch.h"
#include "engine/di/Container.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIView.h"
#include "game/services/VibrationManager.h"
#include "game/ui/UIRateUs.h"
#include "game/ui/UISettingToggle.h"
#include "libs/audio/AudioManager.h"
#include "libs/extensions/PrefsExtensions.h"

#include <cctype>

namespace Game {

using Velmor::Extensions::PrefsExtensions;

void UISettings::Visit(Engine::SettingsVisitor& v) {
    v.Field("_soundSetting", _soundSetting);
    v.Field("_musicSetting", _musicSetting);
    v.Field("_vibroSettings", _vibroSettings);
    v.Field("_fullscreenSetting", _fullscreenSetting);
    v.Field("_rateUsButton", _rateUsButton);
    v.Field("_versionText", _versionText);
    v.Field("_versionPrefix", _versionPrefix);
    v.Field("_qualityText", _qualityText);
    v.Field("_rateUs", _rateUs);
    v.Field("_uiView", _uiView);
}

void UISettings::Inject(Engine::Container& c) {
    _vibrationManager = c.Resolve<VibrationManager>();
    _prefs = c.Resolve<Engine::PrefsStore>();
    _audio = c.Resolve<Engine::AudioMiddleware>();
    _audioManager = c.Resolve<Velmor::Audio::AudioManager>();
    _device = c.Resolve<Engine::DeviceInfo>();
    _render = c.Resolve<Engine::RenderSystem>();
    _fullscreen = c.Resolve<Engine::FullscreenSwitch>();
}

// Sound defaults to on: the answer is true without a store and also when nothing is saved under
// the key yet.
bool UISettings::IsSoundOn() const { return !_prefs || PrefsExtensions::GetBool(*_prefs, SOUND_VOLUME, true); }

void UISettings::SetIsSoundOn(bool on) {
    if (_prefs) PrefsExtensions::SetBool(*_prefs, SOUND_VOLUME, on);
}

void UISettings::Awake() {
    // With the prefix "v" and version "1.4.2" the label reads "v1.4.2"; without device info it
    // reads "v0.0.0".
    if (Engine::Label* version = _versionText.Get())
        version->SetText(_versionPrefix + (_device ? _device->Version() : std::string("0.0.0")));
    if (!_uiView) _uiView = GetComponent<Engine::UIView>();
}

void UISettings::Start() {
    // A prompt set in the content wins, otherwise the first one found is taken. This has to
    // precede SetRateUsButton, which treats a missing prompt as "not rated yet" and leaves the
    // button visible.
    if (!_rateUs)  // the prompt is a screen of its own, anywhere in the scene
        if (auto found = GetScene().FindComponents<UIRateUs>(true); !found.empty()) _rateUs = found.front();
    SetRateUsButton();
    SetSound(IsSoundOn());
    SetVibro(_vibrationManager && _vibrationManager->IsOn());
    // The handler ignores the value it is sent and lets ShowQuality ask the renderer again, so the
    // label has a single source.
    if (_render) _qualitySub = _render->QualityChanged().Subscribe([this](Engine::RenderQuality) { ShowQuality(); });
    ShowQuality();
    if (_fullscreen) _fullscreenSub = _fullscreen->Changed().Subscribe([this](bool) { ShowFullscreen(); });
    ShowFullscreen();
}

// Both handlers capture this, so the subscriptions must end with the component.
void UISettings::OnDestroy() {
    _qualitySub.Reset();
    _fullscreenSub.Reset();
}

void UISettings::ShowFullscreen() {
    if (UISettingToggle* toggle = _fullscreenSetting.Get()) toggle->SetToggle(_fullscreen && _fullscreen->IsOn());
}

void UISettings::ToggleFullscreen() {
    if (!_fullscreen) {
        LogWarning("No window: the fullscreen switch does nothing");
        return;
    }
    // ShowFullscreen is called directly as well, so the look is right even if the Changed
    // subscription is not in place; a second call just sets the same state.
    _fullscreen->Toggle();
    ShowFullscreen();
}

void UISettings::ShowQuality() {
    Engine::Label* label = _qualityText.Get();
    if (!label) return;
    // A copy is needed because the loop below rewrites it in place. High is shown when there is no
    // render system.
    std::string name(Engine::RenderQualityName(_render ? _render->Quality() : Engine::RenderQuality::High));
    // The cast to unsigned char matters: std::toupper is undefined for negative values other than
    // EOF, which a plain char can hold.
    for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    label->SetText(name);
}

void UISettings::CycleQuality() {
    if (!_render) {
        LogWarning("No render system: the graphics button does nothing");
        return;
    }
    const Engine::RenderQuality q = _render->Quality();
    // Whatever is neither Low nor Medium wraps round to Low. Starting at Medium, three presses
    // give High, Low, Medium.
    const Engine::RenderQuality next = q == Engine::RenderQuality::Low      ? Engine::RenderQuality::Medium
                                       : q == Engine::RenderQuality::Medium ? Engine::RenderQuality::High
                                                                            : Engine::RenderQuality::Low;
    _render->SetQuality(next);
    if (_prefs) _prefs->SetString(QUALITY, Engine::RenderQualityName(next));
    ShowQuality();
}

void UISettings::SetRateUsButton() {
    const UIRateUs* rateUs = _rateUs.Get();
    if (Engine::Entity* button = _rateUsButton.Get()) button->SetActive(!(rateUs && rateUs->IsPositiveRated()));
}

// Applies a state without saving it; SetIsSoundOn does the saving. The library's switch is written
// just when it differs, so the repeated calls from RequestUpdate cause no needless change there.
void UISettings::SetSound(bool on) {
    if (_audio) _audio->SetMasterVolume(on ? 1.0f : 0.0f);
    if (Velmor::Audio::AudioManager* library = _audioManager.Get(); library && library->IsSoundOn() != on)
        library->SetIsSoundOn(on);
    if (UISettingToggle* toggle = _soundSetting.Get()) toggle->SetToggle(on);
}

void UISettings::SetVibro(bool on) {
    if (UISettingToggle* toggle = _vibroSettings.Get()) toggle->SetToggle(on);
}

void UISettings::ToggleSound() {
    // The new state is read back from the store, so without one the sound simply stays on.
    SetIsSoundOn(!IsSoundOn());
    SetSound(IsSoundOn());
}

void UISettings::ToggleVibro() {
    VibrationManager* vibration = _vibrationManager.Get();
    if (!vibration) {
        LogWarning("No vibration manager: the vibration switch does nothing");
        return;
    }
    vibration->Switch();
    SetVibro(vibration->IsOn());
}

// Takes nothing from the caller and reads each state afresh, so it can be called at any time and
// repeatedly. The quality label is left to its own subscription.
void UISettings::RequestUpdate() {
    SetSound(IsSoundOn());
    SetVibro(_vibrationManager && _vibrationManager->IsOn());
    ShowFullscreen();
}

void UISettings::ShowView() {
    if (Engine::UIView* view = _uiView.Get()) view->Show();
}

void UISettings::HideView() {
    if (Engine::UIView* view = _uiView.Get()) view->Hide();
}

bool UISettings::IsViewShown() const {
    const Engine::UIView* view = _uiView.Get();
    return view && view->IsShownOrShowing();
}

void UISettings::OpenRateUs() {
    if (UIRateUs* rateUs = _rateUs.Get()) rateUs->Show();
}

}  // namespace Game
