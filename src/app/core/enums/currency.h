#pragma once

namespace ozu {

// Currencies of the player record.
enum class Currency : int {
    MANA = 1,
    CRYSTAL = 2,
    CREDIT = 3,
    RMB = 4,
};

}  // namespace ozu
