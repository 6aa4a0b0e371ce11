#pragma once

namespace ozu {

// Mission lists, the mission table's type.
enum class MissionType : int {
    DAILY = 1,
    MAIN = 2,
};

}  // namespace ozu
