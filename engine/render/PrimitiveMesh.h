#pragma once
// The shapes every mesh of the game is built from. Each fits the unit cube
// centred on the origin ([-0.5, 0.5] on every axis), so a renderer's size is
// simply its scale:
//   Box      a cube
//   Cylinder axis along Y
//   Sphere   a sphere (an ellipsoid once scaled unevenly)
//   Capsule  axis along Y; its caps stay round for a size of (d, h, d) when
//            built with aspect = h / d
//   Plane    a flat square at y = 0 facing +Y (one-sided)
//   Ramp     a wedge: full bottom, full back face at +Z, a slope rising from
//            the front-bottom edge (-Z) to the back-top edge (+Z)
#include "engine/content/FieldCodec.h"
#include "engine/render/MeshData.h"

namespace Engine {

enum class PrimitiveShape { Box, Cylinder, Sphere, Capsule, Plane, Ramp };

class PrimitiveMesh {
public:
    static constexpr int ROUND_SEGMENTS = 16;  // around a cylinder, sphere or capsule, at full detail
    static constexpr int SPHERE_RINGS = 10;

    /// `aspect` is the capsule's height over its diameter (ignored otherwise; at least 1).
    /// `segments` around the round shapes (at least 6; the rings from pole to pole follow, 10 at 16).
    static MeshData Build(PrimitiveShape shape, float aspect = 2.0f, int segments = ROUND_SEGMENTS);
    /// Rings of a sphere or capsule of `segments` around: an even number, so the equator is one.
    static int RingsFor(int segments);
};

}  // namespace Engine

WY_ENUM(Engine::PrimitiveShape, "Box", "Cylinder", "Sphere", "Capsule", "Plane", "Ramp")
