/*
 * Holds an on/off state and shows one of two entities to match. Clicks and code both end in
 * SetIsOn, which ignores an unchanged state, updates the look, then notifies.
 */
#include "engine/ui/Toggle.h"

#include "engine/content/SettingsVisitor.h"

namespace Engine {

void Toggle::Visit(SettingsVisitor& v) {
    VisitInteractable(v);
    v.Field("_isOn", _isOn);
    v.Field("_onGraphic", _onGraphic);
    v.Field("_offGraphic", _offGraphic);
    v.Field("_onValueChanged", _onValueChanged);
}

void Toggle::ApplyLook() {
    if (_onGraphic) _onGraphic->SetActive(_isOn);
    if (_offGraphic) _offGraphic->SetActive(!_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    _isOn = on;
    ApplyLook();
}

void Toggle::SetIsOn(bool on) {
    if (on == _isOn) return;
    SetIsOnWithoutNotify(on);
    // A listener may destroy this toggle, so the reference is tested before the actions run.
    Ref<Toggle> self(this);
    _valueChanged.Invoke(_isOn);
    if (self) UiAction::RunAll(_onValueChanged, *this, _isOn);
}

bool Toggle::Click() {
    if (!IsInteractable()) return false;
    Flip();
    return true;
}

}  // namespace Engine
