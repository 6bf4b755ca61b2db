#pragma once
// Keeps every new amount within [_downLimit, _upLimit]. A limit switched off
// is the largest finite float of its side. With the lower limit above the
// upper one, amounts below the lower limit become the lower limit and every
// other amount the upper one (content with such limits is refused).
#include "libs/currency/CurrencyDecorator.h"

namespace Velmor::Currency {

class ClampCurrencyDecorator : public CurrencyDecorator {
    WY_ASSET(ClampCurrencyDecorator)

public:
    bool TrySet(float newAmount, float& decoratedAmount) override;

    void SetUpLimit(bool use, float limit) { _useUpLimit = use, _upLimit = limit; }
    void SetDownLimit(bool use, float limit) { _useDownLimit = use, _downLimit = limit; }

    void Visit(Engine::SettingsVisitor& v) override;
    void Check(Engine::ReadContext& ctx) const override;

private:
    bool _useUpLimit = true;
    float _upLimit = 100;
    bool _useDownLimit = true;
    float _downLimit = 0;
};

}  // namespace Velmor::Currency
