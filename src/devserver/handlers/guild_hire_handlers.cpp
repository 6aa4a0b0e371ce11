// The heroes guild members post for hire. The store keeps no guilds, so every player stands in
// none and no one has posted a hero for him: the list is empty, and so is his count of hires.
#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_player.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_rules.h"
#include "devserver/dev_server.h"

namespace ozu::dev {

namespace {

constexpr const char* GUILD_FUNCTION = "15";
// The march's campaign type, as the client sends it.
constexpr long long MARCH_RENT_TYPE = 7;

nlohmann::json loadAllTeamHeros(DevCall& call) {
    call.optionalWhole("load_place", range::FLAG);
    const std::optional<long long> rentType =
        call.optionalWhole("rent_type", {MARCH_RENT_TYPE, MARCH_RENT_TYPE});
    call.optionalWhole("rent_count", {0, range::COUNT.hi});
    if (!DevRules(call.tables()).isFuncOpen(call.player(), GUILD_FUNCTION)) call.refuse(code::LEVEL_TOO_LOW);
    nlohmann::json answer = {{"partners", nlohmann::json::array()}, {"rent_count", 0}};
    if (rentType) answer["rent_type"] = *rentType;
    return answer;
}

}  // namespace

void registerGuildHireHandlers(DevRegistry& r) {
    r.handle(mid::LOAD_ALL_TEAM_HEROS, loadAllTeamHeros);
}

}  // namespace ozu::dev
