/*
 * Checks the battle grid: cell centres, distances between cells, the table of engaged cells, and
 * the way back from a position to its cell. Expected values come either from hand-written tables
 * or from the plain formula computed beside the fast one. A cell is 80 wide and 40 high, and its
 * right and lower-numbered edges matter because positions are rounded up.
 */
#include "lib/battle/config/grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "lib/battle/entity/model_admin.h"
#include "lib/battle/utils/utils.h"

namespace {

using namespace battle;

// From column -8 on the centre is 80 × column - 40, so column 7 gives 520. Columns -9 and below
// lie 20 further right: -9 gives -740 instead of -760.
TEST(Grid, ColumnCentresStepBy80ExceptTheFarLeftBlock) {
    const std::vector<std::pair<int, double>> cases = {
        {-18, -1460}, {-10, -820}, {-9, -740}, {-8, -680}, {-1, -120}, {0, -40},  {1, 40},
        {7, 520},     {10, 760},   {16, 1240}, {17, 1320}, {28, 2200}, {56, 4440}};
    for (auto [col, x] : cases) EXPECT_EQ(grid::grid_x(col), x) << "column " << col;
    EXPECT_EQ(grid::grid_y(1), 190);
    EXPECT_EQ(grid::grid_y(10), 550);
}

// A column counts double: the distance is the root of 4 × di² + dj², rounded down in sqrt_int. For
// di 2 and dj 9 that is √97, so 9.
TEST(Grid, DistanceTablesMatchTheRule) {
    const int ints[4][10] = {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
                             {2, 2, 2, 3, 4, 5, 6, 7, 8, 9},
                             {4, 4, 4, 5, 5, 6, 7, 8, 8, 9},
                             {6, 6, 6, 6, 7, 7, 8, 9, 10, 10}};
    for (int di = 0; di < 4; ++di)
        for (int dj = 0; dj < 10; ++dj) EXPECT_EQ(grid::sqrt_int(di, dj), ints[di][dj]) << di << "," << dj;
    for (int dj = 0; dj < 10; ++dj) EXPECT_EQ(grid::sqrt_int(31, dj), 62);
    for (int di = 0; di <= grid::max_di; ++di)
        for (int dj = 0; dj <= grid::max_dj; ++dj)
            EXPECT_EQ(grid::sqrt_int(di, dj),
                      static_cast<int>(std::floor(std::sqrt(4.0 * di * di + dj * dj))))
                << di << "," << dj;
    // Compared exactly against values rounded to 14 significant digits, so a freshly computed
    // square root, 2.23606797749979 for (1, 1), would not pass.
    EXPECT_EQ(grid::sqrt_float(0, 0), 0);
    EXPECT_EQ(grid::sqrt_float(1, 1), 2.2360679774998);
    EXPECT_EQ(grid::sqrt_float(1, 2), 2.8284271247462);
    EXPECT_EQ(grid::sqrt_float(2, 3), 5);
    EXPECT_EQ(grid::sqrt_float(3, 4), 7.211102550928);
    EXPECT_EQ(grid::sqrt_float(3, 8), 10);
    EXPECT_EQ(grid::sqrt_float(31, 9), 62.649820430708);
    // Column differences past the table count as its last row.
    EXPECT_EQ(grid::distance({-8, 1}, {40, 1}), 62);
}

// Writes to two opposite corners of one table; the other must keep -1, the value of an untouched
// cell.
TEST(Grid, EngagedTablesAreIndependent) {
    auto a = grid::grid_engaged();
    auto b = grid::grid_engaged();
    a.at(-18, 1) = 3;
    a.at(56, 10) = 4;
    EXPECT_EQ(b.at(-18, 1), -1);
    EXPECT_EQ(b.at(56, 10), -1);
    EXPECT_EQ(a.at(56, 10), 4);
}

// The row is (y - 170) / 40 rounded up: 210 is still row 1, 211 is row 2. For x -1000 the raw
// column is -12.5 rounded up, -12; clamping stops at -8, not at the table's first column, -18.
TEST(Grid, CellOfAPositionClampedAndUnclamped) {
    struct c {
        double x, y;
        grid::cell clamped, raw;
    };
    const std::vector<c> cases = {
        {0, 190, {0, 1}, {0, 1}},  {80, 190, {1, 1}, {1, 1}},        {80, 210, {1, 1}, {1, 1}},
        {81, 211, {2, 2}, {2, 2}}, {-1000, 100, {-8, 1}, {-12, -1}}, {4500, 600, {56, 10}, {57, 11}},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(model_admin::logicPosToGrid(k.x, k.y), k.clamped) << k.x << "," << k.y;
        EXPECT_EQ(lib::posToGridPos(k.x, k.y), k.raw) << k.x << "," << k.y;
    }
}

// The cell is worked out without dividing where that cannot change it: it must be the
// plainly computed cell everywhere, cell edges and their neighbours included.
TEST(Grid, CellOfAPositionIsThePlainQuotientRoundedUp) {
    // The reference to compare with; it must keep its divisions, or the test would check a
    // shortcut against itself.
    const auto plain = [](double x, double y) {
        return grid::cell{
            to_int(std::ceil(x / consts::grid_width)),
            to_int(std::ceil((y - grid::grid_y(1) + consts::grid_height / 2) / consts::grid_height))};
    };
    std::vector<double> xs = {0.0,
                              -0.0,
                              1e-300,
                              -1e-300,
                              1e7,
                              -1e7,
                              8e7 + 0.5,
                              1e300,
                              -1e300,
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
    for (int k = -60; k <= 60; ++k) {
        // The first edge is a column border, the second a row border. Four neighbouring doubles on
        // both sides catch a shortcut that is off by the smallest amount.
        for (double edge : {80.0 * k, 170.0 + 40.0 * k}) {
            double below = edge, above = edge;
            for (int step = 0; step < 4; ++step) {
                below = std::nextafter(below, -1e9);
                above = std::nextafter(above, 1e9);
                xs.insert(xs.end(), {below, above});
            }
            xs.insert(xs.end(),
                      {edge, edge + 1e-5, edge - 1e-5, edge + 1e-4, edge - 1e-4, edge + 0.5, edge - 0.5});
        }
    }
    // The fixed seed makes a failing position come up again on the next run. Values are cut to two
    // decimals.
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> field(-2000, 6000);
    for (int i = 0; i < 20000; ++i) xs.push_back(std::floor(field(rng) * 100) / 100);
    for (double x : xs)
        for (double y : {x, 190.0, 523.45}) ASSERT_EQ(lib::posToGridPos(x, y), plain(x, y)) << x << "," << y;
}

}  // namespace
