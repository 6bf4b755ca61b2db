#pragma once
// The demo arena in a window, off screen, or with the null renderer.
#include <string>

namespace Demo {

struct DemoOptions {
    std::string contentDir;
    std::string templatePath = "demo/arena.json";
    int width = 960, height = 540;  // px
    bool offscreen = false;         // no X server: SDL's offscreen driver, virtual clock
    bool nullRenderer = false;      // no GL at all
    bool gles = false;
    float quitAfter = -1;           // s (real time in a window, game time off screen)
    int frames = -1;                // stop after this many frames
    std::string screenshot;
    float screenshotAt = 0;         // s of game time
    int targetFps = 60;
    bool follow = false;            // start on the follow camera
};

/// Runs the demo; returns the process exit code (2: no display).
int RunDemo(const DemoOptions& options);

}  // namespace Demo
