// The gameplay and cosmetic random streams: reproducible, in range, unbiased, independent.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "engine/random/random.hpp"
#include "engine/scene/world.hpp"

namespace kv {
namespace {

TEST(RandomGenerator, IsPcg32) {
    // The reference output of PCG32 seeded with 42 on stream 54.
    Random r(42, 54);
    const uint32_t expected[] = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
    for (uint32_t e : expected) EXPECT_EQ(r.NextU32(), e);
}

TEST(RandomGenerator, SameSeedSameSequenceOtherSeedOtherSequence) {
    Random a(1234), b(1234), c(1235);
    int differences = 0;
    for (int i = 0; i < 100; ++i) {
        uint32_t x = a.NextU32();
        EXPECT_EQ(x, b.NextU32());
        if (x != c.NextU32()) ++differences;
    }
    // Unrelated 32-bit streams agree at a given draw about once in four billion, so even five
    // matches in a hundred would show that the seeds are linked.
    EXPECT_GT(differences, 95);
    a.Seed(1234);
    Random fresh(1234);
    EXPECT_EQ(a.NextU32(), fresh.NextU32()) << "reseeding restarts the sequence";
}

struct IntRange {
    int min, max;  // [min, max)
};

class RandomIntRange : public ::testing::TestWithParam<IntRange> {};

TEST_P(RandomIntRange, StaysInRangeAndReachesBothEnds) {
    const IntRange p = GetParam();
    Random r(7);
    bool sawMin = false, sawLast = false;
    for (int i = 0; i < 2000; ++i) {
        // The upper bound is exclusive: the range from 0 to 1 can give only 0, and the largest
        // possible value is max - 1.
        int v = r.Range(p.min, p.max);
        ASSERT_GE(v, p.min);
        ASSERT_LT(v, p.max);
        sawMin |= v == p.min;
        sawLast |= v == p.max - 1;
    }
    // Both ends are demanded only of ranges up to ten values wide, where 2000 draws practically
    // cannot miss one. The subtraction is done in long long because INT_MAX - INT_MIN does not fit
    // an int.
    if (static_cast<long long>(p.max) - p.min <= 10) {
        EXPECT_TRUE(sawMin);
        EXPECT_TRUE(sawLast);
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomIntRange,
                         ::testing::Values(IntRange{0, 1}, IntRange{0, 2}, IntRange{0, 3}, IntRange{-3, -1},
                                           IntRange{-5, 5}, IntRange{1, 11}, IntRange{INT_MIN, INT_MAX},
                                           IntRange{INT_MIN, INT_MIN + 2}, IntRange{INT_MAX - 2, INT_MAX}));

TEST(RandomGenerator, EmptyIntRangeGivesItsMinimum) {
    Random r(3);
    EXPECT_EQ(r.Range(5, 5), 5);
    // With the bounds reversed the first argument is returned, not the smaller one.
    EXPECT_EQ(r.Range(7, 3), 7);
}

// Pearson's chi-square statistic over counts expected to be equal.
double ChiSquare(const std::vector<int>& counts) {
    // Needs at least one bucket and one count, or the divisions are zero by zero. For counts 4 and
    // 6 the expected count is 5 and the result is 1/5 + 1/5 = 0.4; equal counts give 0.
    double total = 0;
    for (int c : counts) total += c;
    double expected = total / static_cast<double>(counts.size());
    double chi = 0;
    for (int c : counts) chi += (c - expected) * (c - expected) / expected;
    return chi;
}

struct Bias {
    int min, max;
    double limit;  // chi-square at p = 0.001 for max - min - 1 degrees of freedom
};

class RandomSmallRangeBias : public ::testing::TestWithParam<Bias> {};

TEST_P(RandomSmallRangeBias, EveryValueEquallyLikely) {
    const Bias p = GetParam();
    Random r(99, 3);
    std::vector<int> counts(static_cast<size_t>(p.max - p.min), 0);
    // Subtracting the minimum turns a value into an index, so -2 in the range from -2 to 3 counts
    // in bucket 0.
    for (int i = 0; i < 70000; ++i) ++counts[static_cast<size_t>(r.Range(p.min, p.max) - p.min)];
    EXPECT_LT(ChiSquare(counts), p.limit);
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomSmallRangeBias,
                         ::testing::Values(Bias{0, 2, 10.83}, Bias{0, 3, 13.82}, Bias{-2, 3, 18.47}, Bias{0, 7, 22.46},
                                           Bias{1, 14, 32.91}));

TEST(RandomGenerator, NoModuloBiasOnAWideRange) {
    // Over [INT_MIN, 2^30) a modulo reduction would give the lowest third of the range half of
    // all draws.
    Random r(5);
    // The range holds 3 * 2^30 values and lowEnd is -2^30, so the values below it are exactly one
    // third.
    const int lowEnd = INT_MIN + (1 << 30);
    int low = 0;
    const int n = 30000;
    for (int i = 0; i < n; ++i)
        if (r.Range(INT_MIN, 1 << 30) < lowEnd) ++low;
    // About 10000 hits are expected with a standard deviation near 82, so 500 leaves ample room,
    // while a modulo reduction would land near 15000.
    EXPECT_NEAR(low, n / 3, 500);
}

TEST(RandomGenerator, FloatDrawsStayInTheirRanges) {
    Random r(11);
    std::vector<int> deciles(10, 0);
    for (int i = 0; i < 50000; ++i) {
        float u = r.Value01();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
        // A draw of 0.37 counts in bucket 3. The check that u is below 1 comes first because it
        // keeps the index at 9 or less.
        ++deciles[static_cast<size_t>(u * 10)];
        float v = r.Range(0.1f, 0.7f);
        ASSERT_GE(v, 0.1f);
        // Unlike the integer form, the upper end is allowed here, as rounding may land on it.
        ASSERT_LE(v, 0.7f);
        float w = r.Range(-3.0f, -2.5f);
        ASSERT_GE(w, -3.0f);
        ASSERT_LE(w, -2.5f);
    }
    EXPECT_LT(ChiSquare(deciles), 27.88);
    EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
    // Reversed float bounds still give a value between the two, where the integer form returns its
    // first argument.
    float swapped = r.Range(5.0f, 1.0f);
    EXPECT_GE(swapped, 1.0f);
    EXPECT_LE(swapped, 5.0f);
}

TEST(RandomStreams, CosmeticDrawsNeverChangeTheGameplayStream) {
    World quiet, noisy;
    quiet.Seed(2024);
    noisy.Seed(2024);
    for (int i = 0; i < 50; ++i) {
        // Before the gameplay draws the noisy world takes 0, 1, 2, 3, 0, ... cosmetic draws, so a
        // shared state would make the two worlds drift apart at the second round.
        for (int k = 0; k < i % 4; ++k) noisy.cosmeticRandom().Range(0.0f, 1.0f);
        ASSERT_EQ(quiet.random().Range(0, 1000000), noisy.random().Range(0, 1000000)) << "draw " << i;
    }
}

TEST(RandomStreams, StreamsOfOneSeedDiffer) {
    World w;
    w.Seed(77);
    std::vector<uint32_t> gameplay, cosmetic;
    for (int i = 0; i < 2000; ++i) gameplay.push_back(w.random().NextU32());
    for (int i = 0; i < 4; ++i) cosmetic.push_back(w.cosmeticRandom().NextU32());
    // The cosmetic stream is not the gameplay stream shifted by a few draws.
    for (size_t start = 0; start + cosmetic.size() <= gameplay.size(); ++start) {
        bool same = true;
        // Compares four consecutive draws at this offset and stops at the first mismatch. One
        // equal number could be chance; four in a row would mean the same sequence.
        for (size_t k = 0; k < cosmetic.size() && same; ++k) same = gameplay[start + k] == cosmetic[k];
        ASSERT_FALSE(same) << "at " << start;
    }
    World other;
    other.Seed(78);
    EXPECT_NE(other.random().NextU32(), gameplay[0]);
}

}  // namespace
}  // namespace kv
