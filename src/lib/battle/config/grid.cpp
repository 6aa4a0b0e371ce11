#include "lib/battle/config/grid.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace battle::grid {

namespace {

struct tables {
    std::array<std::array<int, max_dj + 1>, max_di + 1> whole{};
    std::array<std::array<double, max_dj + 1>, max_di + 1> real{};
    tables() {
        for (int di = 0; di <= max_di; ++di) {
            for (int dj = 0; dj <= max_dj; ++dj) {
                const double v = std::sqrt(static_cast<double>(4 * di * di + dj * dj));
                // Exact squares stay whole, so floor of the root is safe here.
                whole[di][dj] = static_cast<int>(std::floor(v));
                char buf[32];
                std::snprintf(buf, sizeof buf, "%.14g", v);
                real[di][dj] = std::strtod(buf, nullptr);
            }
        }
    }
};

const tables& get() {
    static const tables t;
    return t;
}

}  // namespace

int sqrt_int(int di, int dj) {
    return get().whole[di][dj];
}
double sqrt_float(int di, int dj) {
    return get().real[di][dj];
}

int distance(cell a, cell b) {
    int di = std::abs(a.i - b.i);
    if (di > max_di) di = max_di;
    int dj = std::abs(a.j - b.j);
    if (dj > max_dj) dj = max_dj;
    return sqrt_int(di, dj);
}

}  // namespace battle::grid
