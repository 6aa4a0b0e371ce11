#pragma once

namespace ozu {

// A hero's row in the team, as the hero table's distance_type; ALL is the filter of every row.
enum class DistanceType : int {
    QIANPAI = 1,
    ZHONGPAI = 2,
    HOUPAI = 3,
    ALL = 4,
};

}  // namespace ozu
