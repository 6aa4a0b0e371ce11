#include "lib/battle/config/checked.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace battle;

// The cell of every position goes through ceil_int each time a pawn moves, so it must give
// what the plain rounding gives for every real, the awkward ones included.
TEST(Checked, CeilIntRoundsUpAsTheLibraryDoes) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double cases[] = {0.0,
                            -0.0,
                            0.5,
                            -0.5,
                            -0.999999,
                            1.0,
                            1.0000000001,
                            -1.0,
                            -1.5,
                            7.9999999999999991,
                            523.45 / 80,
                            -95.0 / 80,
                            std::nextafter(0.0, 1.0),
                            std::nextafter(0.0, -1.0),
                            2147483646.5,
                            2147483647.0,
                            2147483647.5,
                            -2147483647.5,
                            -2147483648.0,
                            -2147483648.5,
                            1e300,
                            -1e300,
                            inf,
                            -inf,
                            nan};
    for (double v : cases) EXPECT_EQ(ceil_int(v), to_int(std::ceil(v))) << v;
}

}  // namespace
