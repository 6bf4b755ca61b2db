/*
 * Opens an SDL window with an OpenGL context and keeps its size, windowed place and state flags in
 * step with what SDL reports. Open builds the object step by step and hands it out only once the
 * context works; a failure on the way lets the destructor undo what exists so far. Afterwards
 * PollEvents drives the window: size events go through RefreshSize, which raises the flag
 * TakeResized reads, and moves go through RememberWindowedPlace. The remembered place is what
 * leaving fullscreen and FitOnDesktop work from.
 */
#include "engine/render/Window.h"

#include "engine/log/Log.h"
#include "engine/render/Image.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>

namespace Engine {
namespace {

int g_sdlVideoUsers = 0;  // windows sharing SDL's video subsystem

bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
    const char* driverAsked = std::getenv("SDL_VIDEODRIVER");
    // Must come before SDL_InitSubSystem, which picks the driver from this variable. A driver
    // already named in the environment wins.
    if (options.offscreen && !driverAsked) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!options.offscreen && !driverAsked && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        Fail(error, "no display to open a window on (DISPLAY is not set); run with --headless, or under xvfb-run");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Fail(error, std::string("no display could be opened: ") + SDL_GetError());
        return nullptr;
    }
    // Counted only after a successful init, and the Window is created right after it: from here on
    // every early return destroys `w`, whose destructor gives the count back.
    ++g_sdlVideoUsers;
    std::unique_ptr<Window> w(new Window());
    const char* driver = SDL_GetCurrentVideoDriver();
    // Judged by the driver SDL really chose, so a window opened with SDL_VIDEODRIVER=dummy counts
    // as offscreen even when the options did not ask for it.
    w->_offscreen = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (w->_offscreen && !options.offscreen && !driverAsked) {
        Fail(error, "no display could be opened (SDL fell back to its offscreen driver); run with --headless");
        return nullptr;
    }

    // Attributes are global to SDL and read when the window and context are created, so they are
    // reset first: an earlier window's GLES profile would otherwise carry over.
    SDL_GL_ResetAttributes();
    if (options.gles) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.offscreen) flags |= SDL_WINDOW_HIDDEN;
    // Any negative coordinate centres the window on that axis, not just -1.
    const int x = options.x >= 0 ? options.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = options.y >= 0 ? options.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    w->_window = SDL_CreateWindow(options.title.c_str(), x, y, options.width, options.height, flags);
    if (!w->_window) {
        Fail(error, std::string("could not open a window: ") + SDL_GetError());
        return nullptr;
    }
    w->_context = SDL_GL_CreateContext(w->_window);
    if (!w->_context) {
        Fail(error, std::string("could not create an OpenGL context: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->_window, w->_context);
    // epoxy asks the current context, so this has to follow SDL_GL_MakeCurrent. The version is ten
    // times the major plus the minor: 3.0 gives 30 and passes, 2.1 gives 21 and is refused.
    w->_gles = !epoxy_is_desktop_gl();
    int version = epoxy_gl_version();
    if (version < 30) {
        Fail(error, "the OpenGL context is too old (version " + std::to_string(version) + ", 3.3 or GLES 3.0 needed)");
        return nullptr;
    }
    w->_description = std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) + ", " +
                      reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + " (SDL " + (driver ? driver : "?") +
                      ")";
    w->SetVsync(options.vsync && !w->_offscreen);
    // Reads back the place the window really got, as centring or the window manager may have
    // changed what was asked for. It runs before fullscreen, while there is still a windowed place
    // to read.
    w->RememberWindowedPlace();
    if (!options.iconFile.empty()) w->SetIcon(options.iconFile);
    if (options.fullscreen && !w->_offscreen) w->SetFullscreen(true);
    w->RefreshSize();
    // RefreshSize has just seen the size change from 0 × 0; clearing the flag keeps the first
    // TakeResized from reporting the opening as a resize.
    w->_resized = false;
    return w;
}

// The context goes before its window, and the video subsystem only with the last window. The null
// checks serve windows that Open gave up on halfway.
Window::~Window() {
    if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    if (_window) SDL_DestroyWindow(_window);
    if (g_sdlVideoUsers > 0 && --g_sdlVideoUsers == 0) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::PollEvents(const std::function<void(const SDL_Event&)>& sink) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) _quit = true;
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED))
            RefreshSize();
        if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_RESIZED))
            RememberWindowedPlace();
        // With a listener set, the three app events below stop here and `sink` never sees them;
        // without one they reach `sink` like any other event.
        if (_appEvent) {
            if (e.type == SDL_APP_DIDENTERBACKGROUND) { _appEvent(AppEvent::Background); continue; }
            if (e.type == SDL_APP_DIDENTERFOREGROUND) { _appEvent(AppEvent::Foreground); continue; }
            if (e.type == SDL_APP_LOWMEMORY) { _appEvent(AppEvent::LowMemory); continue; }
            // The input hears the focus go too (it lets go of every key and the pointer).
            if (e.type == SDL_WINDOWEVENT &&
                (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED))
                _appEvent(AppEvent::FocusLost);
        }
        if (sink) sink(e);
    }
}

void Window::Swap() {
    // Off screen, Mesa never waits for a frame it is shown: without a finish
    // every frame's buffers stay queued and the heap grows by the frame.
    if (_offscreen) glFinish();
    SDL_GL_SwapWindow(_window);
}

// Refreshes at once, so Width and Height need not wait for the resize event to be polled.
void Window::Resize(int width, int height) {
    SDL_SetWindowSize(_window, width, height);
    RefreshSize();
}

// Reading clears the flag, so several size changes between two calls are reported as one.
bool Window::TakeResized() {
    bool r = _resized;
    _resized = false;
    return r;
}

bool Window::IsFullscreen() const {
    // The desktop flag contains the plain fullscreen bit plus another one; comparing with the
    // whole mask keeps exclusive fullscreen from matching.
    return _window && (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

bool Window::SetFullscreen(bool on) {
    if (!_window || _offscreen) return false;
    if (on == IsFullscreen()) return true;
    // Has to happen before the switch, since RememberWindowedPlace does nothing once the window is
    // fullscreen.
    if (on) RememberWindowedPlace();
    if (SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning("Window", std::string("Fullscreen ") + (on ? "on" : "off") + " refused: " + SDL_GetError());
        return false;
    }
    if (!on) {
        // Back to the place it had as a window (some window managers forget it).
        SDL_SetWindowSize(_window, _windowed.width, _windowed.height);
        SDL_SetWindowPosition(_window, _windowed.x, _windowed.y);
    }
    RefreshSize();
    return true;
}

void Window::RememberWindowedPlace() {
    if (!_window || IsFullscreen()) return;
    const Uint32 flags = SDL_GetWindowFlags(_window);
    // A minimised or maximised window keeps its last normal place, so that restoring it later does
    // not bring back the maximised size.
    if (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
    SDL_GetWindowPosition(_window, &_windowed.x, &_windowed.y);
    SDL_GetWindowSize(_window, &_windowed.width, &_windowed.height);
}

WindowPlace Window::DesktopArea() const {
    SDL_Rect r{0, 0, 0, 0};
    const int display = _window ? SDL_GetWindowDisplayIndex(_window) : 0;
    // Falls back to the first display's full bounds. If that fails too, the area stays 0 × 0,
    // which FitInto takes as unknown and leaves the place alone.
    if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &r) != 0) SDL_GetDisplayBounds(0, &r);
    return {r.x, r.y, r.w, r.h};
}

WindowPlace Window::FitInto(WindowPlace p, const WindowPlace& d) {
    if (d.width <= 0 || d.height <= 0) return p;
    // Shrinking comes first: once the window is no larger than the desktop, pulling in its right
    // or bottom edge cannot push the other edge off. On a 1920 px wide desktop at 0, a 960 px
    // window at x = 1800 would end at 2760, so it moves to x = 960.
    p.width = p.width < d.width ? p.width : d.width;
    p.height = p.height < d.height ? p.height : d.height;
    if (p.x < d.x) p.x = d.x;
    if (p.y < d.y) p.y = d.y;
    if (p.x + p.width > d.x + d.width) p.x = d.x + d.width - p.width;
    if (p.y + p.height > d.y + d.height) p.y = d.y + d.height - p.height;
    return p;
}

bool Window::FitOnDesktop() {
    if (!_window || _offscreen) return false;
    const WindowPlace fit = FitInto(_windowed, DesktopArea());
    if (fit.x == _windowed.x && fit.y == _windowed.y && fit.width == _windowed.width && fit.height == _windowed.height)
        return false;
    // While fullscreen only the remembered place changes; SetFullscreen(false) applies it later.
    _windowed = fit;
    if (!IsFullscreen()) {
        SDL_SetWindowSize(_window, fit.width, fit.height);
        SDL_SetWindowPosition(_window, fit.x, fit.y);
        RefreshSize();
    }
    return true;
}

void Window::SetIcon(const std::string& file) {
    std::string error;
    Image icon = Image::Load(file, &error);
    if (icon.Empty()) {
        Log::Warning("Window", "No window icon: " + error);
        return;
    }
    // The surface borrows the pixels of `icon`, with rows of four bytes per pixel, so `icon` must
    // outlive it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), icon.width, icon.height, 32,
                                                              icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Warning("Window", std::string("No window icon: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(_window, surface);  // SDL keeps its own copy
    SDL_FreeSurface(surface);
}

bool Window::SetVsync(bool on) {
    bool ok;
    if (!on) ok = SDL_GL_SetSwapInterval(0) == 0;
    else ok = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    _vsync = on && ok;
    return ok;
}

void Window::RefreshSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    // The drawable size can exceed the window size on high-DPI displays; the window size only
    // stands in when no drawable size is given.
    if (w <= 0 || h <= 0) SDL_GetWindowSize(_window, &w, &h);
    if (w != _width || h != _height) _resized = true;
    _width = w;
    _height = h;
}

}  // namespace Engine
