/*
 * Maps each quality to its name and to its set of render settings, and parses names back.
 */
#include "engine/render/RenderQuality.h"

namespace Engine {

std::string_view RenderQualityName(RenderQuality quality) {
    switch (quality) {
        case RenderQuality::Low: return "low";
        case RenderQuality::Medium: return "medium";
        case RenderQuality::High: return "high";
    }
    return "high";
}

std::optional<RenderQuality> ParseRenderQuality(std::string_view name) {
    // Compares against RenderQualityName, so both directions share one spelling; the match is
    // exact, case included.
    for (RenderQuality q : {RenderQuality::Low, RenderQuality::Medium, RenderQuality::High})
        if (name == RenderQualityName(q)) return q;
    return std::nullopt;
}

RenderQualityLevel RenderQualityLevelOf(RenderQuality quality) {
    switch (quality) {
        // Values follow the field order of RenderQualityLevel, so reordering its fields changes
        // their meaning here.
        case RenderQuality::Low: return {0, 0.4f, 1.0f, false, 1, 6};
        case RenderQuality::Medium: return {512, 0.7f, 1.0f, true, 1, 12};
        case RenderQuality::High: return {1024, 1.0f, 1.0f, true, 4, 16};
    }
    return {};
}

}  // namespace Engine
