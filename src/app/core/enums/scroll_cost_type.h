#pragma once

namespace ozu {

// What a summon costs.
enum class ScrollCostType : int {
    UNKNOWN = 0,
    MANA = 1,
    CRYSTAL = 2,
    SOCIAL = 3,
};

}  // namespace ozu
