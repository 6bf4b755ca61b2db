// The world around a yard: laid out from its seed alone, never inside the
// yard the cars play in, never past the ground's edge; of it, a view draws
// what it sees and what throws a shadow into it.
#include "engine/render/SceneryRenderer.h"

#include "engine/render/NullRenderer.h"
#include "engine/render/RenderContext.h"
#include "engine/render/TextureLibrary.h"
#include "engine/scene/Scene.h"

#include <glm/gtc/matrix_transform.hpp>

#include <gtest/gtest.h>

using namespace Engine;

namespace {

struct Layout {
    SceneryTheme theme;
    int seed;
};

class SceneryRendererTest : public ::testing::TestWithParam<Layout> {
protected:
    // Yard {30, 40} and ground 200 count from the centre outwards: the checks below keep standing
    // pieces out of x ±30, z ±40 and all pieces within ±200, with small margins. Change them
    // together.
    SceneryRenderer& Make(const Layout& l) {
        Entity& e = scene.CreateEntity("Surroundings");
        auto& s = e.AddComponent<SceneryRenderer>();
        s.SetLayout(l.theme, {30, 40}, 200, l.seed);
        return s;
    }
    Scene scene;
};

TEST_P(SceneryRendererTest, StaysOutsideTheYardAndInsideTheGround) {
    auto& s = Make(GetParam());
    ASSERT_FALSE(s.Pieces().empty());
    for (const auto& p : s.Pieces()) {
        // Each piece is a unit cube shaped by its model matrix, so transforming the cube's corners
        // gives its box in the world.
        Bounds b = Bounds::Transformed(p.model, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f});
        EXPECT_LE(std::max(std::fabs(b.min.x), std::fabs(b.max.x)), 200.5f);
        EXPECT_LE(std::max(std::fabs(b.min.z), std::fabs(b.max.z)), 200.5f);
        if (b.max.y <= 0.0f) continue;  // ground, under the yard's floor
        // A piece must clear the yard by 1 on each side: 31 = 30 + 1 and 41 = 40 + 1.
        bool overlapsYard = b.min.x < 31 && b.max.x > -31 && b.min.z < 41 && b.max.z > -41;
        EXPECT_FALSE(overlapsYard) << "a piece at (" << b.min.x << ", " << b.min.z << ")..(" << b.max.x << ", " << b.max.z << ")";
    }
}

TEST_P(SceneryRendererTest, SameSeedSameLayoutAnotherSeedAnother) {
    Layout l = GetParam();
    // Both live in the same scene and are laid out one after the other, so a layout that depended
    // on state left by the one before would show up as a difference.
    auto &a = Make(l), &b = Make(l);
    auto &c = Make({l.theme, l.seed + 1});
    ASSERT_EQ(a.Pieces().size(), b.Pieces().size());
    for (size_t i = 0; i < a.Pieces().size(); ++i) EXPECT_EQ(a.Pieces()[i].model, b.Pieces()[i].model);
    bool differs = a.Pieces().size() != c.Pieces().size();
    // Runs only while no difference is known, hence only with equal sizes, so index i is valid for
    // c as well.
    for (size_t i = 0; !differs && i < a.Pieces().size(); ++i) differs = a.Pieces()[i].model != c.Pieces()[i].model;
    EXPECT_TRUE(differs);
}

TEST_P(SceneryRendererTest, AViewDrawsWhatItSeesAndWhatShadowsItNothingFarther) {
    auto& s = Make(GetParam());
    NullRenderer renderer;
    TextureLibrary textures(renderer, nullptr);
    RenderQueue queue;
    // Looking straight down on the ground beyond the yard's corner: x and z in [40, 80].
    const Vec3 centre{60, 0, 60};
    // The view direction is along y, so the up vector has to be another axis; z is used. From a
    // height of 100, the near and far planes at 1 and 200 cover heights from 99 down to -100.
    const Mat4 view = glm::lookAt(centre + Vec3{0, 100, 0}, centre, Vec3{0, 0, 1});
    const Mat4 viewProjection = glm::ortho(-20.0f, 20.0f, -20.0f, 20.0f, 1.0f, 200.0f) * view;
    RenderContext context{queue, renderer, textures, centre, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}, true, &viewProjection};
    s.Collect(context);
    std::vector<Mat4> drawn;
    for (const MeshInstance& m : queue.meshes) drawn.push_back(m.model);
    auto isDrawn = [&](const Mat4& model) { return std::find(drawn.begin(), drawn.end(), model) != drawn.end(); };
    int inView = 0, far = 0;
    for (const auto& p : s.Pieces()) {
        Bounds b = Bounds::Transformed(p.model, Vec3{-0.5f}, Vec3{0.5f});
        const float reach = p.castShadow ? std::max(b.max.y, 0.0f) : 0.0f;  // a shadow at 45° runs as far as it is tall
        auto overlaps = [&](float margin) {
            return b.min.x - margin < 80 && b.max.x + margin > 40 && b.min.z - margin < 80 && b.max.z + margin > 40;
        };
        if (overlaps(0)) {
            ++inView;
            EXPECT_TRUE(isDrawn(p.model)) << "a piece in view at (" << b.min.x << ", " << b.min.z << ")";
        }
        // A piece 6 tall that ends at x = 33 reaches 33 + 6 + 0.5 = 39.5, short of 40, and must
        // not be drawn. Pieces between the two checks, near the view but not in it, may go either
        // way, since the margin is taken on all sides whatever the shadow's direction.
        if (!overlaps(reach + 0.5f)) {
            ++far;
            EXPECT_FALSE(isDrawn(p.model)) << "a piece out of reach at (" << b.min.x << ", " << b.min.z << ")";
        }
    }
    EXPECT_GT(inView, 0);
    EXPECT_GT(far, inView) << "most of the surroundings lie outside one corner's view";

    // The queue is emptied so that the count below is that of this pass alone.
    queue.Clear();
    context.viewProjection = nullptr;  // no view to cull by: all of it
    s.Collect(context);
    EXPECT_EQ(queue.meshes.size(), s.Pieces().size());
}

INSTANTIATE_TEST_SUITE_P(Themes, SceneryRendererTest,
                         ::testing::Values(Layout{SceneryTheme::Scrapyard, 1}, Layout{SceneryTheme::Desert, 2}, Layout{SceneryTheme::Docks, 3}, Layout{SceneryTheme::Snow, 4},
                                           Layout{SceneryTheme::Night, 5}));

}  // namespace
