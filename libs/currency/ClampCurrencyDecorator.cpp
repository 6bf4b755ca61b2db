/*
 * Limits an amount to a range whose two ends can be switched off separately, and checks those
 * limits when content is read.
 */
#include "libs/currency/ClampCurrencyDecorator.h"

#include "engine/content/SettingsVisitor.h"

#include <cmath>
#include <limits>

namespace Velmor::Currency {

// Never vetoes, so the result is always true. With limits 0 and 100, 130 becomes 100, -5 becomes 0
// and 40 stays 40.
bool ClampCurrencyDecorator::TrySet(float newAmount, float& decoratedAmount) {
    const float low = _useDownLimit ? _downLimit : std::numeric_limits<float>::lowest();
    const float high = _useUpLimit ? _upLimit : std::numeric_limits<float>::max();
    if (newAmount < low) decoratedAmount = low;
    else if (newAmount > high) decoratedAmount = high;
    else decoratedAmount = newAmount;
    return true;
}

void ClampCurrencyDecorator::Visit(Engine::SettingsVisitor& v) {
    v.Field("_useUpLimit", _useUpLimit);
    v.Field("_upLimit", _upLimit);
    v.Field("_useDownLimit", _useDownLimit);
    v.Field("_downLimit", _downLimit);
}

void ClampCurrencyDecorator::Check(Engine::ReadContext& ctx) const {
    // Both limits must be finite even when switched off, whereas their order matters only when
    // both are in use. Equal limits pass and pin the amount to one value.
    for (auto [name, value] : {std::pair{"_upLimit", _upLimit}, std::pair{"_downLimit", _downLimit}})
        if (!std::isfinite(value)) ctx.ErrorAt(name, "expected a finite limit");
    if (_useUpLimit && _useDownLimit && _downLimit > _upLimit)
        ctx.ErrorAt("_downLimit", "the lower limit " + Engine::Json(_downLimit).dump() + " is above the upper limit " +
                                      Engine::Json(_upLimit).dump());
}

}  // namespace Velmor::Currency
