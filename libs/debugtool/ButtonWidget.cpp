/*
 * Connects a UI button either to a callback or to a list of configured actions. Both Setup
 * overloads go through Prepare, then subscribe to the click and raise Used, which is how the tool
 * learns of it.
 */
#include "libs/debugtool/ButtonWidget.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace Velmor::DebugTool {

void ButtonWidget::Visit(Engine::SettingsVisitor& v) {
    v.Field("_descriptionText", _descriptionText);
    v.Field("_button", _button);
}

void ButtonWidget::Awake() {
    if (!_button) _button = GetComponent<Engine::Button>();
}

void ButtonWidget::Prepare(const ButtonInfo& info) {
    // Setup may come before the scene has called Awake on a fresh widget, so the button is looked
    // up here too; one already set is kept.
    Awake();
    Describe(info.Description);
    if (_descriptionText) _descriptionText->SetText(info.Description);
}

void ButtonWidget::Setup(std::function<void()> callback, const ButtonInfo& info) {
    Prepare(info);
    if (!_button) return;
    _click = _button->Clicked().Subscribe([this, callback = std::move(callback)] {
        // Raised before the callback, so listeners hear of the click ahead of its effects.
        Used.Invoke(WidgetUse{"button", _description, std::nullopt, std::nullopt});
        if (callback) callback();
    });
}

void ButtonWidget::Setup(std::vector<Engine::UiAction> events, const ButtonInfo& info) {
    Prepare(info);
    if (!_button) return;
    _button->OnClickActions() = std::move(events);
    _click = _button->Clicked().Subscribe(
        [this] { Used.Invoke(WidgetUse{"button", _description, std::nullopt, std::nullopt}); });
}

}  // namespace Velmor::DebugTool
