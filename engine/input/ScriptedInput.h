#pragma once
// Input for headless runs and tests: what a script or a test does, queued for
// the next frame exactly as a device would.
//   ScriptedInput s(input);
//   s.PointerDown({100, 300}); scene.Tick(dt);   // down + held this frame
//   s.PointerUp();            scene.Tick(dt);   // up this frame
#include "engine/input/Input.h"

namespace Engine {

class ScriptedInput {
public:
    explicit ScriptedInput(Input& input) : _input(input) {}

    void PointerDown(const Vec2& px);
    void PointerMove(const Vec2& px);
    /// Releases where the pointer last was (or at `px`).
    void PointerUp();
    void PointerUp(const Vec2& px);
    /// Down and up inside one frame.
    void Tap(const Vec2& px);
    void KeyDown(Key key);
    void KeyUp(Key key);
    /// Down this frame, up the next: one press.
    void PressKey(Key key);
    void SetScreenSize(int width, int height);

    /// Call once per frame before the input's BeginFrame (the InputSystem does) to release pressed keys.
    void BeginFrame();

private:
    Input& _input;
    Vec2 _last{0, 0};
    std::vector<Key> _releaseNext;  // pressed this frame
    std::vector<Key> _pending;      // released at the next frame
};

}  // namespace Engine
