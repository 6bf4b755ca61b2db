/*
 * Builds the unit-sized vertex and index data for each primitive shape. Build clamps its inputs
 * and picks a builder: flat faces go through AddFlat, which gives each face its own vertices and
 * one normal, while curved surfaces go through AddVertex and AddSmoothTriangle, which share
 * vertices and blend normals. Both triangle helpers fix the winding from the normals, so the
 * builders may list corners in either direction. Spheres and capsules are one routine with
 * different gap and scale.
 */
#include "engine/render/PrimitiveMesh.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

constexpr float H = 0.5f;

/// Adds a convex flat polygon with one normal, wound counter-clockwise seen from the normal's side.
void AddFlat(MeshData& m, std::vector<Vec3> pts, const Vec3& normal) {
    // The first three points must not lie on one line, since their cross product alone decides
    // whether the polygon is reversed.
    Vec3 c = glm::cross(pts[1] - pts[0], pts[2] - pts[0]);
    if (glm::dot(c, normal) < 0) std::reverse(pts.begin(), pts.end());
    auto base = static_cast<uint32_t>(m.positions.size());
    for (auto& p : pts) {
        m.positions.push_back(p);
        m.normals.push_back(normal);
    }
    // Fans out from the first point, which is right only for convex outlines: four points give
    // triangles 0-1-2 and 0-2-3.
    for (uint32_t i = 1; i + 1 < pts.size(); ++i) {
        m.indices.push_back(base);
        m.indices.push_back(base + i);
        m.indices.push_back(base + i + 1);
    }
}

/// Adds a triangle of smooth vertices, turned so that it faces along their normals.
void AddSmoothTriangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c) {
    const auto& p = m.positions;
    Vec3 face = glm::cross(p[b] - p[a], p[c] - p[a]);
    // In a pole ring all vertices coincide, so one triangle of each quad there has no area and no
    // usable facing; it is dropped and the other closes the cap.
    if (glm::dot(face, face) < 1e-14f) return;  // degenerate at a pole
    Vec3 n = m.normals[a] + m.normals[b] + m.normals[c];
    if (glm::dot(face, n) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

uint32_t AddVertex(MeshData& m, const Vec3& p, const Vec3& n) {
    m.positions.push_back(p);
    m.normals.push_back(glm::normalize(n));
    return static_cast<uint32_t>(m.positions.size() - 1);
}

MeshData Box() {
    MeshData m;
    for (int axis = 0; axis < 3; ++axis)
        for (float s : {-1.0f, 1.0f}) {
            Vec3 n{0, 0, 0};
            n[axis] = s;
            Vec3 u{0, 0, 0}, v{0, 0, 0};
            // u and v are half-edges along the two other axes. For axis 0 and s = 1 the centre is
            // (0.5, 0, 0) and the corners are (0.5, ±0.5, ±0.5).
            u[(axis + 1) % 3] = H;
            v[(axis + 2) % 3] = H;
            Vec3 c = n * H;
            AddFlat(m, {c - u - v, c + u - v, c + u + v, c - u + v}, n);
        }
    return m;
}

MeshData Ramp() {
    MeshData m;
    AddFlat(m, {{-H, -H, -H}, {H, -H, -H}, {H, -H, H}, {-H, -H, H}}, {0, -1, 0});
    AddFlat(m, {{-H, -H, H}, {H, -H, H}, {H, H, H}, {-H, H, H}}, {0, 0, 1});
    AddFlat(m, {{-H, -H, -H}, {H, -H, -H}, {H, H, H}, {-H, H, H}}, glm::normalize(Vec3{0, 1, -1}));
    AddFlat(m, {{-H, -H, -H}, {-H, -H, H}, {-H, H, H}}, {-1, 0, 0});
    AddFlat(m, {{H, -H, -H}, {H, -H, H}, {H, H, H}}, {1, 0, 0});
    return m;
}

MeshData Plane() {
    MeshData m;
    AddFlat(m, {{-H, 0, -H}, {H, 0, -H}, {H, 0, H}, {-H, 0, H}}, {0, 1, 0});
    return m;
}

MeshData Cylinder(int n) {
    MeshData m;
    std::vector<Vec3> top, bottom;
    for (int i = 0; i < n; ++i) {
        float a = 2 * Math::PI * static_cast<float>(i) / static_cast<float>(n);
        float x = H * std::cos(a), z = H * std::sin(a);
        top.push_back({x, H, z});
        bottom.push_back({x, -H, z});
    }
    AddFlat(m, top, {0, 1, 0});
    AddFlat(m, bottom, {0, -1, 0});
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        // The wall gets its own vertices with horizontal normals instead of sharing the caps',
        // which keeps the rim a hard edge; neighbouring quads repeat the same normal at their
        // common edge, so the wall shades smoothly.
        Vec3 ni{top[i].x, 0, top[i].z}, nj{top[j].x, 0, top[j].z};
        uint32_t a = AddVertex(m, bottom[i], ni), b = AddVertex(m, bottom[j], nj);
        uint32_t c = AddVertex(m, top[j], nj), d = AddVertex(m, top[i], ni);
        AddSmoothTriangle(m, a, b, c);
        AddSmoothTriangle(m, a, c, d);
    }
    return m;
}

/// A sphere of radius 0.5 stretched into a capsule: the equator ring is
/// doubled and the halves pushed apart by `halfGap`; then y is scaled by
/// `yScale` (normals corrected for it).
MeshData RoundShape(float halfGap, float yScale, int seg) {
    MeshData m;
    const int rings = PrimitiveMesh::RingsFor(seg);
    std::vector<std::vector<uint32_t>> grid;
    for (int r = 0; r <= rings; ++r) {
        float t = Math::PI * static_cast<float>(r) / static_cast<float>(rings);
        // Duplicate the equator when there is a gap so the halves stay apart.
        int copies = (halfGap > 0 && r == rings / 2) ? 2 : 1;
        for (int copy = 0; copy < copies; ++copy) {
            // The upper half moves up and the lower half down; the two equator copies end up 2 *
            // halfGap apart, and the quads between them form the capsule's straight wall.
            float shift = halfGap > 0 ? ((r < rings / 2 || (r == rings / 2 && copy == 0)) ? halfGap : -halfGap) : 0;
            std::vector<uint32_t> row;
            // Runs to seg inclusive, repeating the first column, so the quads below can read s + 1
            // without wrapping.
            for (int s = 0; s <= seg; ++s) {
                float a = 2 * Math::PI * static_cast<float>(s) / static_cast<float>(seg);
                Vec3 n{std::sin(t) * std::cos(a), std::cos(t), std::sin(t) * std::sin(a)};
                Vec3 p = n * H + Vec3{0, shift, 0};
                p.y *= yScale;
                // Normals scale by the inverse of the position's scale, or they would tilt off the
                // squashed surface; AddVertex normalises them again.
                Vec3 nn{n.x, n.y / yScale, n.z};
                row.push_back(AddVertex(m, p, nn));
            }
            grid.push_back(row);
        }
    }
    for (size_t r = 0; r + 1 < grid.size(); ++r)
        for (int s = 0; s < seg; ++s) {
            uint32_t a = grid[r][s], b = grid[r][s + 1], c = grid[r + 1][s + 1], d = grid[r + 1][s];
            AddSmoothTriangle(m, a, b, c);
            AddSmoothTriangle(m, a, c, d);
        }
    return m;
}

}  // namespace

int PrimitiveMesh::RingsFor(int segments) {
    // Rounds half the ring count and then doubles it, which keeps it even: 16 segments give 10, 12
    // give 8 and 6 give 4. RoundShape needs this, as it splits at rings / 2.
    return 2 * static_cast<int>(std::lround(static_cast<double>(segments) * SPHERE_RINGS / (2.0 * ROUND_SEGMENTS)));
}

MeshData PrimitiveMesh::Build(PrimitiveShape shape, float aspect, int segments) {
    segments = std::max(segments, 6);
    switch (shape) {
        case PrimitiveShape::Box: return Box();
        case PrimitiveShape::Cylinder: return Cylinder(segments);
        case PrimitiveShape::Sphere: return RoundShape(0, 1, segments);
        case PrimitiveShape::Capsule: {
            float a = std::max(aspect, 1.0f);
            // Aspect 3 gives a gap of 1 and a scale of 1/3, so the top lands at (0.5 + 1) / 3 =
            // 0.5, still inside the unit cube. Aspect 1 gives no gap, a plain sphere.
            float halfGap = (a - 1.0f) * 0.5f;  // in units of the diameter (1)
            return RoundShape(halfGap, 1.0f / a, segments);
        }
        case PrimitiveShape::Plane: return Plane();
        case PrimitiveShape::Ramp: return Ramp();
    }
    return Box();
}

}  // namespace Engine
