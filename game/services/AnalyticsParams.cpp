/*
 * Keeps event parameters in a plain vector, searched from the front, so that ToJson can write them
 * in order.
 */
#include "game/services/AnalyticsParams.h"

#include <algorithm>

namespace Game {

AnalyticsParams::AnalyticsParams(std::initializer_list<std::pair<std::string, AnalyticsValue>> items) {
    // Add's result is dropped, so the first value of a repeated name stays: {"a", 1}, {"a", 2}
    // keeps 1.
    for (const auto& [name, value] : items) Add(name, value);
}

bool AnalyticsParams::Add(std::string name, AnalyticsValue value) {
    if (Find(name)) return false;
    _items.emplace_back(std::move(name), std::move(value));
    return true;
}

// The pointer is good only until the next Add, which may move the items.
const AnalyticsValue* AnalyticsParams::Find(std::string_view name) const {
    auto it = std::find_if(_items.begin(), _items.end(), [&](const auto& p) { return p.first == name; });
    return it == _items.end() ? nullptr : &it->second;
}

nlohmann::ordered_json AnalyticsParams::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& [name, value] : _items) std::visit([&, n = name](const auto& v) { j[n] = v; }, value);
    return j;
}

}  // namespace Game
