#pragma once
// A located fault in content: the file, the JSON path inside it and what was
// expected. Loading collects every fault instead of stopping at the first.
#include <string>
#include <vector>

namespace Engine {

struct ContentError {
    std::string file;
    std::string path;  // JSON path, "/components/0/_forwardForce"
    std::string message;
    std::string ToString() const;
};

struct ContentErrors {
    std::vector<ContentError> items;
    void Add(std::string file, std::string path, std::string message) {
        items.push_back({std::move(file), std::move(path), std::move(message)});
    }
    bool Empty() const { return items.empty(); }
    size_t Count() const { return items.size(); }
    /// Writes each fault as an error log line from `who`.
    void LogAll(std::string_view who) const;
    std::string ToString() const;
};

}  // namespace Engine
