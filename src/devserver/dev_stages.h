#pragma once

#include <optional>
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

// The attempts left today of a stage with a daily limit: its own, or those its trial or challenge
// mode shares among its stages; nothing for a stage without a limit. An open fight holds one of
// them (heldAttempt) until its result spends it.
std::optional<long long> attemptsLeft(DevCall& call, long long stage);
// 1 when the player's open fight holds an attempt that `stage` draws on too (the same stage, or a
// stage of the same side mode), else 0.
long long heldAttempt(DevCall& call, long long stage);

// The record of one campaign map (a chapter's normal stages): the last of them the player has
// passed, 0 when none.
nlohmann::json mapRecord(DevCall& call, long long chapter);

}  // namespace ozu::dev
