#pragma once

namespace ozu {

// Kinds of hit shown on a battle damage number.
enum class AttackResultType : int {
    MISS = 1,
    CRIT = 2,
    STRONG = 3,
    BUFF_MISS = 4,
};

}  // namespace ozu
