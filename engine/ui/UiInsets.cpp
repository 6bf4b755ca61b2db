/*
 * Reads and writes insets as text in the order top, right, bottom, left. The struct stores left
 * first, so both directions reorder the values.
 */
#include "engine/ui/UiInsets.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace Engine {

std::optional<UiInsets> UiInsets::Parse(std::string_view text) {
    std::vector<float> values;
    size_t at = 0;
    // The bound includes the end of the text, so "1,2,3," yields an empty fourth field and is
    // refused, as is empty text.
    while (at <= text.size()) {
        size_t comma = text.find(',', at);
        std::string_view part = text.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        float v = 0;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
        // The number must fill the whole field: "12px" stops after 12 and is refused. The finite
        // test is needed because from_chars also reads "inf" and "nan".
        if (part.empty() || ec != std::errc() || end != part.data() + part.size() || !std::isfinite(v) || v < 0)
            return std::nullopt;
        values.push_back(v);
        if (comma == std::string_view::npos) break;
        at = comma + 1;
    }
    if (values.size() == 1) return UiInsets{values[0], values[0], values[0], values[0]};
    if (values.size() != 4) return std::nullopt;
    // "1,2,3,4" becomes left 4, top 1, right 2, bottom 3.
    return UiInsets{values[3], values[0], values[1], values[2]};
}

std::string UiInsets::ToString() const {
    auto n = [](float v) {
        // to_string writes six decimals: 132.000000 loses its zeros, then the point. The point
        // stops the trimming, so 100 keeps its own zeros.
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    };
    return n(top) + "," + n(right) + "," + n(bottom) + "," + n(left);
}

}  // namespace Engine
