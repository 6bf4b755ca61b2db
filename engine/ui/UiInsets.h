#pragma once
// Screen edges a UI must keep clear of, in screen px: a phone's notch or
// camera hole, its rounded corners and the home indicator. Zero everywhere on
// a desktop window.
#include "engine/ui/UiRect.h"

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct UiInsets {
    float left = 0, top = 0, right = 0, bottom = 0;  // px

    bool IsZero() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    /// What is left of a screen of this size inside the insets (never negative).
    UiRect Inside(Vec2 screen) const {
        const float w = screen.x - left - right, h = screen.y - top - bottom;
        return {left, top, w > 0 ? w : 0, h > 0 ? h : 0};
    }
    /// "top,right,bottom,left" in px (CSS order) or one number for all four;
    /// nothing for anything else (a negative or non-finite number, a missing field).
    static std::optional<UiInsets> Parse(std::string_view text);
    std::string ToString() const;
    bool operator==(const UiInsets&) const = default;
};

}  // namespace Engine
