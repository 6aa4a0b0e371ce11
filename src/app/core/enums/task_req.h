#pragma once

namespace ozu {

// Mission task kinds, the mission table's task_req (101 to 110 are counted by the server alone).
enum class TaskReq : int {
    TIME_SPAN = 111,
    STAGE_COUNT = 112,
    CENTER_ACTIVITY_UPGRADE = 113,
    CENTER_ACTIVITY_MISSION = 114,
    SUMMON_SPECIFIC_HERO = 115,
};

}  // namespace ozu
