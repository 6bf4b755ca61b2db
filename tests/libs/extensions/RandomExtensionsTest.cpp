/*
 * Checks chance, weighted choice, element choice and shuffling. Where the exact outcome matters,
 * the tests queue the values that the generator will hand out next, so each expected result can be
 * computed; the shuffle test checks properties that must hold for any draw.
 */
#include "libs/extensions/RandomExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <string>

using Velmor::Extensions::RandomExtensions;

namespace {

class RandomExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Random::Seed(42); }
    void TearDown() override { Engine::Random::Seed(42); }  // drops any value left queued
};

TEST_F(RandomExtensionsTest, TryChanceComparesTheDrawWithTheChance) {
    // The chance succeeds when the draw is not above it, so a chance of 0 still succeeds on a draw
    // of exactly 0, and a negative one fails even then.
    struct Case {
        float draw, chance;
        bool expected;
    } cases[] = {{0, 0, true}, {1e-6f, 0, false}, {1, 1, true}, {0.5f, 0.5f, true}, {0.51f, 0.5f, false},
                 {0, -0.1f, false}, {1, 2, true}};
    for (const Case& c : cases) {
        Engine::Random::QueueValuesForTest({c.draw});
        EXPECT_EQ(RandomExtensions::TryChance(c.chance), c.expected) << c.draw << " vs " << c.chance;
    }
}

TEST_F(RandomExtensionsTest, IndexByWeightTakesTheFirstIndexReachingTheDraw) {
    // The draw is scaled by the total weight. A draw of 0 is already reached by the zero weight at
    // index 0, while 1e-4 * 5 = 0.0005 needs index 1.
    Engine::Random::QueueValuesForTest({0.0f, 1e-4f, 1.0f});
    EXPECT_EQ(RandomExtensions::IndexByWeight({0, 5}), 0);
    EXPECT_EQ(RandomExtensions::IndexByWeight({0, 5}), 1);
    EXPECT_EQ(RandomExtensions::IndexByWeight({0, 5}), 1);
    EXPECT_EQ(RandomExtensions::IndexByWeight({}), 0);
    // The weights total 4. A draw of 0.5 becomes 2, which 1 + 1 reaches at index 1; 0.51 becomes
    // 2.04 and moves on to index 2.
    Engine::Random::QueueValuesForTest({0.5f, 0.51f});
    EXPECT_EQ(RandomExtensions::IndexByWeight({1, 1, 2}), 1);
    EXPECT_EQ(RandomExtensions::IndexByWeight({1, 1, 2}), 2);
}

TEST_F(RandomExtensionsTest, RandomElementOfAnEmptySequenceDrawsNothing) {
    Engine::Random::QueueValuesForTest({0.99f});
    EXPECT_EQ(RandomExtensions::RandomElement(std::vector<std::string>{}), "");
    EXPECT_EQ(RandomExtensions::RandomElement(std::vector<int*>{}), nullptr);
    EXPECT_EQ(RandomExtensions::RandomElement(std::list<int>{4, 5, 6}), 6) << "the queued draw is still there";
}

TEST_F(RandomExtensionsTest, ShuffleIsACyclicPermutationAndLeavesTheInputAlone) {
    EXPECT_TRUE(RandomExtensions::Shuffle(std::vector<int>{}).empty());
    EXPECT_EQ(RandomExtensions::Shuffle(std::vector<int>{7}), std::vector<int>{7});
    // Two elements have a single arrangement with neither in place, so the swap is certain
    // whatever is drawn.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(RandomExtensions::Shuffle(std::vector<char>{'a', 'b'}), (std::vector<char>{'b', 'a'}));
    const std::vector<int> input{0, 1, 2, 3, 4, 5};
    for (int round = 0; round < 50; ++round) {
        auto out = RandomExtensions::Shuffle(input);
        ASSERT_TRUE(std::is_permutation(out.begin(), out.end(), input.begin()));
        for (size_t i = 0; i < out.size(); ++i) EXPECT_NE(out[i], static_cast<int>(i)) << "no element stays in place";
        // One cycle: following the permutation from 0 visits every index.
        size_t at = 0, steps = 0;
        // Values equal their indices in the input, so out can be followed as a map from index to
        // index. Two separate cycles of three would return to 0 after 3 steps instead of 6. The
        // limit on steps ends the loop if 0 does not come round again.
        do {
            at = static_cast<size_t>(out[at]);
            ++steps;
        } while (at != 0 && steps <= out.size());
        EXPECT_EQ(steps, out.size());
    }
    EXPECT_EQ(input, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

}  // namespace
