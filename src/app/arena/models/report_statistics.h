#pragma once

#include <nlohmann/json.hpp>

namespace ozu {

// The damage statistics of a battle report as the statistics window ("battle_result") shows them:
// a list per team, team 1 first, of {hero, isDead, harm, color, level, star} for each hero of the
// report in its order; monsters, summons and bosses are left out. A report that is no record of
// fighters gives two empty lists.
nlohmann::json reportStatistics(const nlohmann::json& report);

}  // namespace ozu
