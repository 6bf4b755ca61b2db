#pragma once
// What the UI toolkit hands the renderer each frame: textured, coloured
// triangles in screen pixels (origin top-left, y down), drawn in order over
// the 3D view, with alpha blending and an optional clip rectangle.
#include "engine/math/Math.h"

#include <cstdint>
#include <vector>

namespace Engine {

/// A texture the renderer knows; 0 is a built-in 1×1 white texture.
using TextureId = uint32_t;

struct UiVertex {
    Vec2 position;  // px
    Vec2 uv;        // 0..1
    Rgba color;     // multiplied with the texture
};

struct UiClipRect {
    float x = 0, y = 0, width = 0, height = 0;  // px; width 0 means no clipping
};

struct UiDrawCommand {
    TextureId texture = 0;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    UiClipRect clip;
    bool alphaTexture = false;  // the texture holds coverage in its red channel (font atlas)
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiDrawCommand> commands;
    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

}  // namespace Engine
