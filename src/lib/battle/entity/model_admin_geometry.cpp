// The world's geometry; it uses no world state.
#include <algorithm>
#include <cmath>

#include "lib/battle/config/checked.h"
#include "lib/battle/config/consts.h"
#include "lib/battle/entity/model_admin.h"

namespace battle {

// Columns step outward by two per slot, so slot 1 stands in row 4, at column -3 for side 1 and 19
// otherwise. The doubled modulus keeps the row index within 0 to 4 even for a negative slot.
cell model_admin::getPawnInitPos(int slot, int side) {
    static constexpr int rows[5] = {3, 4, 3, 2, 5};  // by slot mod 5
    const int row = rows[((slot % 5) + 5) % 5];
    const int col = side == 1 ? -1 - 2 * slot : 17 + 2 * slot;
    return cell{col, row};
}

cell model_admin::logicPosToGrid(double x, double y) {
    const int col = to_int(std::ceil(x / consts::grid_width));
    // Half a cell is added so that a row's own y falls inside its cell: y equal to grid_y(1) gives
    // the ceiling of one half, row 1.
    const int row = to_int(std::ceil((y - grid::grid_y(1) + consts::grid_height / 2) / consts::grid_height));
    return gridCheck(col, row);
}

cell model_admin::gridCheck(int col, int row) {
    // -8, not -18: the far-left columns only serve as starting cells.
    col = std::clamp(col, -8, grid::max_col);
    row = std::clamp(row, 1, grid::row_count);
    return cell{col, row};
}

int model_admin::IsInAOE(int side, double x, double y, double cx, double cy, int area_type, double s1,
                         double s2) {
    const double dx = std::fabs(x - cx);
    const double dy = std::fabs(y - cy);
    switch (area_type) {
        case 1:
            return dx + dy - dy / 10 <= s1 ? 1 : 0;
        case 2:
            return dx <= s1 / 2 && dy <= s2 / 2 ? 1 : 0;
        case 3:
            if (!(dx <= s1 && dy <= s2 / 2)) return 0;
            // Strictly ahead of the centre: at x equal to cx neither side hits.
            return (side == 1 ? x > cx : x < cx) ? 1 : 0;
        case 4:
            return dx + 2 * dy <= s1 ? 1 : 0;
        default:
            return 0;
    }
}

}  // namespace battle
