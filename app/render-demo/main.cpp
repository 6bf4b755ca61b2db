// render-demo: the demo arena through the engine's renderer, input and camera
// rig. Click (or tap) to shake the view, F to switch to the follow camera,
// Escape to quit.
#include "app/render-demo/DemoApp.h"

#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
    CLI::App cli{"render-demo: the demo arena through the engine's renderer"};
    // The options below are bound to these fields by reference, so a field keeps its default
    // unless its flag is given. The content folder is filled in first for the same reason.
    Demo::DemoOptions o;
    o.contentDir = std::string(WY_SOURCE_DIR) + "/content";
    cli.add_option("--content", o.contentDir, "The content folder");
    cli.add_option("--template", o.templatePath, "Template to show (content path)");
    cli.add_option("--width", o.width, "Width in px")->check(CLI::Range(16, 8192));
    cli.add_option("--height", o.height, "Height in px")->check(CLI::Range(16, 8192));
    cli.add_flag("--offscreen,--headless", o.offscreen, "Render without a display, on the virtual clock");
    cli.add_flag("--null", o.nullRenderer, "Use the null renderer (no pixels)");
    cli.add_flag("--gles", o.gles, "Ask for an OpenGL ES 3.0 context");
    cli.add_option("--quit-after", o.quitAfter, "Quit after SECONDS (real time in a window)");
    // The check covers typed values only: the default of -1, meaning no limit, stays valid
    // although it cannot be entered.
    cli.add_option("--frames", o.frames, "Quit after N frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--screenshot", o.screenshot, "Write a PNG of the view to FILE");
    cli.add_option("--screenshot-at", o.screenshotAt, "Game time in seconds of the screenshot")->check(CLI::NonNegativeNumber);
    cli.add_option("--fps", o.targetFps, "Target frame rate in a window (0: unlimited)")->check(CLI::NonNegativeNumber);
    cli.add_flag("--follow", o.follow, "Start on the camera that follows a car");
    // On a parse error or a help request this macro returns from main with the parser's own exit
    // code, so the demo does not start.
    CLI11_PARSE(cli, argc, argv);
    return Demo::RunDemo(o);
}
