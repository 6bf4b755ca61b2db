/*
 * Keeps one program-wide table of callable operations under keys such as "UIView.Show". Add fills
 * it, and the other functions look up by a component's type name.
 */
#include "engine/ui/UiOperations.h"

namespace Engine {

std::map<std::string, UiOperations::Operation, std::less<>>& UiOperations::Table() {
    // Built on first use, so operations can be added during static initialisation whatever the
    // order of the source files.
    static std::map<std::string, Operation, std::less<>> table;
    return table;
}

static std::string Key(std::string_view type, std::string_view op) { return std::string(type) + "." + std::string(op); }

void UiOperations::Add(std::string_view componentType, std::string_view operation, Operation op) {
    // Adding the same type and operation again replaces the earlier entry.
    Table()[Key(componentType, operation)] = std::move(op);
}

bool UiOperations::Invoke(Component& component, std::string_view operation, const Value& value) {
    auto it = Table().find(Key(component.TypeName(), operation));
    if (it == Table().end()) return false;
    it->second(component, value);
    return true;
}

bool UiOperations::Has(std::string_view componentType, std::string_view operation) {
    return Table().count(Key(componentType, operation)) > 0;
}

std::vector<std::string> UiOperations::OperationsOf(std::string_view componentType) {
    std::vector<std::string> out;
    // The dot keeps a type from matching longer names that begin with it. "UIView.Show" gives
    // "Show", and the map's order makes the result sorted.
    std::string prefix = std::string(componentType) + ".";
    for (auto& [key, op] : Table())
        if (key.starts_with(prefix)) out.push_back(key.substr(prefix.size()));
    return out;
}

}  // namespace Engine
