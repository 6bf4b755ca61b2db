#pragma once
// The game's window: an SDL window with its GL context (3.3 core, or GLES 3.0
// when asked). With `offscreen` it renders without any X server through SDL's
// offscreen video driver (EGL); pixels are read back with the renderer.
union SDL_Event;
struct SDL_Window;

#include <functional>
#include <memory>
#include <string>

namespace Engine {

struct WindowOptions {
    std::string title = "Wreckyard";
    int width = 960;   // px
    int height = 540;  // px
    bool resizable = true;
    bool vsync = true;
    bool offscreen = false;  // no visible window; needs no display
    bool gles = false;       // ask for OpenGL ES 3.0 instead of 3.3 core
};

class Window {
public:
    /// Opens the window, or returns null with `error` saying why (no display,
    /// no GL context ...). Without `offscreen`, a machine with no display is
    /// an error rather than an invisible window.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// What a phone's system tells an app about its life on the screen.
    enum class AppEvent { Background, Foreground, LowMemory };

    /// Handles window events (close, resize) and hands every event to `sink`;
    /// the system's life-cycle events go to the OnAppEvent listener instead.
    void PollEvents(const std::function<void(const SDL_Event&)>& sink = {});
    void OnAppEvent(std::function<void(AppEvent)> listener) { _appEvent = std::move(listener); }
    void Swap();

    /// Drawable size in px.
    int Width() const { return _width; }
    int Height() const { return _height; }
    void Resize(int width, int height);
    bool QuitRequested() const { return _quit; }
    void RequestQuit() { _quit = true; }
    /// True when the size changed since the last call.
    bool TakeResized();

    /// Turns vsync on (adaptive when the driver has it) or off; false when refused.
    bool SetVsync(bool on);
    bool Vsync() const { return _vsync; }
    bool Offscreen() const { return _offscreen; }
    bool IsGles() const { return _gles; }
    /// "OpenGL 4.5 (Core Profile) Mesa …, llvmpipe …" once open.
    const std::string& Description() const { return _description; }
    SDL_Window* Handle() const { return _window; }

private:
    Window() = default;
    void RefreshSize();

    SDL_Window* _window = nullptr;
    std::function<void(AppEvent)> _appEvent;
    void* _context = nullptr;
    int _width = 0, _height = 0;
    bool _quit = false, _resized = false, _vsync = false, _offscreen = false, _gles = false;
    std::string _description;
};

}  // namespace Engine
