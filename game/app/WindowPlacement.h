#pragma once
// The window as the player left it: its place and size as a window, and
// whether it was fullscreen, kept in the store and given back at the next
// launch (moved and shrunk onto the desktop when the screen got smaller).
// A size on the command line wins over the stored one.
#include "engine/render/Window.h"

namespace Engine {
class PrefsStore;
}

namespace Game {

class WindowPlacement {
public:
    static constexpr const char* X = "WindowX";
    static constexpr const char* Y = "WindowY";
    static constexpr const char* WIDTH = "WindowWidth";
    static constexpr const char* HEIGHT = "WindowHeight";
    static constexpr const char* FULLSCREEN = "WindowFullscreen";
    static constexpr int MIN_SIZE = 64;  // px; a smaller stored size is ignored

    /// `options` with the stored place and fullscreen (the size only when `sizeGiven` is false).
    static Engine::WindowOptions Restore(const Engine::PrefsStore& prefs, Engine::WindowOptions options, bool sizeGiven);
    /// Keeps the window's place as a window and its fullscreen, in one write.
    static void Store(Engine::PrefsStore& prefs, const Engine::Window& window);
};

}  // namespace Game
