#pragma once
// Who damaged a car: the last attacker (cleared once it has not changed for
// more than LAST_DAMAGER_TIMEOUT), the one before the latest damaging hit,
// and the total of health each damager took, in the order they first hit.
#include "engine/scene/Ref.h"

#include <utility>
#include <vector>

namespace Game {

class Car;

class DamageRecord {
public:
    static constexpr float LAST_DAMAGER_TIMEOUT = 2.0f;  // s

    /// A hit that took no health (blocked, or zero): the attacker is the last damager.
    void RecordBlocked(Car* damager, float now);
    /// A damaging hit: remembers the previous last damager, adds to the totals.
    void RecordDamage(Car* damager, float healthReduce, float now);
    /// Clears the last damager once it is older than the timeout (every frame).
    void Tick(float now);

    Car* Last() const { return _lastDamager.Get(); }
    void SetLast(Car* damager, float now);
    Car* Prev() const { return _prevDamager.Get(); }
    /// The largest total; among equal totals the one that hit first; none when nobody did.
    Car* Most() const;
    float TotalOf(const Car* damager) const;

private:
    Engine::Ref<Car> _lastDamager;
    Engine::Ref<Car> _prevDamager;
    float _damagerChangedTimestamp = 0;                   // s
    std::vector<std::pair<Engine::Ref<Car>, float>> _totals;  // first hit first
};

}  // namespace Game
