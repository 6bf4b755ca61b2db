/*
 * Turns scripted actions into queued input events, and remembers the last pointer position for
 * releases that give none. PressKey queues the down at once and leaves the up to BeginFrame.
 */
#include "engine/input/ScriptedInput.h"

namespace Engine {

void ScriptedInput::PointerDown(const Vec2& px) {
    _last = px;
    _input.Push({InputEvent::Type::PointerDown, px});
}

void ScriptedInput::PointerMove(const Vec2& px) {
    _last = px;
    _input.Push({InputEvent::Type::PointerMove, px});
}

void ScriptedInput::PointerUp() { PointerUp(_last); }

void ScriptedInput::PointerUp(const Vec2& px) {
    _last = px;
    _input.Push({InputEvent::Type::PointerUp, px});
}

void ScriptedInput::Tap(const Vec2& px) {
    PointerDown(px);
    PointerUp(px);
}

void ScriptedInput::KeyDown(Key key) { _input.Push({InputEvent::Type::KeyDown, _last, key}); }

void ScriptedInput::KeyUp(Key key) { _input.Push({InputEvent::Type::KeyUp, _last, key}); }

void ScriptedInput::PressKey(Key key) {
    KeyDown(key);
    _releaseNext.push_back(key);
}

void ScriptedInput::SetScreenSize(int width, int height) {
    InputEvent e{InputEvent::Type::ScreenResized};
    e.width = width;
    e.height = height;
    _input.Push(e);
}

void ScriptedInput::BeginFrame() {
    // Keys pressed for the frame that just ran go up in the coming one.
    std::vector<Key> keys;
    keys.swap(_pending);
    for (Key k : keys) KeyUp(k);
    // _pending is empty by now, so the swap also empties _releaseNext. A key pressed before frame
    // 1 moves to _pending in frame 1 and goes up in frame 2.
    _pending.swap(_releaseNext);
}

}  // namespace Engine
