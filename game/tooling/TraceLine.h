#pragma once
// One line of a trace as text, both ways, for text that may be damaged or
// hostile: reading refuses a line nested deeper than any trace line is (the
// JSON library recurses once per level when it writes or compares), and
// writing replaces bytes that are not UTF-8 instead of throwing.
//   nlohmann::json j;
//   if (TraceLine::Parse(line, j)) ... TraceLine::Dump(j)
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace Game {

class TraceLine {
public:
    /// Deeper than this is not a trace line (the deepest the game writes is 3).
    static constexpr int MAX_DEPTH = 32;

    /// The line as a JSON object; false (and `out` discarded) when it is not
    /// one, is nested deeper than MAX_DEPTH or is not UTF-8.
    template <class J>
    static bool Parse(std::string_view line, J& out) {
        if (Depth(line) > MAX_DEPTH) return false;
        out = J::parse(line.begin(), line.end(), nullptr, /*allow_exceptions*/ false);
        return !out.is_discarded() && out.is_object();
    }
    /// One line of JSON; invalid UTF-8 in strings becomes U+FFFD. Never throws.
    template <class J>
    static std::string Dump(const J& j) {
        try {
            return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        } catch (const std::exception&) {
            return "{}";
        }
    }
    /// Text for a message: invalid UTF-8 replaced, cut to `limit` bytes.
    static std::string Printable(std::string_view text, size_t limit = 1000);
    /// How deep brackets nest in the text, outside strings.
    static int Depth(std::string_view text);
};

}  // namespace Game
