/*
 * Turns queued events into the pointer and key state of one frame. Held flags carry over from
 * frame to frame, while the down and up flags are cleared by BeginFrame and raised again only when
 * an event really changes a held flag. A repeated press therefore gives no second down.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace Engine {

void Input::BeginFrame() {
    _pointerDown = _pointerUp = false;
    _down.fill(false);
    _up.fill(false);
    std::vector<InputEvent> events;
    // Taking the queue out first means an event pushed by the observer waits for the next frame
    // and cannot disturb this loop.
    events.swap(_queue);
    for (const InputEvent& e : events) {
        if (_observer) _observer(e);
        Apply(e);
    }
}

void Input::Apply(const InputEvent& e) {
    switch (e.type) {
        case InputEvent::Type::PointerDown:
            _pointer = e.position;
            if (!_pointerHeld) _pointerDown = true;
            _pointerHeld = true;
            break;
        case InputEvent::Type::PointerMove: _pointer = e.position; break;
        case InputEvent::Type::PointerUp:
            _pointer = e.position;
            if (_pointerHeld) _pointerUp = true;
            _pointerHeld = false;
            break;
        case InputEvent::Type::KeyDown:
            // Count would index one past the arrays; Unknown stands for every unmapped key at
            // once.
            if (e.key == Key::Unknown || e.key == Key::Count) break;
            if (!_held[Index(e.key)]) _down[Index(e.key)] = true;
            _held[Index(e.key)] = true;
            break;
        case InputEvent::Type::KeyUp:
            if (e.key == Key::Unknown || e.key == Key::Count) break;
            if (_held[Index(e.key)]) _up[Index(e.key)] = true;
            _held[Index(e.key)] = false;
            break;
        case InputEvent::Type::ScreenResized: SetScreenSize(e.width, e.height); break;
        case InputEvent::Type::ReleaseAll: ReleaseAll(); break;
    }
}

bool Input::AnyDown() const {
    return _pointerDown || std::any_of(_down.begin(), _down.end(), [](bool b) { return b; });
}

void Input::SetScreenSize(int width, int height) {
    // At least 1, so a 0 by 0 window reads as 1 by 1.
    _width = std::max(width, 1);
    _height = std::max(height, 1);
}

void Input::ReleaseAll() {
    // Forced releases raise the up flags like real ones.
    if (_pointerHeld) _pointerUp = true;
    _pointerHeld = false;
    for (size_t i = 0; i < KEY_COUNT; ++i) {
        if (_held[i]) _up[i] = true;
        _held[i] = false;
    }
}

}  // namespace Engine
