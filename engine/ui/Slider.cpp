/*
 * Keeps a number within two limits and shows it by moving the anchors of a fill and a handle.
 * Pointer input becomes a 0..1 fraction, then a value, and goes through SetValue, which constrains
 * it, updates the look and notifies only on a real change. Awake constrains the loaded value
 * without notifying.
 */
#include "engine/ui/Slider.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Engine {

void Slider::Visit(SettingsVisitor& v) {
    VisitInteractable(v);
    v.Field("_min", _min);
    v.Field("_max", _max);
    v.Field("_value", _value);
    v.Field("_wholeNumbers", _wholeNumbers);
    v.Field("_direction", _direction);
    v.Field("_fill", _fill);
    v.Field("_handle", _handle);
    v.Field("_onValueChanged", _onValueChanged);
}

void Slider::Awake() {
    _value = Constrain(_value);
    ApplyLook();
}

float Slider::Constrain(float v) const {
    // The limits may be given in reverse, so they are sorted before clamping. NormalizedValue
    // needs no sorting: with min 10, max 0 and value 2.5 it gives -7.5 / -10 = 0.75.
    float lo = std::min(_min, _max), hi = std::max(_min, _max);
    v = Math::Clamp(v, lo, hi);
    if (_wholeNumbers) v = std::round(v);
    return v;
}

float Slider::NormalizedValue() const { return _max == _min ? 0.0f : Math::Clamp01((_value - _min) / (_max - _min)); }

void Slider::SetValueWithoutNotify(float v) {
    _value = Constrain(v);
    ApplyLook();
}

void Slider::SetValue(float v) {
    float next = Constrain(v);
    if (next == _value) return;
    SetValueWithoutNotify(next);
    // A listener may destroy this slider, so the reference is tested before the members are used
    // again.
    Ref<Slider> self(this);
    _valueChanged.Invoke(_value);
    if (self) UiAction::RunAll(_onValueChanged, *this, _value);
}

void Slider::SetMin(float m) {
    _min = m;
    SetValue(_value);
    ApplyLook();
}

void Slider::SetMax(float m) {
    _max = m;
    SetValue(_value);
    // SetValue returns early when the value still fits, yet its fraction has moved: 5 sits at 0.5
    // in 0..10 but at 0.25 in 0..20.
    ApplyLook();
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    SetValue(_value);
}

void Slider::SetFromPointer(Vec2 screen) {
    if (!IsInteractable()) return;
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Vec2 local = rt->ScreenToLocal(screen);
    const UiRect& r = rt->Rect();
    float n = 0;
    switch (_direction) {
        case SliderDirection::LeftToRight: n = r.width > 0 ? (local.x - r.x) / r.width : 0; break;
        // With a width of 200, a press 50 px from the left gives 0.75 here and 0.25 for
        // LeftToRight. Presses beyond the ends are clamped by SetNormalizedValue.
        case SliderDirection::RightToLeft: n = r.width > 0 ? 1 - (local.x - r.x) / r.width : 0; break;
        case SliderDirection::TopToBottom: n = r.height > 0 ? (local.y - r.y) / r.height : 0; break;
        case SliderDirection::BottomToTop: n = r.height > 0 ? 1 - (local.y - r.y) / r.height : 0; break;
    }
    SetNormalizedValue(n);
}

void Slider::ApplyLook() {
    float n = NormalizedValue();
    const bool horizontal = _direction == SliderDirection::LeftToRight || _direction == SliderDirection::RightToLeft;
    const bool reversed = _direction == SliderDirection::RightToLeft || _direction == SliderDirection::BottomToTop;
    const int a = horizontal ? 0 : 1;
    if (_fill) {
        Vec2 mn = _fill->AnchorMin(), mx = _fill->AnchorMax();
        // At n = 0.25 a reversed fill spans 0.75..1 and a normal one 0..0.25. Anchors on the other
        // axis are left alone.
        mn[a] = reversed ? 1 - n : 0;
        mx[a] = reversed ? 1 : n;
        _fill->SetAnchors(mn, mx);
    }
    if (_handle) {
        Vec2 mn = _handle->AnchorMin(), mx = _handle->AnchorMax();
        mn[a] = mx[a] = reversed ? 1 - n : n;
        _handle->SetAnchors(mn, mx);
    }
}

}  // namespace Engine
