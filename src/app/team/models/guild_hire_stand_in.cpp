/*
 * Loads the heroes offered for hire and keeps the last lists for the getters. The rent count that
 * came with a list is sent along with the next load, and the held list is replaced only when the
 * answer's count differs. A level-up or a change of place forgets the count, which forces a fresh
 * list.
 */
#include "app/team/models/guild_hire_stand_in.h"

#include "app/core/enum_value.h"
#include "app/core/enums/campaign_type.h"
#include "app/core/enums/function_id.h"
#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"

namespace ozu {

GuildHireStandIn::GuildHireStandIn(ModelContext& context) : SelfGuild(context) {}

void GuildHireStandIn::onRegister() {
    // A level-up (or a VIP rise) may change what the server offers: the next load asks afresh.
    registerEvent(event::PLAYER_LEVEL_UP, [this](Event&) { rentCount_.reset(); });
}

void GuildHireStandIn::loadAllTeamHeros(const nlohmann::json& params, LoadCallback callback) {
    auto* self = context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    if (!self || !self->isFuncOpen(wire(FunctionID::ID_GUILD))) {
        // Here the callback runs before this method returns, so callers must be ready for it at
        // once.
        if (callback) callback(error::ERROR, nlohmann::json());
        return;
    }
    nlohmann::json fields = params.is_object() ? params : nlohmann::json::object();
    if (!fields.contains("load_place")) fields["load_place"] = 0;
    // A place that is not a whole number counts as 0 for the comparison below, but is sent as
    // given.
    const long long place = wholeNumber(fields["load_place"]).value_or(0);
    if (rentCount_ && !fields.contains("rent_type")) fields["rent_count"] = *rentCount_;
    // The held count belongs to the list of the other place. Dropping it also makes the answer
    // replace that list. On the first load no place is held, so nothing is dropped.
    if (loadPlace_ && *loadPlace_ != place) {
        fields.erase("rent_count");
        rentCount_.reset();
    }
    request(mid::LOAD_ALL_TEAM_HEROS, fields,
            [this, place, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (!succeeded(err, answer)) {
                    if (callback) callback(error::ERROR, answer);
                    return;
                }
                // A missing or malformed list becomes an empty array, so the getters always return
                // an array.
                auto listOf = [&answer] {
                    auto it = answer.find("partners");
                    return it != answer.end() && it->is_array() ? *it : nlohmann::json::array();
                };
                const std::optional<long long> type =
                    answer.contains("rent_type") ? wholeNumber(answer["rent_type"]) : std::nullopt;
                if (type == wire(CampaignType::MARCH)) allMarchTeamHeros_ = listOf();
                const std::optional<long long> count =
                    answer.contains("rent_count") ? wholeNumber(answer["rent_count"]) : std::nullopt;
                // With 5 held, an answer of 5 keeps the list, while 6 replaces it and is stored.
                // An answer without a count also replaces the list and leaves no count to send
                // next time.
                if (!rentCount_ || rentCount_ != count) {
                    allTeamHeros_ = listOf();
                    rentCount_ = count;
                }
                loadPlace_ = place == 1 ? 1 : 0;
                if (callback) callback(err, answer);
            });
}

}  // namespace ozu
