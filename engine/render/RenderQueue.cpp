/*
 * Collects blended world triangles into one vertex list, cut into batches by texture and blend
 * mode.
 */
#include "engine/render/RenderQueue.h"

namespace Engine {

void RenderQueue::AddTriangles(TextureId texture, BlendMode blend, const WorldVertex* v, size_t count) {
    if (count == 0) return;
    // Only the last batch can grow, which preserves draw order: textures A, B, A make three
    // batches. It also keeps each batch's vertices contiguous.
    if (batches.empty() || batches.back().texture != texture || batches.back().blend != blend)
        batches.push_back({texture, blend, static_cast<uint32_t>(vertices.size()), 0});
    vertices.insert(vertices.end(), v, v + count);
    batches.back().vertexCount += static_cast<uint32_t>(count);
}

void RenderQueue::AddQuad(TextureId texture, BlendMode blend, const Vec3 corners[4], const Rgba& color,
                          const Vec4& uvRect) {
    // Corner 0 takes (x, w) and corner 2 the opposite (z, y), so the corner order decides how the
    // image is turned.
    const Vec2 uv[4] = {{uvRect.x, uvRect.w}, {uvRect.z, uvRect.w}, {uvRect.z, uvRect.y}, {uvRect.x, uvRect.y}};
    const WorldVertex tri[6] = {{corners[0], uv[0], color}, {corners[1], uv[1], color}, {corners[2], uv[2], color},
                                {corners[0], uv[0], color}, {corners[2], uv[2], color}, {corners[3], uv[3], color}};
    AddTriangles(texture, blend, tri, 6);
}

}  // namespace Engine
