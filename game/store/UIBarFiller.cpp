/*
 * Turns a car skin's three levels into bar progress. Awake subscribes to the selector on the same
 * entity and fills the bars from the skin it already has; later changes arrive through
 * SkinChanged. Start gives the bars their maximum.
 */
#include "game/store/UIBarFiller.h"

#include "engine/content/SettingsVisitor.h"
#include "game/skins/CarSkin.h"
#include "game/store/UISkinSelector.h"
#include "game/ui/UIDividedSlider.h"

namespace Game {

void UIBarFiller::Visit(Engine::SettingsVisitor& v) {
    v.Field("_healthBar", _healthBar);
    v.Field("_speedBar", _speedBar);
    v.Field("_mobilityBar", _mobilityBar);
}

void UIBarFiller::Awake() {
    _skinSelector = GetComponent<UISkinSelector>();
    UISkinSelector* selector = _skinSelector.Get();
    if (!selector) return;
    _changedSub = selector->SkinChanged.Subscribe([this](Velmor::SkinSystem::Skin& skin) {
        // A skin of another type leaves the bars as they were.
        if (const auto* car = dynamic_cast<const CarSkin*>(&skin)) Fill(*car);
    });
    // A skin chosen before the subscription raises no event here, so it is filled in directly.
    if (const auto* car = dynamic_cast<const CarSkin*>(selector->CurrentSkin())) Fill(*car);
}

void UIBarFiller::Start() {
    for (UIDividedSlider* bar : {_healthBar.Get(), _speedBar.Get(), _mobilityBar.Get()})
        if (bar) bar->SetMax(STEPS);
}

void UIBarFiller::OnDestroy() { _changedSub.Reset(); }

void UIBarFiller::Fill(const CarSkin& skin) {
    // Level 0 still fills one step, and level 4 fills all five.
    if (UIDividedSlider* bar = _speedBar.Get()) bar->SetRawProgress(skin.SpeedParam() + 1, true);
    if (UIDividedSlider* bar = _healthBar.Get()) bar->SetRawProgress(skin.HealthParam() + 1, true);
    if (UIDividedSlider* bar = _mobilityBar.Get()) bar->SetRawProgress(skin.ControlParam() + 1, true);
}

}  // namespace Game
