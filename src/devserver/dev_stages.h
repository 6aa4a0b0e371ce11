#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace ozu::dev {

class DevCall;

// A number of a stage's campaign row; `fallback` for a missing stage or cell.
long long campaignCell(const DevCall& call, long long stage, std::string_view column, long long fallback = 0);

// The session player's whole record of a stage, as the campaign answers give it: the client
// replaces its record with it, so every field is there. A stage never fought has no stars, and a
// limited one not yet fought today has all of its attempts; -1 attempts means no limit.
nlohmann::json stageEntry(DevCall& call, long long stage);

// The record of one campaign map (a chapter's normal stages): the last of them the player has
// passed, 0 when none.
nlohmann::json mapRecord(DevCall& call, long long chapter);

}  // namespace ozu::dev
