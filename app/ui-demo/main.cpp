// ui-demo: the UI toolkit on its own. Shows the demo menu (content/ui) in a
// window, or renders it off screen to a PNG, or walks it headless and prints
// what the navigation graph did.
//   ui-demo                          a window; mouse clicks and drags
//   ui-demo --screenshot menu.png    [--node Settings] [--width 1280 --height 720]
//   ui-demo --headless               clicks by name, prints nodes and events
//   ui-demo --make-icons FILE        repaints the demo's icon sheet
#include "DemoIcons.h"

#include "engine/content/ContentLibrary.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInput.h"
#include "engine/log/Log.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Window.h"
#include "engine/scene/Scene.h"
#include "engine/ui/NavigationGraphController.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <iostream>

using namespace Engine;

namespace {

constexpr const char* MENU = "ui/demo_menu.json";

// Everything a run of the menu needs, shared by the headless and window modes. The graph pointer
// is not owned: it is looked up in the scene, so it must not be used after the scene is shut down.
struct Demo {
    ComponentRegistry registry;
    std::unique_ptr<ContentLibrary> content;
    Scene scene;
    Input input;
    InputSystem inputSystem{input};
    std::unique_ptr<UiSystem> ui;
    NavigationGraphController* graph = nullptr;
    std::vector<Subscription> subs;

    // The order matters. The subscriptions go first because their callback uses this object, then
    // the scene is shut down while the UI system still exists. The input system is declared after
    // the scene and so would be destroyed before it, which is why it is taken off the scene here,
    // while both are alive.
    ~Demo() {
        subs.clear();
        scene.Shutdown();
        ui.reset();
        scene.RemoveSystem(inputSystem);
    }

    // Returns false after logging the reason, and the caller must then not use the graph, which
    // may be null. The registry has to know the UI types before the template is loaded, and the
    // scene needs its content and systems before the menu is instantiated in it.
    bool Load(const std::string& contentDir, Vec2 screen) {
        RegisterUiTypes(registry);
        content = std::make_unique<ContentLibrary>(contentDir, registry);
        RegisterUiContentKinds(*content);
        scene.SetContent(content.get());
        scene.AddSystem(inputSystem);  // before the UI, which reads the pointer it updates
        ui = std::make_unique<UiSystem>(scene);
        ui->ReadPointerFrom(input);
        ui->SetScreenSize(screen);
        ContentErrors errors;
        auto tpl = content->LoadTemplate(MENU, errors);
        if (!tpl || !content->Instantiate(*tpl, scene, nullptr, errors)) {
            errors.LogAll("ui-demo");
            return false;
        }
        // Looked up only now, since the instantiated menu is what brings the controller into the
        // scene.
        graph = NavigationGraphController::Of(scene);
        if (!graph) {
            Log::Error("ui-demo", std::string(MENU) + " has no NavigationGraphController");
            return false;
        }
        // The callback captures this, so a Demo must stay where it is once loaded. Keeping the
        // subscription in subs lets the destructor end it at a chosen moment.
        subs.push_back(graph->EventCame().Subscribe([this](const std::string& e) {
            std::printf("event \"%s\" -> node %s\n", e.c_str(), graph->ActiveNode().c_str());
        }));
        return true;
    }
    // Advances game time in fixed steps without waiting for real time: 0.5 s is about 30 ticks run
    // back to back, and zero or less runs none.
    void Settle(float seconds) {
        for (float t = 0; t < seconds; t += 1 / 60.0f) scene.Tick(1 / 60.0f);
    }
};

// Walks a fixed route through the menu and prints what happens. A click that fails is only
// printed, and the result is 0 either way, so a caller has to read the output to judge the run.
int RunHeadless(Demo& d) {
    d.Settle(0.5f);
    std::printf("start node %s\n", d.graph->ActiveNode().c_str());
    auto click = [&](const char* name) {
        bool ok = d.ui->Click(name);
        std::printf("click %s: %s\n", name, ok ? "ok" : "not clickable");
        // Half a second of game time lets the menu react to this click before the next one looks
        // for its element by name.
        d.Settle(0.5f);
    };
    click("SettingsButton");
    click("SoundToggle");
    if (auto* e = d.ui->FindElement("SoundToggle"))
        std::printf("sound is %s\n", e->GetComponent<Toggle>()->IsOn() ? "on" : "off");
    click("BackButton");
    click("StartButton");
    click("MenuButton");
    std::printf("end node %s\n", d.graph->ActiveNode().c_str());
    return 0;
}

// Serves both the live window and the screenshot through one loop. With a screenshot name, the
// first pass draws, saves and returns; otherwise the loop runs until the window is closed or the
// frame limit is reached.
int RunWindow(Demo& d, const WindowOptions& options, const std::string& screenshot, const std::string& node, int frames) {
    std::string error;
    auto window = Window::Open(options, &error);
    if (!window) {
        std::fprintf(stderr, "ui-demo: %s\n", error.c_str());
        return 1;
    }
    // The renderer needs the window's GL context, so it is created second, and as the later local
    // it is also destroyed first.
    auto renderer = GlRenderer::Create(window->IsGles(), &error);
    if (!renderer) {
        std::fprintf(stderr, "ui-demo: %s\n", error.c_str());
        return 1;
    }
    d.ui->SetTextureSource(renderer.get());
    SdlInput sdlInput(d.input);
    sdlInput.SetScreenSize(window->Width(), window->Height());
    auto last = std::chrono::steady_clock::now();
    bool shot = !screenshot.empty();
    if (shot) {
        // The menu first settles on its start node, then jumps to the requested one and gets a
        // further second of game time, so that the picture shows it at rest.
        d.Settle(0.5f);
        if (!node.empty()) d.graph->GoToNode(node);
        d.Settle(1.0f);
    }
    for (int frame = 0; !window->QuitRequested(); ++frame) {
        window->PollEvents([&](const SDL_Event& e) { sdlInput.HandleEvent(e); });
        auto now = std::chrono::steady_clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        d.ui->SetScreenSize({static_cast<float>(window->Width()), static_cast<float>(window->Height())});
        // A screenshot takes a fixed step, so its picture doesn't depend on the speed of the
        // machine. In a live window a stall is capped: after 2 s without a frame the scene moves
        // on by 0.1 s only.
        d.scene.Tick(shot ? 1 / 60.0f : std::min(dt, 0.1f));
        renderer->BeginFrame(window->Width(), window->Height(), {0.05f, 0.06f, 0.09f, 1});
        renderer->DrawUi(d.ui->BuildDrawList());
        if (shot) {
            Image pixels;
            // Pixels are read before any swap, because the back buffer's contents are undefined
            // after one.
            if (!renderer->ReadPixels(pixels) || !pixels.WritePng(screenshot)) {
                std::fprintf(stderr, "ui-demo: could not write %s\n", screenshot.c_str());
                return 1;
            }
            std::printf("wrote %s (%dx%d)\n", screenshot.c_str(), pixels.width, pixels.height);
            return 0;
        }
        window->Swap();
        // frame counts from 0, so with a limit of 3 the loop ends after the pass where frame is 2.
        // A limit of 0 never ends it.
        if (frames > 0 && frame + 1 >= frames) break;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"ui-demo: the UI toolkit's demo menu"};
    std::string contentDir = WY_SOURCE_DIR "/content", screenshot, node, icons;
    bool headless = false;
    int width = 1280, height = 720, frames = 0;
    app.add_option("--content", contentDir, "content folder");
    app.add_option("--screenshot", screenshot, "render off screen to this PNG and quit");
    app.add_option("--node", node, "navigation node to show in the screenshot");
    app.add_option("--width", width, "window width, px");
    app.add_option("--height", height, "window height, px");
    app.add_option("--frames", frames, "quit after this many frames (0: when closed)");
    app.add_flag("--headless", headless, "no window: click through the menu by name and print the graph's moves");
    app.add_option("--make-icons", icons, "write the demo icon sheet PNG and quit");
    // The macro returns from main by itself on --help or a bad argument, so the code below sees
    // parsed values only.
    CLI11_PARSE(app, argc, argv);

    // Handled before the demo is loaded, so the sheet can be made without the content folder or a
    // window.
    if (!icons.empty()) {
        bool ok = DemoIcons::WritePng(icons);
        std::printf("%s %s\n", ok ? "wrote" : "could not write", icons.c_str());
        return ok ? 0 : 1;
    }
    Demo demo;
    if (!demo.Load(contentDir, {static_cast<float>(width), static_cast<float>(height)})) return 1;
    // Headless is tested first and wins when --screenshot is given as well; no picture is written
    // then.
    if (headless) return RunHeadless(demo);
    WindowOptions options;
    options.title = "Wreckyard UI demo";
    options.width = width;
    options.height = height;
    options.offscreen = !screenshot.empty();
    return RunWindow(demo, options, screenshot, node, frames);
}
