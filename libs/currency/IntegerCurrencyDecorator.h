#pragma once
// Makes every new amount whole, by the configured rounding rule.
#include "libs/currency/CurrencyDecorator.h"

namespace Velmor::Currency {

class IntegerCurrencyDecorator : public CurrencyDecorator {
    WY_ASSET(IntegerCurrencyDecorator)

public:
    enum class RoundMode {
        Round = 0,    // nearest; a half goes to the even neighbour (2.5 -> 2, 3.5 -> 4)
        Cut = 1,      // towards zero
        ToLower = 2,  // floor
        ToUpper = 3,  // ceiling
    };

    static float Apply(RoundMode mode, float amount);

    bool TrySet(float newAmount, float& decoratedAmount) override;
    void SetRoundMode(RoundMode mode) { _roundMode = mode; }

    void Visit(Engine::SettingsVisitor& v) override;

private:
    RoundMode _roundMode = RoundMode::Round;
};

}  // namespace Velmor::Currency

WY_ENUM(Velmor::Currency::IntegerCurrencyDecorator::RoundMode, "Round", "Cut", "ToLower", "ToUpper")
