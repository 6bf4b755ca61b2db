#pragma once
// An on/off switch: a click flips it; `_onGraphic` shows while on and
// `_offGraphic` while off. Raises ValueChanged(isOn) and runs its actions on
// every change.
#include "engine/events/Event.h"
#include "engine/ui/UiAction.h"
#include "engine/ui/UiInteractable.h"

namespace Engine {

class Toggle : public UiInteractable {
    WY_COMPONENT(Toggle)
public:
    void Visit(SettingsVisitor& v) override;
    void Awake() override { ApplyLook(); }

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void Flip() { SetIsOn(!_isOn); }
    /// Clicks it as the pointer would; false when it is not interactable.
    bool Click();
    Event<bool>& ValueChanged() { return _valueChanged; }
    std::vector<UiAction>& OnValueChangedActions() { return _onValueChanged; }

protected:
    void OnPointerClick(const UiPointerEvent&) override { Click(); }

private:
    void ApplyLook();

    bool _isOn = false;
    Ref<Entity> _onGraphic;
    Ref<Entity> _offGraphic;
    std::vector<UiAction> _onValueChanged;
    Event<bool> _valueChanged;
};

}  // namespace Engine
