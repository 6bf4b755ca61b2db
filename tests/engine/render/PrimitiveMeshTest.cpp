// Every primitive must face outwards (the GL backend culls back faces), fit
// the unit cube its renderer scales, and be closed where it should be.
#include "engine/render/NullRenderer.h"
#include "engine/render/PrimitiveMesh.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>

using namespace Engine;

namespace {

struct ShapeCase {
    PrimitiveShape shape;
    // Height over width, handed to Build; only the capsule cases vary it.
    float aspect;
    // Whether each edge must be shared by two triangles; false only for the plane, whose rim is
    // open.
    bool closed;
    int segments = PrimitiveMesh::ROUND_SEGMENTS;  // the round shapes' detail (a low render quality's is 8)
};

class PrimitiveMeshTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PrimitiveMeshTest, FacesOutwardFitsTheUnitCubeAndIsClosed) {
    const ShapeCase c = GetParam();
    MeshData m = PrimitiveMesh::Build(c.shape, c.aspect, c.segments);
    ASSERT_GT(m.TriangleCount(), 0u);
    ASSERT_EQ(m.positions.size(), m.normals.size());
    // Starts inside out, so the first vertex sets both corners.
    Vec3 lo{1e9f}, hi{-1e9f};
    for (const Vec3& p : m.positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    for (int a = 0; a < 3; ++a) {
        EXPECT_GE(lo[a], -0.5f - 1e-5f);
        EXPECT_LE(hi[a], 0.5f + 1e-5f);
    }
    if (c.shape != PrimitiveShape::Plane) {
        EXPECT_NEAR(hi.y - lo.y, 1.0f, 1e-4f) << "the shape must fill the cube's height";
    }
    // Names an edge by its two end positions, whichever way it is walked: both orders are built
    // and the smaller one is kept, so a to b and b to a give the same key. Positions are used
    // instead of indices because vertices may be doubled where normals differ. Rounding to 1/10000
    // (0.5 becomes 5000) absorbs small float differences between such doubles.
    auto key = [](Vec3 a, Vec3 b) {
        auto r = [](float f) { return std::lround(f * 10000.0f); };
        std::array<long, 6> ka{r(a.x), r(a.y), r(a.z), r(b.x), r(b.y), r(b.z)};
        std::array<long, 6> kb{r(b.x), r(b.y), r(b.z), r(a.x), r(a.y), r(a.z)};
        return std::min(ka, kb);
    };
    std::map<std::array<long, 6>, int> edges;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const Vec3 &p0 = m.positions[m.indices[t]], &p1 = m.positions[m.indices[t + 1]], &p2 = m.positions[m.indices[t + 2]];
        // The cross product points to the side from which the corners run counter-clockwise, and
        // its length is twice the triangle's area. A triangle with no area gives 0 and so fails
        // the check below too.
        Vec3 face = glm::cross(p1 - p0, p2 - p0);
        Vec3 n = m.normals[m.indices[t]] + m.normals[m.indices[t + 1]] + m.normals[m.indices[t + 2]];
        EXPECT_GT(glm::dot(face, n), 0.0f) << "triangle " << t / 3 << " is wound against its normals";
        // Outward: the normal points away from the centre (all shapes are convex).
        Vec3 centre = (p0 + p1 + p2) / 3.0f;
        EXPECT_GE(glm::dot(glm::normalize(n), centre), -1e-4f) << "triangle " << t / 3 << " faces inwards";
        const Vec3* v[3] = {&p0, &p1, &p2};
        for (int e = 0; e < 3; ++e) {
            // The modulo closes the loop, pairing corner 2 with corner 0. A new key starts at 0
            // before it is incremented.
            ++edges[key(*v[e], *v[(e + 1) % 3])];
        }
    }
    if (c.closed) {
        // Each of the two triangles that meet at an edge adds one. A count of 1 is a gap, and more
        // than 2 means that triangles overlap or are doubled.
        for (auto& [e, count] : edges) EXPECT_EQ(count, 2) << "an open edge: the shape has a hole";
    }
}

// A capsule of aspect 1 is the limit case: its two caps of radius 0.5 use up the whole height and
// leave no straight middle. The lower segment counts check that coarser shapes still close and
// fill the cube's height.
INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveMeshTest,
                         ::testing::Values(ShapeCase{PrimitiveShape::Box, 2, true}, ShapeCase{PrimitiveShape::Cylinder, 2, true},
                                           ShapeCase{PrimitiveShape::Sphere, 2, true},
                                           ShapeCase{PrimitiveShape::Capsule, 1, true},
                                           ShapeCase{PrimitiveShape::Capsule, 3, true},
                                           ShapeCase{PrimitiveShape::Cylinder, 2, true, 8},
                                           ShapeCase{PrimitiveShape::Sphere, 2, true, 8},
                                           ShapeCase{PrimitiveShape::Capsule, 3, true, 12},
                                           ShapeCase{PrimitiveShape::Plane, 2, false},
                                           ShapeCase{PrimitiveShape::Ramp, 2, true}));

TEST(PrimitiveMesh, CapsuleCapsStayRoundWhenScaledToTheirAspect) {
    // A capsule 1 wide and 3 tall: scaled by (1, 3, 1), every cap vertex lies 0.5 from its cap's centre.
    MeshData m = PrimitiveMesh::Build(PrimitiveShape::Capsule, 3);
    for (const Vec3& p : m.positions) {
        Vec3 world{p.x, p.y * 3, p.z};
        // The cap centres sit at 3 / 2 - 0.5 = 1 above and below the origin. The pole, at 0.5 in
        // the mesh, scales to 1.5 and so lies 0.5 from its centre. The tolerance leaves out the
        // ring where cap and middle meet.
        if (std::fabs(world.y) <= 1.0f + 1e-4f) continue;  // the straight middle
        Vec3 capCentre{0, world.y > 0 ? 1.0f : -1.0f, 0};
        EXPECT_NEAR(glm::length(world - capCentre), 0.5f, 1e-3f);
    }
}

}  // namespace

namespace {

// Low comes up twice, with Medium in between, so its second visit must return the ids of the first
// even though the quality has changed since.
TEST(PrimitiveMesh, ARendererMakesEachRoundShapeOncePerDetailAndABoxOnce) {
    NullRenderer renderer;
    std::map<RenderQuality, std::array<MeshId, 2>> ids;  // sphere, box
    for (RenderQuality q : {RenderQuality::High, RenderQuality::Low, RenderQuality::Medium, RenderQuality::Low}) {
        renderer.SetQualityLevel(RenderQualityLevelOf(q));
        std::array<MeshId, 2> now{renderer.PrimitiveMeshId(PrimitiveShape::Sphere), renderer.PrimitiveMeshId(PrimitiveShape::Box)};
        if (ids.count(q)) {
            EXPECT_EQ(ids[q], now) << "made again: " << RenderQualityName(q);
        }
        ids[q] = now;
    }
    EXPECT_NE(ids[RenderQuality::Low][0], ids[RenderQuality::High][0]);
    EXPECT_NE(ids[RenderQuality::Medium][0], ids[RenderQuality::High][0]);
    EXPECT_EQ(ids[RenderQuality::Low][1], ids[RenderQuality::High][1]) << "a box has no detail to lose";
    // Three spheres, one for each quality, and a single shared box. The repeated Low adds nothing.
    EXPECT_EQ(renderer.Stats().meshes, 4);
    EXPECT_LT(PrimitiveMesh::Build(PrimitiveShape::Sphere, 2, 8).TriangleCount(),
              PrimitiveMesh::Build(PrimitiveShape::Sphere).TriangleCount() / 2);
}

}  // namespace
