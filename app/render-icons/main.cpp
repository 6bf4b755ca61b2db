// render-icons: paints content/cars/icons/car_icons.png from the cars' own
// looks with the game's renderer, off screen.
//   render-icons [--content DIR] [--out FILE] [--cell PX]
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
    CLI11_PARSE(app, argc, argv);
    return Icons::RenderIconSheet(o);
}
