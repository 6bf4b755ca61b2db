/*
 * Drives a slider measured in steps and has its dividers rebuilt to match. Awake finds the slider,
 * measures the bar and applies the default step count; SetMax may change the count later. Both
 * progress setters end in SetRawProgress, which works in steps.
 */
#include "game/ui/UIDividedSlider.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/math/Math.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/economy/SteppedBar.h"

#include <algorithm>

namespace Game {

void UIDividedSlider::Visit(Engine::SettingsVisitor& v) {
    v.Field("_dividerHolder", _dividerHolder);
    v.Field("_dividerTemplate", _dividerTemplate);
    v.Field("_defaultMax", _defaultMax, Engine::FieldDomain::AtLeast(1).AtMost(1000));
}

void UIDividedSlider::Inject(Engine::Container& c) { _tweens = c.Resolve<Engine::TweenSystem>(); }

void UIDividedSlider::Awake() {
    _slider = GetComponent<Engine::Slider>();
    if (!_slider) LogWarning("'" + GetEntity().Name() + "' has no Slider: the bar shows no progress");
    // Before layout the rectangle has no final size, so its size delta stands in. The width is
    // read only here, and it must be known before SetMax places the dividers.
    if (auto* rect = GetComponent<Engine::RectTransform>()) _sliderWidth = rect->IsLaidOut() ? rect->Size().x : rect->SizeDelta().x;
    SetMax(_defaultMax);
}

void UIDividedSlider::OnDestroy() {
    if (_tweens && _slider) _tweens->KillByTarget(_slider.Get());
}

std::vector<float> UIDividedSlider::DividerPositions() const { return SteppedBar::Positions(_sliderWidth, _goal); }

void UIDividedSlider::SetMax(int max) {
    // Zero or a negative count becomes 1, so the slider's maximum stays positive.
    _goal = std::max(1, max);
    if (_slider) _slider->SetMax(static_cast<float>(_goal));
    if (_dividerHolder) {
        auto tpl = _dividerTemplate ? _dividerTemplate.Get() : nullptr;
        SteppedBar::Rebuild(GetScene(), *_dividerHolder, tpl.get(), _sliderWidth, _goal);
    }
}

void UIDividedSlider::SetNormalizedProgress(float progression, bool isSmooth) {
    // With 5 steps, 0.5 becomes 2.5 steps, and 1.4 is clamped to the full 5.
    SetRawProgress(static_cast<float>(_goal) * Engine::Math::Clamp01(progression), isSmooth);
}

// Takes the value as given, without clamping it to the step count here.
void UIDividedSlider::SetRawProgress(float progression, bool isSmooth) {
    if (Engine::Slider* slider = _slider.Get()) SteppedBar::Fill(_tweens.Get(), *slider, progression, isSmooth, FILLING_DURATION);
}

}  // namespace Game
