#pragma once
// How much the renderer spends on a frame: "low" (ground-plane blob shadows,
// no shadow map, fewer particles), "medium" (a smaller shadow map, most
// particles) and "high" (the full shadow map, every particle).
#include <optional>
#include <string_view>

namespace Engine {

enum class RenderQuality { Low, Medium, High };

struct RenderQualityLevel {
    int shadowMapSize;      // texels along a side; 0: blob shadows on the ground plane
    float particleDensity;  // share of the particles a system would emit
};

/// "low", "medium" or "high".
std::string_view RenderQualityName(RenderQuality quality);
/// The quality of that name; none for anything else.
std::optional<RenderQuality> ParseRenderQuality(std::string_view name);
/// What the quality costs.
RenderQualityLevel RenderQualityLevelOf(RenderQuality quality);

}  // namespace Engine
