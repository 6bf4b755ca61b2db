#pragma once
// Decoding UTF-8 one code point at a time; bad bytes read as U+FFFD.
#include <cstdint>
#include <string_view>

namespace Engine {

class Utf8 {
public:
    static constexpr uint32_t REPLACEMENT = 0xFFFD;

    /// The code point at text[i]; advances i past it.
    static uint32_t Next(std::string_view text, size_t& i) {
        auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
        unsigned char c = byte(i);
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0) {
            ++i;
            return REPLACEMENT;
        }
        uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1Fu) : extra == 2 ? (c & 0x0Fu) : (c & 0x07u);
        if (i + static_cast<size_t>(extra) >= text.size()) {
            ++i;
            return REPLACEMENT;
        }
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = byte(i + static_cast<size_t>(k));
            if ((cc >> 6) != 0x2) {
                ++i;
                return REPLACEMENT;
            }
            cp = (cp << 6) | (cc & 0x3Fu);
        }
        i += static_cast<size_t>(extra) + 1;
        return cp;
    }
};

}  // namespace Engine
