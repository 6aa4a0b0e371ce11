#pragma once

namespace ozu {

// Battle parameters.
enum class BattleType : int {
    CreateReport = 1,
};

}  // namespace ozu
