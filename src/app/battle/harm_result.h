#pragma once

#include <nlohmann/json.hpp>

namespace battle {
class model_admin;
}

namespace ozu {

// The statistics of a finished battle for the statistics window: two lists, the own side first,
// of {hero (table id), color, star, level, isDead, harm}, one per pawn in its side's order,
// summons left out. Taken while the ended battle's world still exists.
nlohmann::json setHarmResult(const battle::model_admin& world);

}  // namespace ozu
