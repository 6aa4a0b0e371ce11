/*
 * Sends the two requests that start a fight and reduces their answers to one optional value for
 * the caller. Each answer leads to exactly one call of the callback, with nothing on failure.
 */
#include "app/team/models/campaign_fight.h"

#include "app/net/backend.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"

namespace ozu {

void sendCampaignFight(Backend& backend, long long campaignId, int campaignType, const std::string& formation,
                       const nlohmann::json& extra,
                       std::function<void(std::optional<nlohmann::json> items)> done) {
    nlohmann::json fields = {
        {"campaign_id", campaignId}, {"campaign_type", campaignType}, {"formation", formation}};
    // Extra fields replace the three above when the keys match. The check is needed because update
    // throws for anything but an object, null included.
    if (extra.is_object()) fields.update(extra);
    backend.request(mid::FIGHT, std::move(fields),
                    [done = std::move(done)](error err, const nlohmann::json& answer, const nlohmann::json&) {
                        if (!succeeded(err, answer)) return done(std::nullopt);
                        const auto it = answer.find("items");
                        // A success without a list of items gives an empty array, so nothing
                        // always means failure.
                        done(it != answer.end() && it->is_array() ? *it : nlohmann::json::array());
                    });
}

void sendGuildStartFight(Backend& backend, nlohmann::json fields,
                         std::function<void(std::optional<nlohmann::json> answer)> done) {
    backend.request(mid::GUILD_START_FIGHT, std::move(fields),
                    [done = std::move(done)](error err, const nlohmann::json& answer, const nlohmann::json&) {
                        // The contains test must come first: reading a missing key from a const
                        // object is undefined.
                        if (!succeeded(err, answer) || !answer.contains("enemy_status") ||
                            !answer["enemy_status"].is_array())
                            return done(std::nullopt);
                        done(answer);
                    });
}

}  // namespace ozu
