#pragma once
// Input from SDL events (the window hands them over in PollEvents). Built
// from events rather than SDL_GetKeyboardState, so pushed events count too.
// Mouse button 1 and the first finger down are the primary pointer; mouse
// events SDL makes up from touches are ignored.
#include "engine/input/Input.h"

#include <cstdint>

union SDL_Event;

namespace Engine {

class SdlInput {
public:
    explicit SdlInput(Input& input) : _input(input) {}
    void HandleEvent(const SDL_Event& e);
    /// The screen size to report until the first resize event.
    void SetScreenSize(int width, int height);

private:
    Input& _input;
    int64_t _finger = -1;  // id of the touch that is the primary pointer
    bool _mouseDown = false;
};

}  // namespace Engine
