#pragma once
// The stat bars of the car on show: speed, health and mobility (steering),
// each the car skin's level + 1 of 5 steps, filled smoothly. It follows the
// UISkinSelector on its entity; Fill shows any car skin.
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Game {

class CarSkin;
class UIDividedSlider;
class UISkinSelector;

class UIBarFiller : public Engine::Component {
    WY_COMPONENT(UIBarFiller)

public:
    static constexpr int STEPS = 5;

    void Fill(const CarSkin& skin);

    void Visit(Engine::SettingsVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Ref<UIDividedSlider> _healthBar, _speedBar, _mobilityBar;
    Engine::Ref<UISkinSelector> _skinSelector;
    Engine::Subscription _changedSub;
};

}  // namespace Game
