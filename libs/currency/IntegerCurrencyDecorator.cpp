/*
 * Rounds a proposed amount to a whole number, still held as a float. TrySet runs it through the
 * static Apply with the configured mode and never vetoes.
 */
#include "libs/currency/IntegerCurrencyDecorator.h"

#include "engine/content/SettingsVisitor.h"

#include <cmath>

namespace Velmor::Currency {

float IntegerCurrencyDecorator::Apply(RoundMode mode, float amount) {
    switch (mode) {
        case RoundMode::Round: {
            // Half to even whatever the floating-point environment says.
            const float lower = std::floor(amount);
            const float fraction = amount - lower;
            if (fraction < 0.5f) return lower;
            if (fraction > 0.5f) return lower + 1;
            // Only an exact half gets here: 3.5 has lower 3, which is odd, so it becomes 4; -1.5
            // has lower -2, which is even, so it stays -2.
            return std::fmod(lower, 2.0f) == 0 ? lower : lower + 1;
        }
        case RoundMode::Cut: return std::trunc(amount);
        case RoundMode::ToLower: return std::floor(amount);
        case RoundMode::ToUpper: return std::ceil(amount);
    }
    // Reached only when mode holds a value outside the enum; the amount is then left as it is.
    return amount;
}

bool IntegerCurrencyDecorator::TrySet(float newAmount, float& decoratedAmount) {
    decoratedAmount = Apply(_roundMode, newAmount);
    return true;
}

void IntegerCurrencyDecorator::Visit(Engine::SettingsVisitor& v) { v.Field("_roundMode", _roundMode); }

}  // namespace Velmor::Currency
