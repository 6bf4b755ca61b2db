/*
 * Turns the component's shape, placement and material into one MeshInstance per Collect call, with
 * ModelMatrix serving both the drawn mesh and the world bounds so that the two agree.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Entity.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

void MeshRenderer::Visit(SettingsVisitor& v) {
    v.Field("_mesh", _mesh);
    v.Field("_size", _size);
    v.Field("_offset", _offset);
    v.Field("_rotation", _rotation);
    v.Field("_castShadows", _castShadows);
    v.Field("_material", _material);
}

Mat4 MeshRenderer::ModelMatrix() const {
    // Read from right to left for a vertex: size first, then rotation, then the offset, then the
    // entity's transform. The offset is therefore neither scaled by `_size` nor turned by
    // `_rotation`.
    Mat4 m = glm::translate(GetTransform().LocalToWorld(), _offset);
    if (_rotation != Quat{1, 0, 0, 0}) m = m * glm::mat4_cast(_rotation);
    return glm::scale(m, _size);
}

Bounds MeshRenderer::WorldBounds() const {
    // A plane has no thickness, so its box is flat at y = 0.
    float lowY = _mesh == PrimitiveShape::Plane ? 0.0f : -0.5f, highY = _mesh == PrimitiveShape::Plane ? 0.0f : 0.5f;
    return Bounds::Transformed(ModelMatrix(), {-0.5f, lowY, -0.5f}, {0.5f, highY, 0.5f});
}

void MeshRenderer::Collect(RenderContext& context) {
    // Height over width, so a size of 2 × 1 × 4 gives 0.5; the fixed 2 avoids dividing by a zero
    // width.
    float aspect = _size.x > 0 ? _size.y / _size.x : 2.0f;
    MeshInstance m;
    m.mesh = context.renderer.PrimitiveMeshId(_mesh, aspect);
    m.model = ModelMatrix();
    m.color = _material.BaseColor();
    m.emission = _material.Emission();
    m.flash = _material.FlashPower();
    m.flashColor = _material.FlashColor();
    m.unlit = _material.Unlit();
    m.gloss = _material.Glossiness();
    m.charred = _material.Char();
    m.castShadow = _castShadows && context.shadows;
    context.queue.meshes.push_back(m);
}

}  // namespace Engine
