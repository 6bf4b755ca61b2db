/*
 * Paints car looks into PNG files, either a sheet with one cell per skin or a single badge. Both
 * functions open an IconStage as large as one cell or the badge, load skins through its library,
 * let it draw each one and copy the pixels into an image that starts fully clear, with IsKey
 * telling car from background. They return 2 when the stage does not open and 1 when a skin, a
 * drawing or the write fails. Writing comes last, so a failed skin leaves no new PNG.
 */
#include "app/render-icons/IconSheet.h"

#include "app/render-icons/IconStage.h"
#include "game/skins/CarSkin.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace Icons {

using namespace Engine;

namespace {
constexpr int MARGIN = 4;  // px of every cell left clear
}  // namespace

int RenderIconSheet(const IconSheetOptions& o) {
    std::string error;
    auto stage = IconStage::Open(o.contentDir, o.cell, &error);
    if (!stage) return std::fprintf(stderr, "render-icons: %s\n", error.c_str()), 2;
    ContentLibrary& library = stage->Library();

    std::vector<std::filesystem::path> files;
    for (const auto& f : std::filesystem::directory_iterator(std::filesystem::path(o.contentDir) / o.skinsFolder))
        if (f.path().extension() == ".json") files.push_back(f.path());
    // Directory iteration has no specified order; sorting fixes the order of the log and which bad
    // skin is reported first.
    std::sort(files.begin(), files.end());

    Image sheet;
    sheet.width = o.cell * o.columns;
    sheet.height = o.cell * o.rows;
    // Zero alpha everywhere, so cells without a skin stay transparent. The product is taken in
    // size_t: 1024 px cells in 4 × 3 need 50,331,648 bytes.
    sheet.rgba.assign(static_cast<size_t>(sheet.width) * static_cast<size_t>(sheet.height) * 4, 0);
    int drawn = 0;
    for (const auto& file : files) {
        ContentErrors errors;
        const std::string path = o.skinsFolder + "/" + file.filename().string();
        auto skin = library.LoadAsset<Game::CarSkin>(path, errors);
        if (!skin) {
            for (auto& e : errors.items) std::fprintf(stderr, "%s\n", e.ToString().c_str());
            return 1;
        }
        const int index = skin->Icon()._index;
        // The index becomes a pixel offset below, so one outside the grid would write past the
        // sheet; 4 × 3 allows 0 to 11.
        if (index < 0 || index >= o.columns * o.rows) {
            std::fprintf(stderr, "render-icons: %s: icon index %d is outside the %d × %d sheet\n", path.c_str(), index,
                         o.columns, o.rows);
            return 1;
        }
        Image cell;
        if (!stage->Draw(*skin, cell)) return std::fprintf(stderr, "render-icons: %s: no car or no pixels to read\n", path.c_str()), 1;
        // Cells run left to right, then down: with 4 columns of 192 px, index 6 is column 2, row
        // 1, so its corner is at (384, 192).
        const int cx = (index % o.columns) * o.cell, cy = (index / o.columns) * o.cell;
        for (int y = 0; y < o.cell; ++y)
            for (int x = 0; x < o.cell; ++x) {
                const uint8_t* p = &cell.rgba[(static_cast<size_t>(y) * o.cell + x) * 4];
                uint8_t* q = &sheet.rgba[(static_cast<size_t>(cy + y) * sheet.width + cx + x) * 4];
                // The key stays transparent, and so does a margin, so that no cell bleeds into the next.
                const bool margin = x < MARGIN || y < MARGIN || x >= o.cell - MARGIN || y >= o.cell - MARGIN;
                if (IconStage::IsKey(p) || margin) continue;
                q[0] = p[0], q[1] = p[1], q[2] = p[2], q[3] = 255;
            }
        std::printf("render-icons: %s → cell %d\n", skin->Id().c_str(), index);
        ++drawn;
    }
    if (!sheet.WritePng(o.out)) return 1;
    std::printf("render-icons: %d icons written to %s\n", drawn, o.out.c_str());
    return 0;
}

}  // namespace Icons

namespace Icons {

// The game's badge: a dark panel with rounded corners and the orange stripe
// of its screens, the car standing on it.
int RenderAppIcon(const AppIconOptions& o) {
    std::string error;
    auto stage = IconStage::Open(o.contentDir, o.size, &error);
    if (!stage) return std::fprintf(stderr, "render-icons: %s\n", error.c_str()), 2;
    ContentErrors errors;
    auto skin = stage->Library().LoadAsset<Game::CarSkin>(o.skin, errors);
    if (!skin) {
        for (auto& e : errors.items) std::fprintf(stderr, "%s\n", e.ToString().c_str());
        return 1;
    }
    Image car;
    if (!stage->Draw(*skin, car)) return std::fprintf(stderr, "render-icons: %s: no car or no pixels to read\n", o.skin.c_str()), 1;
    const int n = o.size;
    // At 256 px the radius is 46.08 px and the stripe 40.96 px, so the badge keeps its proportions
    // at other sizes.
    const float radius = n * 0.18f, stripe = n * 0.16f;
    Image icon;
    icon.width = icon.height = n;
    icon.rgba.assign(static_cast<size_t>(n) * n * 4, 0);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Outside the rounded corners stays clear.
            const float cx = x < radius ? radius - x : (x >= n - radius ? x - (n - 1 - radius) : 0);
            const float cy = y < radius ? radius - y : (y >= n - radius ? y - (n - 1 - radius) : 0);
            // Away from the edges cx or cy is 0, so only pixels in a corner square can fail. At
            // 256 px, pixel (0, 0) gives 46.08 for both, and 4246.7 exceeds 2123.4, so it stays
            // clear.
            if (cx * cx + cy * cy > radius * radius) continue;
            uint8_t* q = &icon.rgba[(static_cast<size_t>(y) * n + x) * 4];
            // The stage was opened with o.size, so car and icon share one pixel grid and the same
            // offset fits both.
            const uint8_t* p = &car.rgba[(static_cast<size_t>(y) * n + x) * 4];
            const bool band = y >= n - stripe;
            const uint8_t panel[3] = {14, 20, 34}, orange[3] = {240, 122, 26};
            const uint8_t* back = band ? orange : panel;
            const bool key = IconStage::IsKey(p);
            for (int c = 0; c < 3; ++c) q[c] = key ? back[c] : p[c];
            q[3] = 255;
        }
    if (!icon.WritePng(o.out)) return 1;
    std::printf("render-icons: the game's icon (%s) written to %s\n", skin->Id().c_str(), o.out.c_str());
    return 0;
}

}  // namespace Icons
