#pragma once
// A named amount of money (a configuration asset shared by everybody who looks
// it up). Every change goes through Set: the decorators in list order shape
// (or veto) the new amount, then Spent or Earned, then Updated are raised and
// the amount is written to the prefs store under "Currency_" + type. An
// amount that is not a finite number (NaN, an infinity, a sum past the float
// range) is refused with a warning and changes nothing.
//
// A stored value that is not a number, not finite, or that the decorators
// have to change (a negative amount under a lower limit of 0) is replaced by
// the default or the decorated amount at load, with one warning naming the
// key, and the replacement is written back.
#include "engine/content/Asset.h"
#include "engine/events/Event.h"
#include "libs/currency/CurrencyDecorator.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class PrefsStore;
}

namespace Velmor::Currency {

class Currency : public Engine::Asset {
    WY_ASSET(Currency)

public:
    static constexpr std::string_view PREFIX = "Currency_";

    /// A change lowered the amount: previous - new (positive).
    Engine::Event<float> Spent;
    /// A change raised the amount: new - previous (positive).
    Engine::Event<float> Earned;
    /// After every change: previous - new (negative when the amount grew).
    Engine::Event<float> Updated;

    const std::string& Type() const { return _type; }
    float Amount() const { return _currentAmount; }
    float DefaultAmount() const { return _defaultAmount; }
    bool IsEnablePrefsStore() const { return _isEnablePrefsStore; }
    std::string PrefsKey() const { return std::string(PREFIX) + _type; }

    void Earn(float amount);
    void Spend(float amount);
    /// True when the amount minus `amount` is at least 0.
    bool IsEnough(float amount) const { return _currentAmount - amount >= 0; }
    /// The one change operation (see the top of this file).
    void Set(float newAmount);
    /// Initialises the decorators, then sets the stored (or default) amount.
    void Load();
    /// The amount with "." as the decimal point and no group separators.
    std::string ToString() const;

    /// The store the amount is read from and written to (the manager sets it).
    void SetPrefs(Engine::PrefsStore* prefs) { _prefs = prefs; }

    // Set-up in code (tests, tools); content sets these through Visit.
    void Configure(std::string type, float defaultAmount, bool isEnablePrefsStore = true) {
        _type = std::move(type), _defaultAmount = defaultAmount, _isEnablePrefsStore = isEnablePrefsStore;
    }
    void AddDecorator(std::shared_ptr<CurrencyDecorator> decorator) { _decorators.push_back(std::move(decorator)); }

    /// |a - b| below a millionth of the larger magnitude (or a few of the smallest floats).
    static bool Approximately(float a, float b);

    void Visit(Engine::SettingsVisitor& v) override;
    void Check(Engine::ReadContext& ctx) const override;

private:
    void Change(float amount) { Set(_currentAmount + amount); }
    /// The stored amount, or the default; `trouble` says what was wrong with a stored value.
    float LoadAmount(std::string& trouble) const;
    void SaveAmount(float amount);
    void Warn(std::string_view message) const;
    bool Decorate(float newAmount, float& result);

    std::string _type;
    float _defaultAmount = 0;
    std::vector<std::shared_ptr<CurrencyDecorator>> _decorators;  // applied in this order
    bool _isEnablePrefsStore = true;
    float _currentAmount = 0;  // not a setting: 0 until Load
    Engine::PrefsStore* _prefs = nullptr;  // not owned
    bool _warnedNoPrefs = false;
};

}  // namespace Velmor::Currency
