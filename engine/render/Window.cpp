/*
 * Brings up SDL video, a window and its GL context in one go, then turns SDL events into window
 * state. Open either returns a fully working window or undoes its partial work through the
 * destructor. After that the caller polls events, draws and swaps each frame, and learns of size
 * changes from a flag that RefreshSize raises and TakeResized clears.
 */
#include "engine/render/Window.h"

#include "engine/log/Log.h"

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
    // SDL picks its driver from the environment during initialisation, so this comes first; a
    // driver the user named is left alone.
    if (options.offscreen && !driverAsked) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!options.offscreen && !driverAsked && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        Fail(error, "no display to open a window on (DISPLAY is not set); run with --headless, or under xvfb-run");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Fail(error, std::string("no display could be opened: ") + SDL_GetError());
        return nullptr;
    }
    ++g_sdlVideoUsers;
    // From here each early return runs the destructor, which copes with a missing window or
    // context and gives back the count taken just above.
    std::unique_ptr<Window> w(new Window());
    const char* driver = SDL_GetCurrentVideoDriver();
    w->_offscreen = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    // SDL can succeed here with nothing to show on screen; unless the caller or the environment
    // asked for that, it counts as a failure.
    if (w->_offscreen && !options.offscreen && !driverAsked) {
        Fail(error, "no display could be opened (SDL fell back to its offscreen driver); run with --headless");
        return nullptr;
    }

    // SDL keeps these attributes globally and uses them when creating the window, so values left
    // by an earlier Open are cleared and the new ones set before SDL_CreateWindow.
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
    w->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags);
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
    // epoxy asks the current context, so this must follow SDL_GL_MakeCurrent. Versions read as ten
    // times major plus minor: 3.0 gives 30, 3.3 gives 33.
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
    w->RefreshSize();
    // RefreshSize has just seen the size go from 0 × 0 to the real one, which the first
    // TakeResized should not report.
    w->_resized = false;
    return w;
}

Window::~Window() {
    // The context goes before the window it was made for.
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
        // Life-cycle events bypass the sink only when a listener is set; otherwise they reach it
        // like the rest, as do quit and size events.
        if (_appEvent) {
            if (e.type == SDL_APP_DIDENTERBACKGROUND) { _appEvent(AppEvent::Background); continue; }
            if (e.type == SDL_APP_DIDENTERFOREGROUND) { _appEvent(AppEvent::Foreground); continue; }
            if (e.type == SDL_APP_LOWMEMORY) { _appEvent(AppEvent::LowMemory); continue; }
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

void Window::Resize(int width, int height) {
    SDL_SetWindowSize(_window, width, height);
    // Reads back the size actually in force, so Width and Height need not wait for the resize
    // event.
    RefreshSize();
}

bool Window::TakeResized() {
    bool r = _resized;
    _resized = false;
    return r;
}

bool Window::SetVsync(bool on) {
    bool ok;
    // Interval -1 is adaptive vsync, which shows a late frame at once; where it is refused, plain
    // vsync (1) is tried.
    if (!on) ok = SDL_GL_SetSwapInterval(0) == 0;
    else ok = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    _vsync = on && ok;
    return ok;
}

void Window::RefreshSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    if (w <= 0 || h <= 0) SDL_GetWindowSize(_window, &w, &h);
    // Only ever raised here, so several changes between two TakeResized calls are reported as one.
    if (w != _width || h != _height) _resized = true;
    _width = w;
    _height = h;
}

}  // namespace Engine
