#pragma once
// A setting naming a currency by its type ("Soft"). When the template that
// holds the setting also holds a CurrencyManager, the name is checked against
// the manager's currencies and an unknown one is a content error.
#include "engine/content/FieldCodec.h"

#include <string>

namespace Velmor::Currency {

struct CurrencyType {
    std::string Name;
};

}  // namespace Velmor::Currency

namespace Engine {

template <>
struct FieldCodec<Velmor::Currency::CurrencyType> : SimpleCodec<Velmor::Currency::CurrencyType, FieldKind::String> {
    static const FieldCodec& Get() {
        static FieldCodec c;
        return c;
    }
    void Read(const Json& j, void* v, ReadContext& ctx) const override;
    Json Write(const void* v, const WriteContext&) const override {
        return static_cast<const Velmor::Currency::CurrencyType*>(v)->Name;
    }
};

}  // namespace Engine
