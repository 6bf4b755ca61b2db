#pragma once
// What a widget hears about the pointer: where it is, where the press began,
// and how far it moved since the last event and since the press (px).
#include "engine/math/Math.h"

namespace Engine {

struct UiPointerEvent {
    Vec2 position{0, 0};       // screen px
    Vec2 pressPosition{0, 0};  // screen px
    Vec2 delta{0, 0};          // px since the previous event
    Vec2 totalDelta{0, 0};     // px since the press
};

}  // namespace Engine
