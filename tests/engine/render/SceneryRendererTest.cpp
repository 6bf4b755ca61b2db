// The world around a yard: laid out from its seed alone, never inside the
// yard the cars play in, never past the ground's edge.
#include "engine/render/SceneryRenderer.h"

#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

struct Layout {
    SceneryTheme theme;
    int seed;
};

class SceneryRendererTest : public ::testing::TestWithParam<Layout> {
protected:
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
        Bounds b = Bounds::Transformed(p.model, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f});
        EXPECT_LE(std::max(std::fabs(b.min.x), std::fabs(b.max.x)), 200.5f);
        EXPECT_LE(std::max(std::fabs(b.min.z), std::fabs(b.max.z)), 200.5f);
        if (b.max.y <= 0.0f) continue;  // ground, under the yard's floor
        bool overlapsYard = b.min.x < 31 && b.max.x > -31 && b.min.z < 41 && b.max.z > -41;
        EXPECT_FALSE(overlapsYard) << "a piece at (" << b.min.x << ", " << b.min.z << ")..(" << b.max.x << ", " << b.max.z << ")";
    }
}

TEST_P(SceneryRendererTest, SameSeedSameLayoutAnotherSeedAnother) {
    Layout l = GetParam();
    auto &a = Make(l), &b = Make(l);
    auto &c = Make({l.theme, l.seed + 1});
    ASSERT_EQ(a.Pieces().size(), b.Pieces().size());
    for (size_t i = 0; i < a.Pieces().size(); ++i) EXPECT_EQ(a.Pieces()[i].model, b.Pieces()[i].model);
    bool differs = a.Pieces().size() != c.Pieces().size();
    for (size_t i = 0; !differs && i < a.Pieces().size(); ++i) differs = a.Pieces()[i].model != c.Pieces()[i].model;
    EXPECT_TRUE(differs);
}

INSTANTIATE_TEST_SUITE_P(Themes, SceneryRendererTest,
                         ::testing::Values(Layout{SceneryTheme::Scrapyard, 1}, Layout{SceneryTheme::Desert, 2}, Layout{SceneryTheme::Docks, 3}, Layout{SceneryTheme::Snow, 4},
                                           Layout{SceneryTheme::Night, 5}));

}  // namespace
