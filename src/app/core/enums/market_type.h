#pragma once

namespace ozu {

// Market kinds.
enum class MarketType : int {
    NORMAL = 1,
    SPECIAL = 2,
    GLORY = 3,
};

}  // namespace ozu
