#pragma once

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace ozu {

class Backend;

// The start of a campaign fight: `FIGHT` with the stage, its campaign type, the formation and the
// extra fields (a hire's).
// The callback gets the fight's drops on success and nothing on any failure (the connection has
// then shown the server's reason).
void sendCampaignFight(Backend& backend, long long campaignId, int campaignType, const std::string& formation,
                       const nlohmann::json& extra,
                       std::function<void(std::optional<nlohmann::json> items)> done);

// The start of a guild copy fight: `GUILD_START_FIGHT` with the fields given (copy_id, formation,
// chapter_id, and a hire's fields). The callback gets the answer when it succeeded and carries the
// enemy waves, and nothing otherwise.
void sendGuildStartFight(Backend& backend, nlohmann::json fields,
                         std::function<void(std::optional<nlohmann::json> answer)> done);

}  // namespace ozu
