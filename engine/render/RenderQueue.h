#pragma once
// The frame's draw list in world space, filled by the render system.
#include "engine/render/RenderTypes.h"

#include <vector>

namespace Engine {

/// Everything seen this frame, in draw order.
struct RenderQueue {
    std::vector<MeshInstance> meshes;
    std::vector<WorldVertex> vertices;
    std::vector<WorldBatch> batches;

    void Clear() {
        meshes.clear();
        vertices.clear();
        batches.clear();
    }
    /// Appends a triangle list to the last batch when it shares texture and blend.
    void AddTriangles(TextureId texture, BlendMode blend, const WorldVertex* v, size_t count);
    /// A quad from four corners (in order around it), all one colour.
    void AddQuad(TextureId texture, BlendMode blend, const Vec3 corners[4], const Rgba& color,
                 const Vec4& uvRect = Vec4{0, 0, 1, 1});
};

}  // namespace Engine
