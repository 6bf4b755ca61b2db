/*
 * Reads a currency type name from JSON and checks it in two steps. That it is a non-empty string
 * is tested at once; whether such a currency exists is left to a deferred check, which compares
 * the name with the currencies configured on the managers under the root entity.
 */
#include "libs/currency/CurrencyType.h"

#include "engine/scene/Entity.h"
#include "libs/currency/CurrencyManager.h"

#include <algorithm>

namespace Engine {

void FieldCodec<Velmor::Currency::CurrencyType>::Read(const Json& j, void* v, ReadContext& ctx) const {
    if (!j.is_string() || j.get<std::string>().empty())
        return ctx.Error("expected a currency type name, found " + JsonTypeName(j));
    const std::string name = j.get<std::string>();
    static_cast<Velmor::Currency::CurrencyType*>(v)->Name = name;
    // The lambda holds its own copy of the name, since it can run after Read has returned.
    // Returning an empty string reports no error.
    ctx.Defer(".", [name](Entity* root) -> std::string {
        if (!root) return "";
        auto managers = root->GetComponentsInChildren<Velmor::Currency::CurrencyManager>(true);
        if (managers.empty()) return "";  // the currencies are configured elsewhere
        std::vector<std::string> known;
        // The configured lists are used because the loaded ones are filled only in Awake.
        for (auto* manager : managers)
            for (const auto& ref : manager->ConfiguredCurrencies())
                if (ref) known.push_back(ref->Type());
        if (std::find(known.begin(), known.end(), name) != known.end()) return "";
        std::sort(known.begin(), known.end());
        std::string list;
        for (const auto& k : known) list += (list.empty() ? "" : ", ") + k;
        return "unknown currency type '" + name + "' (the currencies are: " + (list.empty() ? "none" : list) + ")";
    });
}

}  // namespace Engine
