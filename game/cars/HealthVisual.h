#pragma once
// A car's health bar: the front bar shows the health at once, the strip
// behind it follows over _fillSpeed, so a hit shows the health it took. The
// bar keeps one facing whatever the car's heading.
#include "engine/events/Subscription.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace Engine {
class TweenSystem;
class UIImage;
}  // namespace Engine

namespace Game {

class Health;

class HealthVisual : public Engine::Component {
    WY_COMPONENT(HealthVisual)

public:
    static constexpr float FORWARD_X = -0.1f, FORWARD_Z = 0.7f;  // the bar's facing

    void UpdateVisual(bool fast);
    float Fill() const;
    float DamagedFill() const;
    Engine::Rgba BarColor() const;

    void Visit(Engine::SettingsVisitor& v) override;
    void Inject(Engine::Container& c) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void StopDamaged();

    Engine::Ref<Engine::UIImage> _bar;
    Engine::Ref<Engine::UIImage> _damagedBar;
    float _fillSpeed = 0.3f;  // s
    Engine::Rgba _playerColor{0.2f, 0.75f, 1, 1};  // the front bar on the player's car

    Engine::Ref<Engine::TweenSystem> _tweens;
    Engine::Ref<Health> _health;
    Engine::Rgba _barColor{1, 1, 1, 1};  // the bar's own colour, for every other car
    Engine::Subscription _changedSub;
};

}  // namespace Game
