/*
 * Checks that battle::Random repeats its sequence for an equal seed and that range includes both
 * of its bounds.
 */
#include "lib/battle/utils/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Random, SameSeedSameSequenceOtherSeedOther) {
    battle::Random a(42), b(42), c(43);
    std::vector<uint64_t> va, vb, vc;
    for (int i = 0; i < 16; ++i) {
        va.push_back(a.next());
        vb.push_back(b.next());
        vc.push_back(c.next());
    }
    EXPECT_EQ(va, vb);
    EXPECT_NE(va, vc);
}

TEST(Random, RangeStaysInBoundsAndHitsBothEnds) {
    battle::Random r(7);
    bool sawLo = false, sawHi = false;
    // With six possible values, 2000 draws make it very unlikely that either end is missed.
    for (int i = 0; i < 2000; ++i) {
        auto v = r.range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 3);
        sawLo |= v == -2;
        sawHi |= v == 3;
        double u = r.uniform();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
    }
    EXPECT_TRUE(sawLo && sawHi);
    EXPECT_EQ(r.range(5, 5), 5);
    // Reversed bounds give back the first argument.
    EXPECT_EQ(r.range(5, 1), 5);
}

}  // namespace
