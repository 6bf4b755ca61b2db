/*
 * Renders the car of every skin file in a folder and gathers the pictures in one transparent PNG.
 * A single offscreen window, scene and camera serve all skins: the loop loads a skin, puts its car
 * on the stand, ticks once, reads the frame back and copies the pixels that are not background
 * into the cell named by the icon index. A skin that cannot be loaded, placed or read ends the run
 * before the file is written, so a failed skin leaves no partial sheet.
 */
#include "app/render-icons/IconSheet.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/scene/Scene.h"
#include "game/app/GameTypes.h"
#include "game/skins/CarSkin.h"
#include "game/skins/SkinPreview.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace Icons {

using namespace Engine;

namespace {
// The background, keyed out to transparency after rendering.
constexpr Rgba KEY{1, 0, 1, 1};
// With a 192 px cell, only pixels 4 to 187 on each axis can be filled.
constexpr int MARGIN = 4;  // px of every cell left clear

// Must agree with KEY, whose 1, 0, 1 reads back as the bytes 255, 0, 255. The match is exact, so a
// pixel one step away counts as part of the car.
bool IsKey(const uint8_t* p) { return p[0] == 255 && p[1] == 0 && p[2] == 255; }
}  // namespace

int RenderIconSheet(const IconSheetOptions& o) {
    WindowOptions wo;
    wo.title = "render-icons";
    wo.width = o.cell;
    wo.height = o.cell;
    wo.offscreen = true;
    std::string error;
    auto window = Window::Open(wo, &error);
    if (!window) return std::fprintf(stderr, "render-icons: %s\n", error.c_str()), 2;
    auto gl = GlRenderer::Create(window->IsGles(), &error);
    if (!gl) return std::fprintf(stderr, "render-icons: the GL renderer could not start: %s\n", error.c_str()), 2;

    ComponentRegistry registry;
    Game::RegisterGameTypes(registry);
    ContentLibrary library(o.contentDir, registry);
    RenderSystem render(*gl, &library);
    // The target is exactly one cell, so the picture needs no scaling before it is copied.
    render.SetTargetSize(o.cell, o.cell);
    Scene scene;
    scene.SetContent(&library);
    scene.AddSystem(render);

    // The sun of the main scene, a camera three-quarters in front and above.
    Entity& sun = scene.CreateEntity("Sun");
    sun.GetTransform().SetRotation(Math::Euler(50, -35, 0));
    sun.AddComponent<Light>();
    Entity& cam = scene.CreateEntity("IconCamera");
    // The eye is about 10 units from the target, so the 30 degree field of view below spans
    // roughly 2 × 10 × tan 15°, or 5.4 units, there. A car larger than that would be cut off.
    const Vec3 target{0.4f, 0.65f, 0.3f}, eye{-5.6f, 4.4f, 7.4f};
    cam.GetTransform().SetPositionAndRotation(eye, Math::LookRotation(target - eye));
    auto& camera = cam.AddComponent<Camera>();
    camera.SetOrthographic(false);
    camera.SetFieldOfView(30);
    camera.SetClearColor(KEY);
    Entity& stand = scene.CreateEntity("Stand");
    auto& preview = stand.AddComponent<Game::SkinPreview>();

    std::vector<std::filesystem::path> files;
    for (const auto& f : std::filesystem::directory_iterator(std::filesystem::path(o.contentDir) / o.skinsFolder))
        if (f.path().extension() == ".json") files.push_back(f.path());
    // Directory iteration has no specified order; sorting makes the drawing order and the first
    // reported error repeatable.
    std::sort(files.begin(), files.end());

    Image sheet;
    sheet.width = o.cell * o.columns;
    sheet.height = o.cell * o.rows;
    // Zero bytes are transparent, so cells without a skin stay clear. The sizes are widened before
    // multiplying to keep the product out of int range limits.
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
        // The index becomes a pixel offset below, so an out-of-range one would write outside the
        // sheet. The default 4 × 3 sheet accepts 0 to 11.
        if (index < 0 || index >= o.columns * o.rows) {
            std::fprintf(stderr, "render-icons: %s: icon index %d is outside the %d × %d sheet\n", path.c_str(), index,
                         o.columns, o.rows);
            return 1;
        }
        auto car = skin->SkinObject().Get();
        if (!car) return std::fprintf(stderr, "render-icons: %s has no car template\n", path.c_str()), 1;
        preview.ChangeSkin(*car, false);
        scene.Tick(1.0f / 60);  // the last look is destroyed at the end of this frame
        Image frame;
        // Read before the swap further down, because a swap may leave the back buffer's contents
        // undefined.
        if (!gl->ReadPixels(frame)) return std::fprintf(stderr, "render-icons: no pixels to read\n"), 1;
        // The copy loop assumes rows of exactly one cell's width, which the crop provides.
        const Image cell = frame.Crop(0, 0, o.cell, o.cell);
        // Cells fill row by row: with 4 columns of 192 px, index 6 is column 2, row 1, and starts
        // at 384, 192.
        const int cx = (index % o.columns) * o.cell, cy = (index / o.columns) * o.cell;
        for (int y = 0; y < o.cell; ++y)
            for (int x = 0; x < o.cell; ++x) {
                const uint8_t* p = &cell.rgba[(static_cast<size_t>(y) * o.cell + x) * 4];
                uint8_t* q = &sheet.rgba[(static_cast<size_t>(cy + y) * sheet.width + cx + x) * 4];
                // The key stays transparent, and so does a margin, so that no cell bleeds into the next.
                const bool margin = x < MARGIN || y < MARGIN || x >= o.cell - MARGIN || y >= o.cell - MARGIN;
                if (IsKey(p) || margin) continue;
                // The frame's own alpha is ignored: whatever is not background becomes fully
                // opaque.
                q[0] = p[0], q[1] = p[1], q[2] = p[2], q[3] = 255;
            }
        window->Swap();
        std::printf("render-icons: %s → cell %d\n", skin->Id().c_str(), index);
        ++drawn;
    }
    scene.Shutdown();
    if (!sheet.WritePng(o.out)) return 1;
    std::printf("render-icons: %d icons written to %s\n", drawn, o.out.c_str());
    return 0;
}

}  // namespace Icons
