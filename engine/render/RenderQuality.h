#pragma once
// How much the renderer spends on a frame. On software GL the cost is the
// pixels (how many the world is drawn at, what each one computes) and the
// vertices shaded before the rasteriser threads start.
//  - "low": lit per vertex (no sun glint), blob shadows on the ground plane
//    instead of a shadow map, round shapes of 6 sides, fewer particles (a
//    world drawn smaller and scaled up, `renderScale`, measured slower: the
//    scaling waits for the world's rasterising to end);
//  - "medium": full size, lit per pixel, a 512 shadow map read with
//    one filtered tap, round shapes of 12 sides, most particles;
//  - "high": full size, a 1024 shadow map read with four filtered taps (soft
//    edges), every particle.
#include <optional>
#include <string_view>

namespace Engine {

enum class RenderQuality { Low, Medium, High };

struct RenderQualityLevel {
    int shadowMapSize = 1024;     // texels along a side; 0: blob shadows on the ground plane
    float particleDensity = 1;    // share of the particles a system would emit
    float renderScale = 1;        // the world's target size as a share of the window's (the UI is always full size)
    bool pixelLighting = true;    // light, glint and fog per pixel; false: per vertex, fog per pixel
    int shadowTaps = 4;           // filtered taps of the shadow map per pixel (1 or 4)
    int roundSegments = 16;       // around the round shapes (wheels, rocks, trees, barrels)
};

/// "low", "medium" or "high".
std::string_view RenderQualityName(RenderQuality quality);
/// The quality of that name; none for anything else.
std::optional<RenderQuality> ParseRenderQuality(std::string_view name);
/// What the quality costs.
RenderQualityLevel RenderQualityLevelOf(RenderQuality quality);

}  // namespace Engine
