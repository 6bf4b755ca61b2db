#pragma once
// Triangles on the CPU: positions and normals per vertex, counter-clockwise
// seen from outside.
#include "engine/math/Math.h"

#include <cstdint>
#include <vector>

namespace Engine {

struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<uint32_t> indices;

    size_t TriangleCount() const { return indices.size() / 3; }
};

}  // namespace Engine
