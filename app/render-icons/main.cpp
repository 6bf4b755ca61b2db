// render-icons: paints content/cars/icons/car_icons.png from the cars' own
// looks with the game's renderer, off screen, and the game's own icon
// (content/icons/wreckyard.png, the window's and the desktop's) with --app-icon.
//   render-icons [--content DIR] [--out FILE] [--cell PX]
//   render-icons --app-icon [--out FILE]
#include "app/render-icons/IconSheet.h"

#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
    Icons::IconSheetOptions o;
    o.contentDir = WY_SOURCE_DIR "/content";
    o.out = WY_SOURCE_DIR "/content/cars/icons/car_icons.png";
    CLI::App app{"Renders every car skin's look into its cell of the store's icon sheet"};
    app.add_option("--content", o.contentDir, "The content folder");
    app.add_option("--out", o.out, "The PNG to write");
    app.add_option("--cell", o.cell, "Px of a square cell")->check(CLI::Range(32, 1024));
    bool appIcon = false;
    app.add_flag("--app-icon", appIcon, "Render the game's icon instead (default --out content/icons/wreckyard.png)");
    CLI11_PARSE(app, argc, argv);
    if (appIcon) {
        Icons::AppIconOptions a;
        a.contentDir = o.contentDir;
        a.out = app.count("--out") ? o.out : o.contentDir + "/icons/wreckyard.png";
        return Icons::RenderAppIcon(a);
    }
    return Icons::RenderIconSheet(o);
}
