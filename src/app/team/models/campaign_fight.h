#pragma once

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace ozu {

class Backend;

// The start of a campaign fight: `FIGHT` with the stage, its campaign type and the formation.
// The callback gets the fight's drops on success and nothing on any failure (the connection has
// then shown the server's reason).
void sendCampaignFight(Backend& backend, long long campaignId, int campaignType, const std::string& formation,
                       std::function<void(std::optional<nlohmann::json> items)> done);

}  // namespace ozu
