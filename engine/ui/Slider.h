#pragma once
// A value between `_min` and `_max` (whole numbers optionally) set by code,
// or by pressing and dragging along the slider. `_fill` stretches to the
// value and `_handle` sits at it. Raises ValueChanged(value) and runs its
// actions on every change.
#include "engine/content/FieldCodec.h"
#include "engine/events/Event.h"
#include "engine/ui/UiAction.h"
#include "engine/ui/UiInteractable.h"

namespace Engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public UiInteractable {
    WY_COMPONENT(Slider)
public:
    void Visit(SettingsVisitor& v) override;
    void Awake() override;

    float Value() const { return _value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float Min() const { return _min; }
    float Max() const { return _max; }
    void SetMin(float m);
    void SetMax(float m);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);
    float NormalizedValue() const;
    void SetNormalizedValue(float n) { SetValue(_min + (_max - _min) * Math::Clamp01(n)); }
    Event<float>& ValueChanged() { return _valueChanged; }
    std::vector<UiAction>& OnValueChangedActions() { return _onValueChanged; }

    bool HandlesDrag() const override { return true; }
    void OnDrag(const UiPointerEvent& e) override { SetFromPointer(e.position); }

protected:
    void OnPointerDown(const UiPointerEvent& e) override { SetFromPointer(e.position); }

private:
    float Constrain(float v) const;
    void SetFromPointer(Vec2 screen);
    void ApplyLook();

    float _min = 0;
    float _max = 1;
    float _value = 0;
    bool _wholeNumbers = false;
    SliderDirection _direction = SliderDirection::LeftToRight;
    Ref<RectTransform> _fill;
    Ref<RectTransform> _handle;
    std::vector<UiAction> _onValueChanged;
    Event<float> _valueChanged;
};

}  // namespace Engine

WY_ENUM(Engine::SliderDirection, "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom")
