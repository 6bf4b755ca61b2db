#pragma once
// A mesh of one primitive shape with its own material. In content:
//   {"type": "MeshRenderer", "_mesh": "Box", "_size": [2, 1, 4], "_offset": [0, 0.5, 0],
//    "_castShadows": true, "_material": {"_BaseColor": [0.9, 0.2, 0.1]}}
// The shape fills the unit cube, scaled by `_size` and moved by `_offset`
// (both in the entity's local space, on top of its transform).
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RendererComponent.h"

namespace Engine {

class MeshRenderer : public RendererComponent {
    WY_COMPONENT(MeshRenderer)
public:
    void Visit(SettingsVisitor& v) override;
    Bounds WorldBounds() const override;
    void Collect(RenderContext& context) override;

    PrimitiveShape Shape() const { return _mesh; }
    void SetShape(PrimitiveShape shape) { _mesh = shape; }
    const Vec3& Size() const { return _size; }
    void SetSize(const Vec3& size) { _size = size; }
    const Vec3& Offset() const { return _offset; }
    void SetOffset(const Vec3& offset) { _offset = offset; }
    void SetLocalRotation(const Quat& q) { _rotation = q; }
    /// The entity's world matrix with the shape's offset, rotation and size.
    Mat4 ModelMatrix() const;

private:
    PrimitiveShape _mesh = PrimitiveShape::Box;
    Vec3 _size{1, 1, 1};    // world units along the local axes
    Vec3 _offset{0, 0, 0};  // world units, local
    Quat _rotation{1, 0, 0, 0};
};

}  // namespace Engine
