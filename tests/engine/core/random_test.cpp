// The shared random engine: a seed gives one sequence everywhere (the
// standard 32-bit Mersenne twister), and range() is inclusive and even.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <map>

#include "engine/core/random.h"

using namespace pc;

namespace {

TEST(Random, Seed5489GivesTheStandardSequence) {
    // Published reference outputs of the 32-bit Mersenne twister.
    const uint32_t first[] = {3499211612u, 581869302u, 3890346734u, 3586334585u, 545404204u};
    Random r(5489u);
    for (uint32_t want : first) EXPECT_EQ(r.next(), want);
    Random d;  // the default seed is the reference one
    for (int i = 1; i < 10000; ++i) d.next();
    EXPECT_EQ(d.next(), 4123659995u);  // the 10000th draw, past several twists
}

TEST(Random, SameSeedSameDrawsAndReseedRestarts) {
    Random a(7), b(7), c(8);
    bool anyDiffers = false;
    for (int i = 0; i < 2000; ++i) {
        uint32_t x = a.next();
        EXPECT_EQ(x, b.next());
        anyDiffers |= x != c.next();
    }
    EXPECT_TRUE(anyDiffers);
    a.seed(7);
    Random fresh(7);
    EXPECT_EQ(a.next(), fresh.next());
    EXPECT_EQ(a.range(1, 100), fresh.range(1, 100));
    EXPECT_EQ(a.seedValue(), 7u);
}

TEST(Random, RangeIsInclusiveAndEven) {
    Random r(12345);
    constexpr int kDraws = 60000;
    std::array<int, 6> counts{};
    for (int i = 0; i < kDraws; ++i) {
        int v = r.range(0, 5);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 5);
        ++counts[static_cast<size_t>(v)];
    }
    // 10000 expected each; 400 is over four standard deviations.
    for (int n : counts) EXPECT_NEAR(n, kDraws / 6, 400);
}

TEST(Random, RangeEdgeCases) {
    Random r(1);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(r.range(5, 5), 5);
    std::map<int, int> seen;
    for (int i = 0; i < 300; ++i) ++seen[r.range(3, 1)];  // reversed bounds are swapped
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen.begin()->first, 1);
    EXPECT_EQ(seen.rbegin()->first, 3);
    bool negative = false, positive = false;
    for (int i = 0; i < 200; ++i) {
        int v = r.range(INT_MIN, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
    for (int i = 0; i < 300; ++i) {
        int v = r.range(-2, 1);
        EXPECT_TRUE(v >= -2 && v <= 1) << v;
    }
}

TEST(Random, UnitStaysBelowOne) {
    Random r(99);
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        float u = r.unit();
        ASSERT_GE(u, 0.f);
        ASSERT_LT(u, 1.f);
        lo = std::min(lo, u);
        hi = std::max(hi, u);
    }
    EXPECT_LT(lo, 0.01f);
    EXPECT_GT(hi, 0.99f);
    float f = r.rangef(-3, 3);
    EXPECT_TRUE(f >= -3 && f < 3);
}

}  // namespace
