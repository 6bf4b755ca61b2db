#pragma once
// The primary pointer (the first touch, or the mouse) for one frame.
#include "engine/math/Math.h"

namespace Engine {

struct UiPointerState {
    Vec2 position{0, 0};  // screen px, origin top-left
    bool down = false;    // went down this frame
    bool held = false;    // is down
    bool up = false;      // went up this frame
};

}  // namespace Engine
