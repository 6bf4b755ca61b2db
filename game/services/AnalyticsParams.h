#pragma once
// The parameters of an analytics event: names with string, int or bool
// values, kept in the order they were added.
#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Game {

using AnalyticsValue = std::variant<std::string, int, bool>;

class AnalyticsParams {
public:
    AnalyticsParams() = default;
    AnalyticsParams(std::initializer_list<std::pair<std::string, AnalyticsValue>> items);

    /// Appends a parameter; false (and nothing added) when the name is already there.
    bool Add(std::string name, AnalyticsValue value);
    const AnalyticsValue* Find(std::string_view name) const;
    const std::vector<std::pair<std::string, AnalyticsValue>>& Items() const { return _items; }
    bool Empty() const { return _items.empty(); }
    size_t Size() const { return _items.size(); }
    /// {"level": "2", "raw_level": 1} in the order of the parameters.
    nlohmann::ordered_json ToJson() const;

private:
    std::vector<std::pair<std::string, AnalyticsValue>> _items;
};

}  // namespace Game
