// The primary pointer and keys frame by frame, from a script and from SDL events.
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SdlInput.h"
#include "engine/scene/Scene.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// What one frame reports: `down` and `up` are changes that happened in it, while `held` is the
// state at its end. A tap within one frame therefore reads down and up but not held.
struct PointerState {
    bool down, held, up;
    bool operator==(const PointerState&) const = default;
};

// GoogleTest uses this to print both sides when a comparison fails.
std::ostream& operator<<(std::ostream& os, const PointerState& s) {
    return os << "{down " << s.down << ", held " << s.held << ", up " << s.up << "}";
}

// Runs a real scene with the input system in it, fed by the scripted backend. The SDL tests write
// to the same Input through their own SdlInput while the script stays idle.
class InputTest : public ::testing::Test {
protected:
    InputTest() : scripted(input), system(input, &scripted) { scene.AddSystem(system); }
    // Whatever was sent before this call becomes visible through its tick, so each call stands for
    // one frame.
    PointerState Frame() {
        scene.Tick(1.0f / 60);
        return {input.PointerDown(), input.PointerHeld(), input.PointerUp()};
    }
    Input input;
    ScriptedInput scripted;
    InputSystem system;
    // Declared last, so it is destroyed first, while the system added to it still exists.
    Scene scene;
};

TEST_F(InputTest, PointerStatesFollowFramesNotCalls) {
    struct Step {
        std::function<void(ScriptedInput&)> act;
        PointerState expected;
        const char* what;
    } steps[] = {
        {[](ScriptedInput&) {}, {false, false, false}, "idle"},
        {[](ScriptedInput& s) { s.PointerDown({100, 200}); }, {true, true, false}, "press"},
        {[](ScriptedInput& s) { s.PointerMove({120, 210}); }, {false, true, false}, "drag"},
        {[](ScriptedInput& s) { s.PointerDown({120, 210}); }, {false, true, false}, "a second down while held"},
        {[](ScriptedInput& s) { s.PointerUp(); }, {false, false, true}, "release"},
        {[](ScriptedInput&) {}, {false, false, false}, "after release"},
        {[](ScriptedInput& s) { s.Tap({5, 5}); }, {true, false, true}, "down and up within one frame"},
        {[](ScriptedInput& s) { s.PointerUp(); }, {false, false, false}, "up while not held"},
    };
    // Nothing is reset between steps: the second down counts as no new press only because the
    // pointer is still held from the press two steps earlier.
    for (auto& step : steps) {
        step.act(scripted);
        EXPECT_EQ(Frame(), step.expected) << step.what;
    }
}

TEST_F(InputTest, ThePositionIsTheLastOneOfTheFrame) {
    scripted.PointerDown({10, 20});
    scripted.PointerMove({30, 40});
    Frame();
    EXPECT_EQ(input.PointerPosition(), Vec2(30, 40));
    Frame();
    EXPECT_EQ(input.PointerPosition(), Vec2(30, 40));  // kept while nothing happens
}

TEST_F(InputTest, APressedKeyGoesDownOneFrameAndUpTheNext) {
    // One call scripts the whole key press; the release follows by itself in the next frame.
    scripted.PressKey(Key::Left);
    Frame();
    EXPECT_TRUE(input.KeyDown(Key::Left));
    EXPECT_TRUE(input.KeyHeld(Key::Left));
    EXPECT_FALSE(input.KeyHeld(Key::Right));
    Frame();
    EXPECT_FALSE(input.KeyDown(Key::Left));
    EXPECT_TRUE(input.KeyUp(Key::Left));
    EXPECT_FALSE(input.KeyHeld(Key::Left));
    Frame();
    EXPECT_FALSE(input.KeyUp(Key::Left));
}

TEST_F(InputTest, ScreenSizeComesFromTheBackend) {
    scripted.SetScreenSize(1280, 720);
    // The size set on the script reaches Input with the tick.
    Frame();
    EXPECT_EQ(input.ScreenWidth(), 1280);
    EXPECT_EQ(input.ScreenHeight(), 720);
}

// Motion and button events use different members of the SDL_Event union, so only the one that
// matches the type is filled in. `button` is ignored for motion, and motion.state stays zero,
// which means no button is held.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// SDL gives finger positions as fractions of the window, so the tests pass 0 to 1 inside it and
// more than 1 past its right or bottom edge.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode k, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

TEST_F(InputTest, SdlMouseButtonOneIsThePointer) {
    SdlInput sdl(input);
    sdl.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, 0, SDL_BUTTON_RIGHT));  // not the primary button
    EXPECT_EQ(Frame(), (PointerState{false, false, false}));
    sdl.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 300, 100));
    EXPECT_EQ(Frame(), (PointerState{true, true, false}));
    sdl.HandleEvent(Mouse(SDL_MOUSEMOTION, 310, 120));
    // Motion and release fall in the same frame; the position read afterwards is the release's,
    // not the motion's.
    sdl.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 320, 130));
    EXPECT_EQ(Frame(), (PointerState{false, false, true}));
    EXPECT_EQ(input.PointerPosition(), Vec2(320, 130));
}

TEST_F(InputTest, SdlFirstTouchIsThePointerInPixels) {
    scripted.SetScreenSize(800, 400);
    // The size has to arrive before the touches, because it turns their fractions into pixels:
    // 0.25 × 800 = 200 and 0.5 × 400 = 200.
    Frame();
    SdlInput sdl(input);
    sdl.HandleEvent(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f));
    // If this copy counted, the pointer would jump to (1, 1); the second finger below would put it
    // at (720, 360).
    sdl.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID));  // SDL's copy of the touch
    sdl.HandleEvent(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));                 // a second finger
    EXPECT_EQ(Frame(), (PointerState{true, true, false}));
    EXPECT_EQ(input.PointerPosition(), Vec2(200, 200));
    sdl.HandleEvent(Finger(SDL_FINGERUP, 8, 0.9f, 0.9f));
    EXPECT_EQ(Frame(), (PointerState{false, true, false})) << "lifting the second finger keeps the first";
    // The release carries a position too, and the pointer moves there: 0.5 × 800 = 400 and 0.5 ×
    // 400 = 200.
    sdl.HandleEvent(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    EXPECT_EQ(Frame(), (PointerState{false, false, true}));
    EXPECT_EQ(input.PointerPosition(), Vec2(400, 200));
}

TEST_F(InputTest, ASecondFingerNeverTakesOverAndAFingerLiftedOutsideTheWindowEndsThePress) {
    scripted.SetScreenSize(800, 400);
    Frame();
    SdlInput sdl(input);
    sdl.HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    Frame();
    sdl.HandleEvent(Finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f));
    sdl.HandleEvent(Finger(SDL_FINGERMOTION, 2, 0.2f, 0.2f));
    // 0.625 × 800 = 500. The second finger's motion would have given (160, 80).
    sdl.HandleEvent(Finger(SDL_FINGERMOTION, 1, 0.625f, 0.5f));
    EXPECT_EQ(Frame(), (PointerState{false, true, false}));
    EXPECT_EQ(input.PointerPosition(), Vec2(500, 200)) << "the first finger steers";
    // The position is not clamped to the window: 1.25 × 800 = 1000, which is still reported after
    // the release.
    sdl.HandleEvent(Finger(SDL_FINGERMOTION, 1, 1.25f, 0.5f));  // dragged off the right edge
    sdl.HandleEvent(Finger(SDL_FINGERUP, 1, 1.25f, 0.5f));
    EXPECT_EQ(Frame(), (PointerState{false, false, true})) << "lifted outside the window";
    // Finger 2 is still down when finger 1 lifts, but it is not promoted: neither its motion nor
    // its release may show up.
    sdl.HandleEvent(Finger(SDL_FINGERMOTION, 2, 0.3f, 0.3f));
    sdl.HandleEvent(Finger(SDL_FINGERUP, 2, 0.3f, 0.3f));
    EXPECT_EQ(Frame(), (PointerState{false, false, false})) << "the second finger is still not the pointer";
    EXPECT_EQ(input.PointerPosition(), Vec2(1000, 200));
    // Both earlier fingers are up by now, so this one becomes the pointer.
    sdl.HandleEvent(Finger(SDL_FINGERDOWN, 3, 0.25f, 0.25f));
    EXPECT_EQ(Frame(), (PointerState{true, true, false})) << "a new finger on a free screen steers";
}

TEST_F(InputTest, TheMouseCanPlayAFinger) {
    scripted.SetScreenSize(800, 400);
    Frame();
    SdlInput sdl(input);
    // In this mode the mouse moves the pointer only while its button is down. The position is
    // checked before and after the tick, so a hover cannot slip through late.
    sdl.SetMousePlaysFinger(true);
    sdl.HandleEvent(Mouse(SDL_MOUSEMOTION, 100, 100));
    EXPECT_EQ(input.PointerPosition(), Vec2(0, 0));
    Frame();
    EXPECT_EQ(input.PointerPosition(), Vec2(0, 0)) << "a finger has no hover";
    sdl.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 200, 100));
    // The mouse already plays the first finger, so this touch is ignored like any second one; it
    // would have moved the pointer to (720, 360).
    sdl.HandleEvent(Finger(SDL_FINGERDOWN, 5, 0.9f, 0.9f));  // a real finger comes second
    EXPECT_EQ(Frame(), (PointerState{true, true, false}));
    EXPECT_EQ(input.PointerPosition(), Vec2(200, 100));
    SDL_Event drag = Mouse(SDL_MOUSEMOTION, 240, 120);
    // Mouse() leaves the button state at zero, and in this mode a motion with no button held ends
    // the press, so a drag has to set the bit itself.
    drag.motion.state = SDL_BUTTON_LMASK;
    sdl.HandleEvent(drag);
    EXPECT_EQ(Frame(), (PointerState{false, true, false}));
    EXPECT_EQ(input.PointerPosition(), Vec2(240, 120));
    // The button came up outside the window: the next motion shows it no longer held.
    sdl.HandleEvent(Mouse(SDL_MOUSEMOTION, 10, 10));
    EXPECT_EQ(Frame(), (PointerState{false, false, true}));
    sdl.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 400, 200));
    sdl.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 900, 200));  // released past the right edge
    // Press and release in one frame read as both down and up without held, even though the
    // release lay outside the window.
    EXPECT_EQ(Frame(), (PointerState{true, false, true}));
}

TEST_F(InputTest, SdlKeysIgnoreAutoRepeat) {
    SdlInput sdl(input);
    sdl.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_a));
    Frame();
    EXPECT_TRUE(input.KeyDown(Key::A));
    // A repeat must not count as a new press: KeyDown stays false while KeyHeld stays true.
    sdl.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_a, true));
    Frame();
    EXPECT_FALSE(input.KeyDown(Key::A));
    EXPECT_TRUE(input.KeyHeld(Key::A));
    sdl.HandleEvent(KeyEvent(SDL_KEYUP, SDLK_a));
    sdl.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    // Sent in the same frame as the release of A and the press of Escape, so several keys must
    // change at once without disturbing each other.
    sdl.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_AC_BACK));
    Frame();
    EXPECT_TRUE(input.KeyUp(Key::A));
    EXPECT_TRUE(input.KeyDown(Key::Escape));
    EXPECT_TRUE(input.KeyDown(Key::Backspace)) << "a phone's back button is the game's back key";
}

TEST_F(InputTest, LosingFocusReleasesEverythingHeld) {
    SdlInput sdl(input);
    sdl.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 3, 3));
    sdl.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_RIGHT));
    Frame();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No button-up or key-up event is sent. The loss of focus alone has to produce both releases,
    // since the real ones may go to another window.
    sdl.HandleEvent(focus);
    EXPECT_EQ(Frame(), (PointerState{false, false, true}));
    EXPECT_TRUE(input.KeyUp(Key::Right));
    EXPECT_FALSE(input.KeyHeld(Key::Right));
}

}  // namespace
