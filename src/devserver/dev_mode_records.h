#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace ozu::dev {

class DevStore;

// A mode's state kept as one JSON object per player, in a table of
// (player_id INTEGER PRIMARY KEY, record TEXT NOT NULL) named by the mode's own constant.
// Nothing for a player without one or a record that is no object.
std::optional<nlohmann::json> loadModeRecord(DevStore& store, const std::string& table, long long playerId);
void saveModeRecord(DevStore& store, const std::string& table, long long playerId,
                    const nlohmann::json& record);

}  // namespace ozu::dev
