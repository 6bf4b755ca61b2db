// The game's executable: the windowed game, the headless runner and the
// content check, chosen by the command line.
#include "app/wreckyard/AppPaths.h"
#include "engine/content/ContentLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using namespace Engine;

namespace {

struct Options {
    bool version = false;
    bool headless = false;
    int frames = -1;
    std::string dataDir;
    std::string contentDir;
    std::string checkContent;
};

int CheckContent(const Options& o) {
    ComponentRegistry registry;
    App::RegisterAllTypes(registry);
    fs::path contentRoot = App::FindContentDir(o.contentDir);
    fs::path folder = o.checkContent;
    ContentLibrary library(folder.is_absolute() || fs::exists(folder) ? fs::absolute(folder) : contentRoot / folder, registry);
    App::RegisterContentKinds(library);
    ContentErrors errors = library.CheckFolder("");
    for (const ContentError& e : errors.items) std::printf("%s\n", e.ToString().c_str());
    std::printf("%zu error%s in %s\n", errors.Count(), errors.Count() == 1 ? "" : "s", library.Root().string().c_str());
    return errors.Empty() ? 0 : 1;
}

int RunFrames(const Options& o) {
    ComponentRegistry registry;
    App::RegisterAllTypes(registry);
    ContentLibrary library(App::FindContentDir(o.contentDir), registry);
    fs::path data = App::PrepareDataDir(o.dataDir);
    if (data.empty()) return 1;
    Scene scene;
    scene.SetContent(&library);
    ContentErrors errors;
    auto tpl = library.LoadTemplate("core/frames-demo.json", errors);
    if (!tpl || !library.Instantiate(*tpl, scene, nullptr, errors)) {
        errors.LogAll("wreckyard");
        return 1;
    }
    for (int i = 0; i < o.frames; ++i) scene.Tick(1.0f / 60.0f);
    std::printf("ran %d frames (%.3f s of game time), %zu entities\n", o.frames, scene.GetTime().Now(),
                scene.EntityCount());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Wreckyard: a car-battle arena game"};
    Options o;
    cli.add_flag("--version", o.version, "Print the version and exit");
    cli.add_flag("--headless", o.headless, "Run without a window, on the virtual clock");
    cli.add_option("--frames", o.frames, "With --headless: run this many frames of the core scene and exit")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--data-dir", o.dataDir, "Folder of the saved progress and analytics (default: the user's data folder)");
    cli.add_option("--content", o.contentDir, "The content folder (default: the one next to the build)");
    cli.add_option("--check-content", o.checkContent, "Load every template and asset under DIR, print every fault, exit 1 on any");
    CLI11_PARSE(cli, argc, argv);

    if (o.version) {
        std::printf("Wreckyard %s\n", WY_VERSION);
        return 0;
    }
    if (!o.checkContent.empty()) return CheckContent(o);
    if (o.headless && o.frames >= 0) return RunFrames(o);
    std::fprintf(stderr, "The full game is not wired yet: try --headless --frames N, --check-content DIR or --version.\n");
    return 2;
}
