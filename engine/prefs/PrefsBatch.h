#pragma once
// Writes to the prefs store that belong together (a level number and the arena
// it picks, two currencies paid in one trade): PrefsStore::Apply commits all of
// them in one transaction, so a process killed at any moment leaves either
// every old value or every new one.
//
//   store.Apply(PrefsBatch().SetInt("saved_level_num", 4).SetInt("saved_level_raw", 3));
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

class PrefsBatch {
public:
    struct Delete {};
    using Value = std::variant<int, float, std::string, Delete>;
    struct Write {
        std::string key;
        Value value;
    };

    PrefsBatch& SetInt(std::string_view key, int value) { return Add(key, value); }
    PrefsBatch& SetFloat(std::string_view key, float value) { return Add(key, value); }
    PrefsBatch& SetString(std::string_view key, std::string_view value) { return Add(key, std::string(value)); }
    PrefsBatch& DeleteKey(std::string_view key) { return Add(key, Delete{}); }

    /// In the order they were added; a later write of a key wins.
    const std::vector<Write>& Writes() const { return _writes; }
    bool Empty() const { return _writes.empty(); }

private:
    PrefsBatch& Add(std::string_view key, Value value) {
        _writes.push_back({std::string(key), std::move(value)});
        return *this;
    }
    std::vector<Write> _writes;
};

}  // namespace Engine
