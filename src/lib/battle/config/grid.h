#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace battle::grid {

// Columns -18 to 56 and rows 1 to 10 over the stage; the field proper is columns 1 to 16.
inline constexpr int min_col = -18;
inline constexpr int max_col = 56;
inline constexpr int col_count = max_col - min_col + 1;
inline constexpr int row_count = 10;
// The distance tables cover column differences 0 to 31 and row differences 0 to 9.
inline constexpr int max_di = 31;
inline constexpr int max_dj = 9;

struct cell {
    int i = 0;
    int j = 0;
    // One compare of both numbers: the grid pass asks this of every living pawn each frame.
    friend constexpr bool operator==(cell a, cell b) {
        return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
    }
};

// x of a column's centre; columns -18 to -9 lie 20 further right than the plain rule.
constexpr double grid_x(int col) {
    return col <= -9 ? 80.0 * col - 20 : 80.0 * col - 40;
}
// y of a row's centre, rows 1 to 10.
constexpr double grid_y(int row) {
    return 150.0 + 40.0 * row;
}
constexpr bool valid_col(int col) {
    return col >= min_col && col <= max_col;
}
constexpr bool valid_row(int row) {
    return row >= 1 && row <= row_count;
}

namespace detail {
// Whole square roots of (2 di)^2 + dj^2, worked out in whole numbers when compiling, so
// a look-up, asked many times a frame, is one load.
constexpr int isqrt(int n) {
    int r = 0;
    while ((r + 1) * (r + 1) <= n) ++r;
    return r;
}
struct whole_roots {
    std::array<std::array<int, max_dj + 1>, max_di + 1> v{};
    constexpr whole_roots() {
        for (int di = 0; di <= max_di; ++di)
            for (int dj = 0; dj <= max_dj; ++dj) v[di][dj] = isqrt(4 * di * di + dj * dj);
    }
};
inline constexpr whole_roots roots{};
}  // namespace detail

// Whole-number grid distance: floor(sqrt((2 di)^2 + dj^2)), di in 0..31, dj in 0..9.
constexpr int sqrt_int(int di, int dj) {
    return detail::roots.v[di][dj];
}
// The same distance as a real with 14 significant digits.
double sqrt_float(int di, int dj);
// Grid distance between two cells, the column difference counted at most 31.
constexpr int distance(cell a, cell b) {
    int di = a.i > b.i ? a.i - b.i : b.i - a.i;
    if (di > max_di) di = max_di;
    int dj = a.j > b.j ? a.j - b.j : b.j - a.j;
    if (dj > max_dj) dj = max_dj;
    return sqrt_int(di, dj);
}

// Claimed cells: column -> row -> pawn id, or -1 when free. A fresh table per use.
class engaged_table {
public:
    engaged_table() { clear(); }
    void clear() {
        for (auto& c : cells_) c.fill(-1);
    }
    int& at(int col, int row) { return cells_[col - min_col][row - 1]; }
    int at(int col, int row) const { return cells_[col - min_col][row - 1]; }
    int& at(cell c) { return at(c.i, c.j); }
    int at(cell c) const { return at(c.i, c.j); }
    // Bounds-checked forms: a cell off the grid is free and cannot be claimed.
    int get(int col, int row) const { return valid_col(col) && valid_row(row) ? at(col, row) : -1; }
    int get(cell c) const { return get(c.i, c.j); }
    void set(cell c, int pawn_id) {
        if (valid_col(c.i) && valid_row(c.j)) at(c) = pawn_id;
    }

private:
    std::array<std::array<int, row_count>, col_count> cells_;
};

inline engaged_table grid_engaged() {
    return engaged_table{};
}

}  // namespace battle::grid
