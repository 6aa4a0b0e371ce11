#include "app/team/models/campaign_fight.h"

#include "app/net/backend.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"

namespace ozu {

void sendCampaignFight(Backend& backend, long long campaignId, int campaignType, const std::string& formation,
                       std::function<void(std::optional<nlohmann::json> items)> done) {
    backend.request(mid::FIGHT,
                    {{"campaign_id", campaignId}, {"campaign_type", campaignType}, {"formation", formation}},
                    [done = std::move(done)](error err, const nlohmann::json& answer, const nlohmann::json&) {
                        if (!succeeded(err, answer)) return done(std::nullopt);
                        const auto it = answer.find("items");
                        done(it != answer.end() && it->is_array() ? *it : nlohmann::json::array());
                    });
}

}  // namespace ozu
