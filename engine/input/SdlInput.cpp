/*
 * Translates SDL events into queued input events and merges mouse and touch into one pointer.
 * _fingerDown and _mouseDown are never both true: a press is refused while the other kind is down,
 * so the first one keeps the pointer until it lifts or the window loses focus. When the mouse
 * plays a finger, its events go through Finger under a reserved id and follow the rules of a
 * touch.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include <cstdint>

namespace Engine {
namespace {

Key FromSdl(SDL_Keycode k) {
    // The three range mappings need Key to list letters, digits and function keys unbroken and in
    // SDL's order: SDLK_c is 2 past SDLK_a, which gives Key::C.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN: return Key::Return;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_AC_BACK: return Key::Backspace;  // the phone's back button is the game's back key
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftControl;
        case SDLK_RCTRL: return Key::RightControl;
        default: return Key::Unknown;
    }
}

}  // namespace

void SdlInput::SetScreenSize(int width, int height) {
    InputEvent e{InputEvent::Type::ScreenResized};
    e.width = width;
    e.height = height;
    _input.Push(e);
}

namespace {

// The mouse's finger: an id no touch device hands out.
constexpr int64_t MOUSE_FINGER = INT64_MIN;

}  // namespace

void SdlInput::Finger(uint32_t type, int64_t id, Vec2 at) {
    switch (type) {
        case SDL_FINGERDOWN:
            // The id of a refused finger is not stored, so its later motion and lift fail the id
            // checks below.
            if (_fingerDown || _mouseDown) return;
            _fingerDown = true;
            _finger = id;
            _input.Push({InputEvent::Type::PointerDown, at});
            return;
        case SDL_FINGERMOTION:
            if (_fingerDown && id == _finger) _input.Push({InputEvent::Type::PointerMove, at});
            return;
        case SDL_FINGERUP:
            if (!_fingerDown || id != _finger) return;
            _fingerDown = false;
            _input.Push({InputEvent::Type::PointerUp, at});
            return;
        default: return;
    }
}

void SdlInput::HandleEvent(const SDL_Event& e) {
    // SDL gives finger positions as fractions of the window, so they are scaled by the screen
    // size: 0.5 across a width of 960 is 480 px.
    float w = static_cast<float>(_input.ScreenWidth()), h = static_cast<float>(_input.ScreenHeight());
    if (_mouseFinger && (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEMOTION)) {
        if (e.type == SDL_MOUSEMOTION) {
            if (e.motion.which == SDL_TOUCH_MOUSEID || !_fingerDown || _finger != MOUSE_FINGER) return;  // no hover
            // The button came up where the window could not see it: the finger has lifted.
            const bool held = (e.motion.state & SDL_BUTTON_LMASK) != 0;
            // Reporting the lift here clears _fingerDown, so a button release that still arrives
            // later is dropped by Finger.
            Finger(held ? SDL_FINGERMOTION : SDL_FINGERUP, MOUSE_FINGER,
                   {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
        } else if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
            Finger(e.type == SDL_MOUSEBUTTONDOWN ? SDL_FINGERDOWN : SDL_FINGERUP, MOUSE_FINGER,
                   {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        }
        // Mouse events end here in this mode; the cases below would queue them a second time.
        return;
    }
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || _fingerDown) break;
            _mouseDown = true;
            _input.Push({InputEvent::Type::PointerDown, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}});
            break;
        case SDL_MOUSEBUTTONUP:
            // A release whose press was refused, or was already ended by a focus loss, is dropped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !_mouseDown) break;
            _mouseDown = false;
            _input.Push({InputEvent::Type::PointerUp, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}});
            break;
        case SDL_MOUSEMOTION:
            // Without the finger mode the pointer follows the mouse even with no button held.
            if (e.motion.which == SDL_TOUCH_MOUSEID || _fingerDown) break;
            _input.Push({InputEvent::Type::PointerMove, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: Finger(e.type, e.tfinger.fingerId, {e.tfinger.x * w, e.tfinger.y * h}); break;
        case SDL_KEYDOWN:
            // Input would ignore a repeat of a held key, but after ReleaseAll the key no longer
            // counts as held and a repeat would read as a new press.
            if (!e.key.repeat) _input.Push({InputEvent::Type::KeyDown, {}, FromSdl(e.key.keysym.sym)});
            break;
        case SDL_KEYUP: _input.Push({InputEvent::Type::KeyUp, {}, FromSdl(e.key.keysym.sym)}); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SetScreenSize(e.window.data1, e.window.data2);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // The lift may never arrive once focus is gone. Left set, these flags would make
                // every later press of the other kind, and every new finger, be refused.
                _fingerDown = false;
                _mouseDown = false;
                _input.Push({InputEvent::Type::ReleaseAll});
            }
            break;
        default: break;
    }
}

}  // namespace Engine
