/*
 * Builds a 32 by 10 table of grid distances on first use and answers each look-up from it, without
 * checking the indices.
 */
#include "lib/battle/config/grid.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace battle::grid {

namespace {

struct tables {
    std::array<std::array<double, max_dj + 1>, max_di + 1> real{};
    tables() {
        for (int di = 0; di <= max_di; ++di) {
            for (int dj = 0; dj <= max_dj; ++dj) {
                const double v = std::sqrt(static_cast<double>(4 * di * di + dj * dj));
                char buf[32];
                // Going through text rounds to 14 significant digits: di 1, dj 1 is sqrt(5), kept
                // as 2.2360679774998.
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

double sqrt_float(int di, int dj) {
    return get().real[di][dj];
}

}  // namespace battle::grid
