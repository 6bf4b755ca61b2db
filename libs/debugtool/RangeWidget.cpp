/*
 * Connects a slider to a callback or to a list of UI actions and keeps its labels current. Both
 * Setup forms run the same sequence: Prepare writes the texts and limits, the change subscription
 * is made, and Finish applies the default so that the new listener can receive it.
 */
#include "libs/debugtool/RangeWidget.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

#include <cstdio>

namespace Velmor::DebugTool {

void RangeWidget::Visit(Engine::SettingsVisitor& v) {
    v.Field("_descriptionText", _descriptionText);
    v.Field("_valueText", _valueText);
    v.Field("_minText", _minText);
    v.Field("_maxText", _maxText);
    v.Field("_slider", _slider);
}

void RangeWidget::Awake() {
    if (!_slider) _slider = GetComponent<Engine::Slider>();
}

// 0.5 gives "0.50"; snprintf cuts a text longer than 31 characters to fit the buffer.
std::string RangeWidget::Format(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

bool RangeWidget::Prepare(const RangeInfo& info) {
    // Setup may come before the engine has called Awake; repeating it is harmless, as it looks for
    // a slider only when none is set.
    Awake();
    Describe(info.Description);
    if (_descriptionText) _descriptionText->SetText(info.Description);
    if (!_slider) return false;
    // The limits are set before anyone listens: moving them may move the value.
    _slider->SetMin(info.MinValue);
    _slider->SetMax(info.MaxValue);
    if (_minText) _minText->SetText(Format(info.MinValue));
    if (_maxText) _maxText->SetText(Format(info.MaxValue));
    return true;
}

void RangeWidget::Finish(const RangeInfo& info) {
    // The flag keeps the default from being reported through Used, while the callback or actions
    // still get it.
    _settingUp = true;
    _slider->SetValue(info.DefaultValue);
    _settingUp = false;
    // Written here too because a default equal to the current value raises no change.
    if (_valueText) _valueText->SetText(Format(_slider->Value()));
}

void RangeWidget::Setup(std::function<void(float)> callback, const RangeInfo& info) {
    if (!Prepare(info)) return;
    _change = _slider->ValueChanged().Subscribe([this, callback = std::move(callback)](float value) {
        if (_valueText) _valueText->SetText(Format(value));
        if (!_settingUp) Used.Invoke(WidgetUse{"range", _description, std::nullopt, value});
        if (callback) callback(value);
    });
    Finish(info);
}

void RangeWidget::Setup(std::vector<Engine::UiAction> events, const RangeInfo& info) {
    if (!Prepare(info)) return;
    // Put in place before Finish, so the default reaches the new actions.
    _slider->OnValueChangedActions() = std::move(events);
    _change = _slider->ValueChanged().Subscribe([this](float value) {
        if (_valueText) _valueText->SetText(Format(value));
        if (!_settingUp) Used.Invoke(WidgetUse{"range", _description, std::nullopt, value});
    });
    Finish(info);
}

}  // namespace Velmor::DebugTool
