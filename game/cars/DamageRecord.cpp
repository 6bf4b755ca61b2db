/*
 * Keeps the last and previous attacker and a running total per attacker. Both kinds of hit end in
 * SetLast, which restarts the timeout even for the same car; Tick clears the last attacker when it
 * runs out.
 */
#include "game/cars/DamageRecord.h"

#include "game/cars/Car.h"

namespace Game {

void DamageRecord::SetLast(Car* damager, float now) {
    _lastDamager = Engine::Ref<Car>(damager);
    _damagerChangedTimestamp = now;
}

void DamageRecord::RecordBlocked(Car* damager, float now) { SetLast(damager, now); }

void DamageRecord::RecordDamage(Car* damager, float healthReduce, float now) {
    // Copied before SetLast overwrites it. Two damaging hits in a row by one car make Prev and
    // Last the same.
    _prevDamager = _lastDamager;
    if (damager) {
        bool found = false;
        for (auto& [car, total] : _totals)
            if (car.Get() == damager) {
                total += healthReduce;
                found = true;
                break;
            }
        if (!found) _totals.emplace_back(Engine::Ref<Car>(damager), healthReduce);
    }
    SetLast(damager, now);
}

void DamageRecord::Tick(float now) {
    // A hit at 10 s still counts at 12 s and is dropped on the first tick after that.
    if (_lastDamager && now - _damagerChangedTimestamp > LAST_DAMAGER_TIMEOUT) {
        _lastDamager.Reset();
        _damagerChangedTimestamp = now;
    }
}

Car* DamageRecord::Most() const {
    const std::pair<Engine::Ref<Car>, float>* best = nullptr;
    // The strict comparison lets the earliest entry win a tie.
    for (const auto& entry : _totals)
        if (!best || entry.second > best->second) best = &entry;
    return best ? best->first.Get() : nullptr;
}

float DamageRecord::TotalOf(const Car* damager) const {
    for (const auto& [car, total] : _totals)
        if (car.Get() == damager) return total;
    return 0;
}

}  // namespace Game
