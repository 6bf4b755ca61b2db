/*
 * Finds or builds the mesh of a primitive shape, keyed by shape, rounded capsule aspect and round
 * detail, so a change of quality level adds new entries beside the old ones.
 */
#include "engine/render/Renderer.h"

#include <cmath>

namespace Engine {

MeshId Renderer::PrimitiveMeshId(PrimitiveShape shape, float aspect) {
    // Aspect in steps of 1/20, at least 1: 1.03 gives key 21, and the mesh is built from 21 / 20 =
    // 1.05, so it doesn't depend on which caller came first.
    int key = shape == PrimitiveShape::Capsule ? static_cast<int>(std::lround(std::fmax(aspect, 1.0f) * 20.0f)) : 0;
    const bool round = shape == PrimitiveShape::Cylinder || shape == PrimitiveShape::Sphere || shape == PrimitiveShape::Capsule;
    const int segments = round ? std::max(_level.roundSegments, 6) : 0;
    auto k = std::make_tuple(static_cast<int>(shape), key, segments);
    if (auto it = _primitives.find(k); it != _primitives.end()) return it->second;
    MeshId id = CreateMesh(PrimitiveMesh::Build(shape, static_cast<float>(key) / 20.0f, segments));
    _primitives[k] = id;
    return id;
}

}  // namespace Engine
