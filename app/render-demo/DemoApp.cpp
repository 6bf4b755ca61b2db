/*
 * Runs one demo scene from setup to shutdown and turns the outcome into an exit code. The renderer
 * comes first, with a window unless the null renderer is chosen, then the content library and the
 * systems, and last the scene that calls them. Each pass of the loop rebuilds the overlay, ticks
 * the scene, swaps the window if there is one, and then looks at the input and the stop
 * conditions. A visible window runs on measured time; the other modes step a fixed 1/60 s.
 */
#include "app/render-demo/DemoApp.h"

#include "engine/camera/CameraShake.h"
#include "engine/camera/CameraTypesRegistry.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/content/ContentLibrary.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInput.h"
#include "engine/log/Log.h"
#include "engine/render/FrameLimiter.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/PerformanceCounter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypesRegistry.h"
#include "engine/render/Window.h"
#include "engine/scene/Scene.h"

#include <chrono>
#include <cstdio>
#include <memory>

namespace Demo {
namespace {

using namespace Engine;

/// A translucent panel with a clipped inner bar: shows that the UI path draws over the scene.
void BuildOverlay(UiDrawList& list, float fps, int width) {
    list.Clear();
    // Appends one quad as its own draw command. The vertex and index counts are taken before
    // anything is pushed, so they are this quad's offsets: the second call gets base 4 and first
    // 6, and its indices are 4, 5, 6, 4, 6, 7.
    auto rect = [&](float x, float y, float w, float h, Rgba c, UiClipRect clip) {
        auto base = static_cast<uint32_t>(list.vertices.size());
        list.vertices.push_back({{x, y}, {0, 0}, c});
        list.vertices.push_back({{x + w, y}, {1, 0}, c});
        list.vertices.push_back({{x + w, y + h}, {1, 1}, c});
        list.vertices.push_back({{x, y + h}, {0, 1}, c});
        auto first = static_cast<uint32_t>(list.indices.size());
        list.indices.insert(list.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        list.commands.push_back({0, first, 6, clip, false});
    };
    float panelW = 220;
    rect(static_cast<float>(width) - panelW - 12, 12, panelW, 34, {0.05f, 0.05f, 0.08f, 0.55f}, {});
    // The bar is emitted at full width and only its clip shrinks. At 30 fps the share is 0.5 and
    // 104 of the 208 px show; from 60 fps up the bar is full, and at 0 fps the clip has no width.
    float share = fps > 0 ? std::min(fps / 60.0f, 1.0f) : 0.0f;
    UiClipRect clip{static_cast<float>(width) - panelW - 6, 18, (panelW - 12) * share, 22};
    rect(static_cast<float>(width) - panelW - 6, 18, panelW - 12, 22, {0.3f, 0.85f, 0.4f, 0.9f}, clip);
}

}  // namespace

int RunDemo(const DemoOptions& o) {
    // Locals are destroyed in reverse order, so the renderer goes while the window it draws to
    // still exists.
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    // The null renderer wins over the offscreen and GLES options. The window then stays null,
    // which is why later code tests it.
    if (o.nullRenderer) {
        renderer = std::make_unique<NullRenderer>();
    } else {
        WindowOptions wo;
        wo.title = "Wreckyard render demo";
        wo.width = o.width;
        wo.height = o.height;
        wo.offscreen = o.offscreen;
        wo.gles = o.gles;
        std::string error;
        window = Window::Open(wo, &error);
        if (!window) {
            std::fprintf(stderr, "render-demo: %s\n", error.c_str());
            return 2;
        }
        std::printf("render-demo: %s\n", window->Description().c_str());
        auto gl = GlRenderer::Create(window->IsGles(), &error);
        if (!gl) {
            std::fprintf(stderr, "render-demo: the GL renderer could not start: %s\n", error.c_str());
            return 1;
        }
        renderer = std::move(gl);
    }

    ComponentRegistry registry;
    RegisterRenderTypes(registry);
    RegisterCameraTypes(registry);
    ContentLibrary library(o.contentDir, registry);

    Input input;
    SdlInput sdlInput(input);
    InputSystem inputSystem(input);
    PerformanceCounter perf;
    CameraShake shake;
    RenderSystem render(*renderer, &library);
    Scene scene;  // after its systems: it calls them while it shuts down
    scene.SetContent(&library);
    if (window) {
        render.SetWindow(window.get());
        // With a window the size reaches the input through the SDL adapter; without one it is set
        // on the input directly.
        sdlInput.SetScreenSize(window->Width(), window->Height());
    } else {
        render.SetTargetSize(o.width, o.height);
        input.SetScreenSize(o.width, o.height);
    }
    scene.AddSystem(inputSystem);
    scene.AddSystem(perf);
    scene.AddSystem(render);
    scene.GetContainer().Bind(input);
    scene.GetContainer().Bind(shake);
    scene.GetTime().SetTargetFrameRate(o.targetFps);

    ContentErrors errors;
    auto tpl = library.LoadTemplate(o.templatePath, errors);
    // Both steps report into the same error list, so a null root covers a template that did not
    // load as well as one that could not be instantiated.
    Entity* root = tpl ? library.Instantiate(*tpl, scene, nullptr, errors) : nullptr;
    if (!root) {
        for (auto& e : errors.items) std::fprintf(stderr, "%s\n", e.ToString().c_str());
        return 1;
    }
    VirtualCamera* follow = nullptr;
    if (Entity* f = root->FindChild("FollowCamera")) follow = f->GetComponent<VirtualCamera>();
    if (follow && o.follow) follow->SetPriority(20);

    UiDrawList overlay;
    render.AddUiLayer(&overlay);
    // True from the start when no picture is wanted, so it then has no effect on the exit code.
    // Otherwise the callback sets it, and a run that ends before that returns 1.
    bool shotDone = o.screenshot.empty();
    auto shotSub = render.ScreenshotTaken().Subscribe([&](const std::string& path, bool ok) {
        std::printf("render-demo: screenshot %s %s\n", path.c_str(), ok ? "written" : "FAILED");
        shotDone = true;
    });
    if (!o.screenshot.empty()) render.ScheduleScreenshot(o.screenshot, o.screenshotAt);

    // False for the null renderer as well as for an offscreen window; both use the fixed step and
    // measure the quit time in game time.
    bool realTime = window && !window->Offscreen();
    FrameLimiter limiter;
    auto start = std::chrono::steady_clock::now();
    int frames = 0;
    while (true) {
        float dt = 1.0f / 60.0f;
        if (realTime) {
            dt = limiter.Wait(scene.GetTime().TargetFrameRate());
            // Events go in before the tick so that this frame can react to them. A quit request
            // leaves at once, without drawing or counting another frame.
            window->PollEvents([&](const SDL_Event& e) { sdlInput.HandleEvent(e); });
            if (window->QuitRequested()) break;
        }
        BuildOverlay(overlay, perf.Fps(), render.TargetWidth());
        scene.Tick(dt);
        if (window) window->Swap();
        ++frames;
        if (input.KeyDown(Key::Escape)) break;
        if (input.PointerDown()) shake.ShakeOnce(1, 0.7f, 0.05f, 0.5f, {0.6f, 0.6f, 0.6f}, {2, 2, 2});
        // The key flips the priority around a threshold of 10: 20 becomes 5, and 5 becomes 20
        // again.
        if (input.KeyDown(Key::F) && follow) follow->SetPriority(follow->Priority() > 10 ? 5 : 20);
        float elapsed = realTime ? std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count()
                                 : scene.GetTime().Now();
        if (o.quitAfter >= 0 && elapsed >= o.quitAfter) break;
        // Tested after the frame is drawn and counted, so a limit of 0 still renders one frame.
        // Negative limits are off.
        if (o.frames >= 0 && frames >= o.frames) break;
        // Applies only when neither limit is set. With no screenshot requested, this ends the run
        // after its first frame.
        if (!realTime && o.quitAfter < 0 && o.frames < 0 && shotDone) break;  // off screen: stop once the picture is taken
    }
    // The statistics are read before the shutdown, while the scene and its renderers are still up.
    std::printf("render-demo: %d frames, %.2f s of game time, %.2f ms a frame of work, %d of %d renderers visible\n", frames,
                scene.GetTime().Now(), perf.MeanWorkTimeMs(), render.VisibleRenderers(), render.TotalRenderers());
    scene.Shutdown();
    return shotDone ? 0 : 1;
}

}  // namespace Demo
