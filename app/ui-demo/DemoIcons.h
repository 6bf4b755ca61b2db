#pragma once
// Paints the demo menu's icon sheet (content/ui/icons.png): coin, star, gear
// and heart, 64 px cells in one row. Run `ui-demo --make-icons FILE` to
// remake the committed PNG.
#include <cstdint>
#include <string>
#include <vector>

class DemoIcons {
public:
    static constexpr int CELL = 64;  // px
    static constexpr int COUNT = 4;
    /// RGBA rows from the top, CELL × COUNT wide and CELL high.
    static std::vector<uint8_t> Paint();
    static bool WritePng(const std::string& file);
};
