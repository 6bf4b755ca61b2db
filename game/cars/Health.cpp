/*
 * Keeps the hit points and tells listeners about changes. Reduce, Restore, Set and ChangeMaxAmount
 * all go through SetCurrent, which clamps at zero, while Awake fills the amount without raising an
 * event.
 */
#include "game/cars/Health.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>

namespace Game {

namespace {
// Equal within a relative tolerance of 1e-6.
bool NearlyEqual(float a, float b) {
    float scale = std::max(std::fabs(a), std::fabs(b));
    // The floor of 1 keeps the tolerance at 1e-6 near zero; around 100 it is 0.0001.
    return std::fabs(a - b) <= 1e-6f * std::max(scale, 1.0f);
}
}  // namespace

void Health::Visit(Engine::SettingsVisitor& v) {
    v.Field("_isImmortal", _isImmortal, Engine::FIELD_DEBUG);
    v.Field("_maxAmount", _maxAmount, Engine::FieldDomain::Above(0).AtMost(1000000));
}

void Health::Awake() { _currentAmount = _maxAmount; }

void Health::Reduce(float damage) {
    if (_isImmortal) return;
    SetCurrent(_currentAmount - damage);
}

void Health::Restore(float amount) { SetCurrent(std::min(_currentAmount + amount, _maxAmount)); }

void Health::Set(int amount) { SetCurrent(float(amount)); }

void Health::ChangeMaxAmount(float amount) {
    _maxAmount = amount;
    SetCurrent(amount);
    MaxAmountChanged.Invoke();
}

void Health::SetCurrent(float value) {
    value = std::max(value, 0.0f);
    // Also stops a second ReachedZero, since a hit at 0 clamps back to 0.
    if (NearlyEqual(value, _currentAmount)) return;
    float old = _currentAmount;
    _currentAmount = value;
    // Reports the change after clamping: 50 damage at 30 health gives -30.
    Changed.Invoke(value - old);
    if (NearlyEqual(_currentAmount, 0.0f)) ReachedZero.Invoke();
}

}  // namespace Game
