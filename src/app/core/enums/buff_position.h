#pragma once

namespace ozu {

// Where a buff's effect shows on a unit.
enum class BuffPosition : int {
    Head = 1,
    Foot = 2,
};

}  // namespace ozu
