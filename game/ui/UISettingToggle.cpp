/*
 * Switches between two child looks and leaves the state itself to the UISettings panel above it,
 * which calls SetToggle with the current value.
 */
#include "game/ui/UISettingToggle.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/scene/Entity.h"
#include "game/ui/UISettings.h"

namespace Game {

void UISettingToggle::Visit(Engine::SettingsVisitor& v) {
    v.Field("_onToggle", _onToggle);
    v.Field("_offToggle", _offToggle);
}

void UISettingToggle::Awake() { _settings = GetEntity().GetComponentInParent<UISettings>(); }

void UISettingToggle::OnEnable() {
    // The panel answers by setting its sound and vibration switches again, so one that was
    // disabled during a change catches up.
    if (UISettings* settings = _settings.Get()) settings->RequestUpdate();
}

void UISettingToggle::SetToggle(bool on) {
    _shownOn = on;
    if (Engine::Entity* e = _onToggle.Get()) e->SetActive(on);
    if (Engine::Entity* e = _offToggle.Get()) e->SetActive(!on);
}

}  // namespace Game
