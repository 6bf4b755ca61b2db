/*
 * Draws the fillbox's progress as a bar counted in whole steps. Awake measures the slider and may
 * show a default goal; Start then takes the real goal and progress from the fillbox and subscribes
 * to its events. A goal change rebuilds the dividers, and a progress change moves the slider, then
 * updates the effects and the blocker. The slider's range and the dividers both follow _goal,
 * while the label asks the fillbox itself.
 */
#include "game/economy/HorizontalFillbox.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/di/Container.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/economy/SteppedBar.h"
#include "game/economy/Fillbox.h"
#include "game/economy/UIEffect.h"
#include "libs/skinsystem/SkinSystem.h"

#include <algorithm>

namespace Game {

void HorizontalFillbox::Visit(Engine::SettingsVisitor& v) {
    v.Field("_useManualUpdate", _useManualUpdate);
    v.Field("_useLevelProgression", _useLevelProgression);
    v.Field("_useDefaultGoal", _useDefaultGoal);
    v.Field("_defaultGoal", _defaultGoal, Engine::FieldDomain::AtLeast(1).AtMost(1000));
    v.Field("_slider", _slider);
    v.Field("_dividerHolder", _dividerHolder);
    v.Field("_dividerTemplate", _dividerTemplate);
    v.Field("_labelGoalProgression", _labelGoalProgression);
    v.Field("_labelLevelProgression", _labelLevelProgression);
    v.Field("_comingSoonBlocker", _comingSoonBlocker);
    v.Field("_effects", _effects);
}

// Belongs before Awake, the only place that measures the slider; one set later would keep the old
// width.
void HorizontalFillbox::Configure(Engine::Slider& slider, Engine::RectTransform& dividerHolder,
                                  Engine::TemplateRef dividerTemplate, Engine::Label& goalLabel,
                                  Engine::Entity& comingSoonBlocker, const std::vector<UIEffect*>& effects) {
    _slider = &slider;
    _dividerHolder = &dividerHolder;
    _dividerTemplate = std::move(dividerTemplate);
    _labelGoalProgression = &goalLabel;
    _comingSoonBlocker = &comingSoonBlocker;
    _effects.clear();
    for (UIEffect* e : effects) _effects.emplace_back(e);
}

void HorizontalFillbox::Inject(Engine::Container& c) {
    _fillbox = c.Resolve<Fillbox>();
    _skinSystem = c.Resolve<Velmor::SkinSystem::SkinSystem>("Garage");
    _tweens = c.Resolve<Engine::TweenSystem>();
}

void HorizontalFillbox::Awake() {
    // The width is needed before the first SetGoal, which places the dividers by it. A rect that
    // has no layout yet gives its SizeDelta instead.
    if (_slider)
        if (auto* rect = _slider->GetEntity().GetComponent<Engine::RectTransform>())
            _sliderWidth = rect->IsLaidOut() ? rect->Size().x : rect->SizeDelta().x;
    if (_useDefaultGoal) SetGoal(_defaultGoal);
    if (_labelLevelProgression) _labelLevelProgression->GetEntity().SetActive(_useLevelProgression);
}

void HorizontalFillbox::Start() {
    if (!_fillbox) return LogError("No fillbox bound: the bar shows nothing");
    // The goal goes first because progress is multiplied by it: 0.6 is step 3 of 5, but would be
    // step 6 with a default goal of 10.
    SetGoal(_fillbox->FillTimesToComplete());
    // Puts the bar in place without a tween. The smooth update after it aims at the same step and
    // is there for the effects and the blocker.
    SetNormalizedProgress(_fillbox->Progress(), false);
    OnProgressUpdated();
    _targetSub = _fillbox->TargetProgressChanged.Subscribe([this] { SetGoal(_fillbox->FillTimesToComplete()); });
    // Manual mode leaves only the progress to the caller; goal changes are still followed.
    if (!_useManualUpdate) _progressSub = _fillbox->ProgressUpdated.Subscribe([this] { OnProgressUpdated(); });
}

// The callbacks capture this and a fill tween may still be moving the slider, so both are ended
// here.
void HorizontalFillbox::OnDestroy() {
    _targetSub.Reset();
    _progressSub.Reset();
    if (_tweens && _slider) _tweens->KillByTarget(_slider.Get());
}

// Without a skin system nothing counts as available: the blocker shows and the effects stay off.
bool HorizontalFillbox::IsNewContentAvailable() const { return _skinSystem && _skinSystem->IsNewContentAvailable(); }

void HorizontalFillbox::OnProgressUpdated() {
    if (!_fillbox) return;
    SetNormalizedProgress(_fillbox->Progress(), true);
    if (_fillbox->IsFull()) DoEffects();
    else ResetEffects();
    SetContentAvailability(IsNewContentAvailable());
}

std::vector<float> HorizontalFillbox::DividerPositions() const { return SteppedBar::Positions(_sliderWidth, _goal); }

void HorizontalFillbox::SetGoal(int goal) {
    // Keeps the slider's range and the division into steps valid for a goal of 0 or less.
    _goal = std::max(1, goal);
    if (_slider) _slider->SetMax(static_cast<float>(_goal));
    if (_dividerHolder) {
        // The local keeps its hold on the template while Rebuild works with the bare pointer; with
        // no template set, Rebuild gets null.
        auto tpl = _dividerTemplate ? _dividerTemplate.Get() : nullptr;
        SteppedBar::Rebuild(GetScene(), *_dividerHolder, tpl.get(), _sliderWidth, _goal);
    }
    RefreshLabel();
}

void HorizontalFillbox::SetNormalizedProgress(float progression, bool isSmooth) {
    // The cast drops the fraction, so the bar rests on whole steps: a goal of 5 at 0.5 gives 2.
    SetRawProgress(static_cast<int>(static_cast<float>(_goal) * progression), isSmooth);
}

void HorizontalFillbox::SetRawProgress(int progression, bool isSmooth) {
    if (Engine::Slider* slider = _slider.Get())
        SteppedBar::Fill(_tweens.Get(), *slider, static_cast<float>(progression), isSmooth, FILLING_DURATION);
    RefreshLabel();
}

// Takes both numbers from the fillbox, so a progress set by hand moves the bar but not this text.
void HorizontalFillbox::RefreshLabel() {
    if (!_labelGoalProgression || !_fillbox) return;
    _labelGoalProgression->SetText(std::to_string(_fillbox->Steps()) + "/" +
                                   std::to_string(_fillbox->FillTimesToComplete()));
}

void HorizontalFillbox::SetContentAvailability(bool isAvailable) {
    if (_comingSoonBlocker) _comingSoonBlocker->SetActive(!isAvailable);
}

void HorizontalFillbox::DoEffects() {
    if (!IsNewContentAvailable()) return;
    for (auto& effect : _effects)
        if (effect) effect->DoEffect();
}

// Unlike DoEffects this does not ask for new content, so effects already playing can be reset
// after the last skin is unlocked.
void HorizontalFillbox::ResetEffects() {
    for (auto& effect : _effects)
        if (effect) effect->Reset(false);
}

}  // namespace Game
