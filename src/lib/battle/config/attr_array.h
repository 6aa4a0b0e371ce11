#pragma once

#include <array>

#include "lib/battle/config/enums.h"

namespace battle {

// 45 attributes indexed 1 to 45 by enums::attr; slot 0 is unused.
using attr_array = std::array<double, enums::attr::TOTAL_ATTR_NUM + 1>;
// Ten buff-state counters indexed 1 to 10 by enums::buff_state; slot 0 is unused.
using buff_state_array = std::array<int, enums::buff_state::count + 1>;

inline attr_array init_attr() {
    return attr_array{};
}
inline buff_state_array init_buff_state() {
    return buff_state_array{};
}

}  // namespace battle
