#pragma once
// Hit points of a car. The amount never goes below 0; ReachedZero is raised
// once when it arrives at 0, not again while it stays there.
#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace Game {

class Health : public Engine::Component {
    WY_COMPONENT(Health)

public:
    /// The signed change of the current amount.
    Engine::Event<float> Changed;
    Engine::Event<> ReachedZero;
    Engine::Event<> MaxAmountChanged;

    float MaxAmount() const { return _maxAmount; }
    float Current() const { return _currentAmount; }
    float Normalized() const { return _maxAmount > 0 ? _currentAmount / _maxAmount : 0.0f; }
    bool IsImmortal() const { return _isImmortal; }
    void SetImmortal(bool immortal) { _isImmortal = immortal; }

    /// Unless immortal, current = current - damage.
    void Reduce(float damage);
    /// current = min(current + amount, maximum).
    void Restore(float amount);
    void Set(int amount);
    /// maximum = amount, current = amount, then MaxAmountChanged.
    void ChangeMaxAmount(float amount);

    void Visit(Engine::SettingsVisitor& v) override;
    void Awake() override;

private:
    void SetCurrent(float value);

    bool _isImmortal = false;
    float _maxAmount = 100;     // hit points
    float _currentAmount = 100;  // hit points
};

}  // namespace Game
