#pragma once

#include <nlohmann/json.hpp>

namespace ozu {

// The enemy heroes of a stage team as they fight, in the order the team's entries come: copies of
// the records (the model's stay as they are) whose `partner_id` is the id the fight reports the
// hero back under (its `hero_id`, else its key), a robot's table id taken from its `partner_id`,
// and the equipment, rune and skill lists that came as "1|2|3" text split into numbers. Each keeps
// its status fields.
nlohmann::json marchEnemyRecords(const nlohmann::json& team);

}  // namespace ozu
