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

/// Where a window sits on the desktop and how large it is, in screen px.
struct WindowPlace {
    int x = 0, y = 0;
    int width = 0, height = 0;
};

struct WindowOptions {
    std::string title = "Wreckyard";
    int width = 960;   // px
    int height = 540;  // px
    int x = -1, y = -1;       // screen px of the top-left corner; -1: centred
    bool fullscreen = false;  // desktop fullscreen (the desktop's own mode, no mode switch)
    std::string iconFile;     // a PNG for the window's icon (none: the system's)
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

    /// What a phone's system tells an app about its life on the screen; on a
    /// desktop, the window losing the focus or being minimised.
    enum class AppEvent { Background, Foreground, LowMemory, FocusLost };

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

    /// Desktop fullscreen on or off; false when the system refused.
    bool SetFullscreen(bool on);
    bool IsFullscreen() const;
    /// The place the window has (or had, while fullscreen) as a window.
    WindowPlace WindowedPlace() const { return _windowed; }
    /// The usable part of the desktop (the display the window is on, without panels).
    WindowPlace DesktopArea() const;
    /// Moves and shrinks the window into the desktop's usable area when it lies
    /// (partly) off it, as after a restart on a smaller screen; true when it did.
    bool FitOnDesktop();
    /// `place` moved and shrunk into `desktop`: no larger than it, and wholly on it.
    static WindowPlace FitInto(WindowPlace place, const WindowPlace& desktop);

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
    void RememberWindowedPlace();
    void SetIcon(const std::string& file);

    SDL_Window* _window = nullptr;
    std::function<void(AppEvent)> _appEvent;
    void* _context = nullptr;
    int _width = 0, _height = 0;
    bool _quit = false, _resized = false, _vsync = false, _offscreen = false, _gles = false;
    std::string _description;
    WindowPlace _windowed;
};

}  // namespace Engine
