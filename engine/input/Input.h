#pragma once
// The input state the game reads in a frame: the primary pointer (mouse
// button 1 or the first touch) and the keyboard. Positions are pixels from
// the top-left of the screen, y down (the space of the UI and of
// Camera::WorldToScreen).
//
// Backends (SdlInput, ScriptedInput) queue events; BeginFrame (called by the
// InputSystem at the start of every frame) applies them, so a press and a
// release inside one frame still read as went-down and went-up that frame.
#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"
#include "engine/math/Math.h"

#include <array>
#include <functional>
#include <vector>

namespace Engine {

class Input {
public:
    /// Applies the queued events: the start of a new frame.
    void BeginFrame();
    /// Queues an event for the next frame.
    void Push(const InputEvent& e) { _queue.push_back(e); }

    /// Went down this frame.
    bool PointerDown() const { return _pointerDown; }
    /// Held at the end of the frame's events.
    bool PointerHeld() const { return _pointerHeld; }
    /// Went up this frame.
    bool PointerUp() const { return _pointerUp; }
    /// Last known position, px.
    const Vec2& PointerPosition() const { return _pointer; }

    bool KeyHeld(Key k) const { return _held[Index(k)]; }
    bool KeyDown(Key k) const { return _down[Index(k)]; }
    bool KeyUp(Key k) const { return _up[Index(k)]; }
    /// Anything pressed this frame (pointer or key).
    bool AnyDown() const;

    int ScreenWidth() const { return _width; }
    int ScreenHeight() const { return _height; }
    void SetScreenSize(int width, int height);

    /// Forgets everything held (the window lost focus).
    void ReleaseAll();

    /// Told every event as BeginFrame applies it (a recorder of the run); empty: nobody.
    void SetObserver(std::function<void(const InputEvent&)> observer) { _observer = std::move(observer); }

private:
    static size_t Index(Key k) { return static_cast<size_t>(k); }
    void Apply(const InputEvent& e);

    static constexpr size_t KEY_COUNT = static_cast<size_t>(Key::Count);
    std::vector<InputEvent> _queue;
    std::function<void(const InputEvent&)> _observer;
    std::array<bool, KEY_COUNT> _held{}, _down{}, _up{};
    Vec2 _pointer{0, 0};
    bool _pointerDown = false, _pointerHeld = false, _pointerUp = false;
    int _width = 960, _height = 540;  // px
};

}  // namespace Engine
