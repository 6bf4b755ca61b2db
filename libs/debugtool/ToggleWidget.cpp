/*
 * Binds a toggle to a callback or to a list of actions. Both Setup overloads go through Prepare,
 * which sets the default silently, then subscribe, then deliver the default themselves. So the
 * default takes effect once but is not reported through Used as a player's use.
 */
#include "libs/debugtool/ToggleWidget.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"

namespace Velmor::DebugTool {

void ToggleWidget::Visit(Engine::SettingsVisitor& v) {
    v.Field("_descriptionText", _descriptionText);
    v.Field("_toggle", _toggle);
}

void ToggleWidget::Awake() {
    if (!_toggle) _toggle = GetComponent<Engine::Toggle>();
}

bool ToggleWidget::Prepare(const ToggleInfo& info) {
    // Finds the toggle here too, so Setup does not depend on Awake having run.
    Awake();
    Describe(info.Description);
    if (_descriptionText) _descriptionText->SetText(info.Description);
    if (!_toggle) return false;
    _toggle->SetIsOnWithoutNotify(info.DefaultValue);
    return true;
}

void ToggleWidget::Setup(std::function<void(bool)> callback, const ToggleInfo& info) {
    if (!Prepare(info)) return;
    _change = _toggle->ValueChanged().Subscribe([this, callback](bool on) {
        Used.Invoke(WidgetUse{"toggle", _description, on, std::nullopt});
        if (callback) callback(on);
    });
    if (callback) callback(info.DefaultValue);
}

void ToggleWidget::Setup(std::vector<Engine::UiAction> events, const ToggleInfo& info) {
    if (!Prepare(info)) return;
    _toggle->OnValueChangedActions() = std::move(events);
    _change = _toggle->ValueChanged().Subscribe(
        [this](bool on) { Used.Invoke(WidgetUse{"toggle", _description, on, std::nullopt}); });
    // Runs the toggle's own list, since events has been moved from by now.
    Engine::UiAction::RunAll(_toggle->OnValueChangedActions(), *_toggle, info.DefaultValue);
}

}  // namespace Velmor::DebugTool
