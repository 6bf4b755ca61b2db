/*
 * Holds one amount and runs each proposed value through the decorators, the prefs store and the
 * events. Earn and Spend turn into a Set of the new total, and Load ends in the same Set, so a
 * loaded amount is decorated and announced like any other. SetPrefs has to come before Load, or
 * the default amount is used.
 */
#include "libs/currency/Currency.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace Velmor::Currency {

void Currency::Visit(Engine::SettingsVisitor& v) {
    v.Field("_type", _type);
    v.Field("_defaultAmount", _defaultAmount);
    v.Field("_decorators", _decorators);
    v.Field("_isEnablePrefsStore", _isEnablePrefsStore);
}

void Currency::Check(Engine::ReadContext& ctx) const {
    if (_type.empty()) ctx.ErrorAt("_type", "expected the currency's type name, found an empty one");
    if (!std::isfinite(_defaultAmount)) ctx.ErrorAt("_defaultAmount", "expected a finite amount");
    for (size_t i = 0; i < _decorators.size(); ++i)
        if (!_decorators[i]) ctx.ErrorAt("_decorators/" + std::to_string(i), "expected a decorator, found null");
}

// The tolerance grows with the larger magnitude: near 100 it is about 0.0001. The tiny floor keeps
// it above zero, without which 0 and 0 would fail the strict comparison.
bool Currency::Approximately(float a, float b) {
    const float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) < std::max(0.000001f * scale, std::numeric_limits<float>::denorm_min() * 8);
}

void Currency::Earn(float amount) {
    if (amount < 0) return Warn("Trying to earn negative amount");
    Change(amount);
}

// The balance isn't checked here: spending 30 from 10 proposes -20, and the decorators decide.
// With a lower limit of 0 the amount becomes 0 and Spent reports 10.
void Currency::Spend(float amount) {
    if (amount < 0) return Warn("Trying to spend negative amount");
    Change(-amount);
}

// Each decorator receives the previous one's output, so list order matters. After a veto `result`
// holds a partial value that callers must not use.
bool Currency::Decorate(float newAmount, float& result) {
    result = newAmount;
    for (const auto& decorator : _decorators) {
        if (!decorator) continue;
        float decorated = result;
        if (!decorator->TrySet(result, decorated)) return false;
        result = decorated;
    }
    return true;
}

void Currency::Set(float newAmount) {
    // A NaN or an infinity would be saved and read back as damage at the next
    // start, or clamped into a fortune: refused before the decorators see it.
    if (!std::isfinite(newAmount))
        return Warn("refused the amount " + std::to_string(newAmount) + ": not a finite number; keeping " + ToString());
    float result;
    if (!Decorate(newAmount, result)) return;
    if (Approximately(result, _currentAmount)) return;
    const float previous = _currentAmount;
    _currentAmount = result;
    // Stored before it is announced: what a listener saw survives a crash right after.
    SaveAmount(result);
    // Uses the two locals, so a listener that calls Set again doesn't alter what is reported.
    // Going from 100 to 70 raises Spent with 30, then Updated with 30.
    if (previous > result) Spent.Invoke(previous - result);
    else if (previous < result) Earned.Invoke(result - previous);
    Updated.Invoke(previous - result);
}

void Currency::Load() {
    for (const auto& decorator : _decorators)
        if (decorator) decorator->Initialize(*this);
    std::string trouble;
    const float stored = LoadAmount(trouble);
    float decorated = stored;
    // A trial run, only to word the warning; Set decorates the stored value again.
    if (trouble.empty() && Decorate(stored, decorated) && !Approximately(decorated, stored))
        trouble = "holds " + std::to_string(stored) + ", outside what the currency allows";
    Set(stored);
    if (trouble.empty()) return;
    Warn("stored value under '" + PrefsKey() + "' " + trouble + "; starting at " + ToString());
    // Set doesn't save when the amount stays the same. A stored -5 clamped to 0 equals the initial
    // 0, so without this line -5 would stay in the store.
    SaveAmount(_currentAmount);
}

float Currency::LoadAmount(std::string& trouble) const {
    if (!_isEnablePrefsStore || !_prefs) return _defaultAmount;
    const std::string key = PrefsKey();
    if (!_prefs->HasKey(key)) return _defaultAmount;
    const std::optional<double> number = _prefs->GetNumber(key);
    if (!number) {
        trouble = "is not a number";
        return _defaultAmount;
    }
    // Checked as a double, since converting a value beyond the float range is undefined.
    if (!std::isfinite(*number) || std::fabs(*number) > std::numeric_limits<float>::max()) {
        trouble = "is not a finite amount";
        return _defaultAmount;
    }
    return static_cast<float>(*number);
}

void Currency::SaveAmount(float amount) {
    if (!_isEnablePrefsStore) return;
    if (!_prefs) {
        if (!_warnedNoPrefs) Warn("no prefs store: the amount is kept for this run only");
        _warnedNoPrefs = true;
        return;
    }
    if (!_prefs->SetFloat(PrefsKey(), amount)) Warn("could not save the amount under '" + PrefsKey() + "'");
}

std::string Currency::ToString() const {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, _currentAmount);
    return std::string(buffer, result.ptr);
}

void Currency::Warn(std::string_view message) const {
    Engine::Log::Warning(TypeName(), "Currency '" + _type + "' log warning: " + std::string(message));
}

}  // namespace Velmor::Currency
