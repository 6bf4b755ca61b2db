/*
 * Measures bracket nesting without parsing, so a line can be refused before the recursive JSON
 * code sees it, and makes raw text printable.
 */
#include "game/tooling/TraceLine.h"

#include <algorithm>

namespace Game {

int TraceLine::Depth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

std::string TraceLine::Printable(std::string_view text, size_t limit) {
    // The limit counts raw bytes; a character cut in half there becomes U+FFFD.
    const bool cut = text.size() > limit;
    std::string dumped = Dump(nlohmann::json(std::string(text.substr(0, limit))));
    // The JSON string without its quotes: escapes stay escaped, bad bytes are U+FFFD.
    std::string s = dumped.size() >= 2 ? dumped.substr(1, dumped.size() - 2) : std::string();
    if (cut) s += "... (" + std::to_string(text.size()) + " bytes)";
    return s;
}

}  // namespace Game
