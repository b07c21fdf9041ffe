// The engine generator: range ends and reproducibility.

#include "platform/engine/Random.h"

#include <gtest/gtest.h>

#include <set>

using Engine::Random;

// The mapping from 32 random bits to a float is closed at both ends: all zeros give exactly 0, all
// ones exactly 1.
TEST(RandomTest, UnitFloatReachesBothEnds) {
    EXPECT_EQ(Random::UnitFloatFromBits(0u), 0.0f);
    EXPECT_EQ(Random::UnitFloatFromBits(0xFFFFFFFFu), 1.0f);
    // The top 24 bits are 0xFFFFFE here, one step below all ones, so a result of 1 would mean
    // rounding up too early.
    EXPECT_LT(Random::UnitFloatFromBits(0xFFFFFEFFu), 1.0f);
}

TEST(RandomTest, IntRangeExcludesTheUpperEnd) {
    Random::InitState(7);
    struct Case {
        int min, max;
    };
    // The ranges hold 3, 4, 1 and 2 values, so 2000 draws make a missed value practically
    // impossible. The last one sits next to the smallest int.
    for (const Case c : {Case{0, 3}, Case{-2, 2}, Case{5, 6}, Case{-2147483647, -2147483645}}) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min) << c.min << ".." << c.max;
    }
    // An empty or reversed range returns its first argument, so callers get 9 from (9, 2), a value
    // outside the usual bounds.
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(9, 2), 9);
}

TEST(RandomTest, FloatRangeStaysInsideAndIncludesEqualEnds) {
    Random::InitState(11);
    for (int i = 0; i < 5000; ++i) {
        float v = Random::Range(-1.5f, 2.5f);
        ASSERT_GE(v, -1.5f);
        ASSERT_LE(v, 2.5f);
    }
    EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
    for (int i = 0; i < 100; ++i) {
        float v = Random::Range(2.0f, -2.0f); // reversed ends still bound the result
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 2.0f);
    }
}

TEST(RandomTest, SameSeedSameSequence) {
    Random::InitState(42);
    std::vector<uint32_t> a;
    for (int i = 0; i < 8; ++i) a.push_back(Random::NextUInt());
    Random::InitState(42);
    // Reseeding must reset the whole generator state; anything left from the first eight draws
    // would shift this second run.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Random::NextUInt(), a[i]);
    Random::InitState(43);
    EXPECT_NE(Random::NextUInt(), a[0]);
}
