#pragma once
// A step every new amount of a currency passes through: it may change the
// amount (clamp it, round it) or veto the change by returning false. The base
// passes the amount through. Decorators are configuration assets, named in a
// currency's list either by content path or written in place as
// {"asset": "ClampCurrencyDecorator", ...}.
#include "engine/content/Asset.h"
#include "engine/content/FieldCodec.h"

#include <memory>

namespace Velmor::Currency {

class Currency;

class CurrencyDecorator : public Engine::Asset {
public:
    /// Remembers the currency it decorates (called by Currency::Load).
    void Initialize(Currency& currency) { _baseCurrency = &currency; }
    Currency* BaseCurrency() const { return _baseCurrency; }

    /// The decorated amount of a proposed one; false vetoes the change.
    virtual bool TrySet(float newAmount, float& decoratedAmount) {
        decoratedAmount = newAmount;
        return true;
    }

protected:
    CurrencyDecorator() = default;

private:
    Currency* _baseCurrency = nullptr;  // not owned: the currency owns its decorators
};

}  // namespace Velmor::Currency

namespace Engine {

/// A decorator of a currency's list: a content path or an asset written in place.
template <>
struct FieldCodec<std::shared_ptr<Velmor::Currency::CurrencyDecorator>>
    : SimpleCodec<std::shared_ptr<Velmor::Currency::CurrencyDecorator>, FieldKind::AssetRef> {
    static const FieldCodec& Get() {
        static FieldCodec c;
        return c;
    }
    void Read(const Json& j, void* v, ReadContext& ctx) const override;
    Json Write(const void* v, const WriteContext& w) const override;
};

}  // namespace Engine
