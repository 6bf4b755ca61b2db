#pragma once
// Input from SDL events (the window hands them over in PollEvents). Built
// from events rather than SDL_GetKeyboardState, so pushed events count too.
// Mouse button 1 and the first finger down are the primary pointer; mouse
// events SDL makes up from touches are ignored. Fingers behave as on a
// phone: the first one down steers until it lifts (wherever it lifts, inside
// the window or not), a second one down meanwhile never takes over, even
// once the first has gone. With SetMousePlaysFinger the mouse becomes such a
// finger: its button presses, drags and lifts; moving without the button
// held is no input, as a finger has no hover.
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
    void SetMousePlaysFinger(bool on) { _mouseFinger = on; }

private:
    /// A finger's down, motion or up (SDL's event types) at a point in px.
    void Finger(uint32_t type, int64_t id, Vec2 at);

    Input& _input;
    int64_t _finger = 0;  // id of the touch that is the primary pointer, while one is down
    bool _fingerDown = false;
    bool _mouseDown = false;
    bool _mouseFinger = false;
};

}  // namespace Engine
