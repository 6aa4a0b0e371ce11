#pragma once

namespace ozu {

// rank_type of the arena rank request: the rank table's row id (10000 + the rank list).
enum class InputRankType : int {
    SinCity = 10002,
};

}  // namespace ozu
