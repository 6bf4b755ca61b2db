#pragma once
// One raw input happening, queued by a backend and applied at the start of
// the next frame.
#include "engine/input/Key.h"
#include "engine/math/Math.h"

namespace Engine {

struct InputEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, ScreenResized, ReleaseAll };
    Type type = Type::PointerMove;
    Vec2 position{0, 0};  // px, origin top-left, y down (pointer events)
    Key key = Key::Unknown;
    int width = 0, height = 0;  // px (ScreenResized)
};

}  // namespace Engine
