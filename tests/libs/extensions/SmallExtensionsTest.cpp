/*
 * Checks three small helpers: layer bits in a mask, linear remapping between ranges, and removal
 * of an entity's children.
 */
#include "libs/extensions/LayerMaskExtensions.h"
#include "libs/extensions/MathExtensions.h"
#include "libs/extensions/TransformExtensions.h"

#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Velmor::Extensions;

TEST(LayerMaskExtensions, TestsTheLayersBitModulo32) {
    EXPECT_TRUE(LayerMaskExtensions::IsOverlapLayer(0b10, 1));
    // Layer 33 wraps to 33 - 32 = 1, the bit that is set. In the same way -1 wraps to 31.
    EXPECT_TRUE(LayerMaskExtensions::IsOverlapLayer(0b10, 33));
    EXPECT_FALSE(LayerMaskExtensions::IsOverlapLayer(0b10, 0));
    EXPECT_TRUE(LayerMaskExtensions::IsOverlapLayer(0x80000000u, 31));
    EXPECT_TRUE(LayerMaskExtensions::IsOverlapLayer(Engine::Layers::ALL, -1));
}

TEST(MathExtensions, RemapExtrapolatesAndIsNonFiniteForAnEmptyRange) {
    EXPECT_FLOAT_EQ(MathExtensions::Remap(5, 0, 10, 100, 200), 150);
    // The input is not clamped: 20 is twice the source range, so the result is 100 + 2 * 100 =
    // 300.
    EXPECT_FLOAT_EQ(MathExtensions::Remap(20, 0, 10, 100, 200), 300);
    EXPECT_FLOAT_EQ(MathExtensions::Remap(0, 0, 10, 1, 0), 1);
    // The source range has zero width, so the division by it gives no finite number.
    EXPECT_FALSE(std::isfinite(MathExtensions::Remap(3, 2, 2, 0, 1)));
}

TEST(TransformExtensions, DestroyAllChildrenTakesEffectAtTheEndOfTheFrame) {
    Engine::Scene scene;
    auto& parent = scene.CreateEntity("Parent");
    auto& child = scene.CreateEntity("A", &parent);
    scene.CreateEntity("Grandchild", &child);
    scene.CreateEntity("B", &parent);
    TransformExtensions::DestroyAllChildren(parent);
    EXPECT_EQ(parent.ChildCount(), 2) << "still there until the frame ends";
    scene.Tick(1.0f / 60);
    EXPECT_EQ(parent.ChildCount(), 0);
    // Only Parent is left; the grandchild went together with A.
    EXPECT_EQ(scene.EntityCount(), 1u);
}
