#pragma once
// The car icon sheet: every car skin's look, turned three-quarters to the
// viewer and lit by the game's sun, rendered off screen into its cell (the
// skin's icon index) on a clear background.
#include <string>

namespace Icons {

struct IconSheetOptions {
    std::string contentDir;         // the content folder
    std::string skinsFolder = "skins";
    std::string out;                // the PNG to write
    int cell = 192;                 // px of a square cell
    int columns = 4;
    int rows = 3;
};

struct AppIconOptions {
    std::string contentDir;
    std::string skin = "skins/racer.json";  // the car on the badge
    std::string out;                        // the PNG to write
    int size = 256;                         // px of the square icon
};

/// 0 when the sheet was written; the reason on stderr otherwise.
int RenderIconSheet(const IconSheetOptions& o);

}  // namespace Icons

namespace Icons {
/// The game's own icon (the window's and the desktop's): a car on the game's badge.
int RenderAppIcon(const AppIconOptions& o);
}  // namespace Icons
