#pragma once

namespace ozu {

// sweep_type of sweep requests.
enum class SweepType : int {
    ITEM_SWEEP = 1,
};

}  // namespace ozu
