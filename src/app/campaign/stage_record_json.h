#pragma once

#include <nlohmann/json.hpp>

#include "app/model/self_player.h"

namespace ozu {

// The stage record as the stage detail keeps it ("star", "count", "dailyLimit", "resetCount",
// "isRewarded"); fields the record lacks are left out.
nlohmann::json stageRecordJson(const StageRecord& record);

}  // namespace ozu
