#pragma once

#include <cstdint>
#include <map>

#include <nlohmann/json.hpp>

#include "app/storage/db_file.h"

namespace ozu {

// Enemy teams of the march by id; they never outlive a run (emptied whenever the record is made).
class MarchEnemies {
public:
    explicit MarchEnemies(DbFile& file);

    // {team_id, team_name, team_avatar, team_level, heroes: [{partner_id, table_id, level, color, star,
    // equips, fumo}]}; an empty object when nothing is stored under the id.
    nlohmann::json getMarchEnemiesData(std::int64_t id);
    // Replaces the whole team stored under the id; a hero the table refuses leaves the old team.
    void setMarchEnemiesData(std::int64_t id, const nlohmann::json& data);
    void reset();

private:
    DbFile& file_;
    std::map<std::int64_t, nlohmann::json> teams_;
};

}  // namespace ozu
