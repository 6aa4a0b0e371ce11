// The heroes guild members post for hire. No member posts a hero yet, so the list is empty, and so
// is the player's count of hires.
#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_player.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_rules.h"
#include "devserver/dev_server.h"

namespace ozu::dev {

namespace {

// The march's campaign type, as the client sends it.
constexpr long long MARCH_RENT_TYPE = 7;

nlohmann::json loadAllTeamHeros(DevCall& call) {
    call.optionalWhole("load_place", range::FLAG);
    const std::optional<long long> rentType =
        call.optionalWhole("rent_type", {MARCH_RENT_TYPE, MARCH_RENT_TYPE});
    call.optionalWhole("rent_count", {0, range::COUNT.hi});
    if (!DevRules(call.tables()).isFuncOpen(call.player(), GUILD_FUNCTION_ID)) call.refuse(code::LEVEL_TOO_LOW);
    nlohmann::json answer = {{"partners", nlohmann::json::array()}, {"rent_count", 0}};
    if (rentType) answer["rent_type"] = *rentType;
    return answer;
}

}  // namespace

void registerGuildHireHandlers(DevRegistry& r) {
    r.handle(mid::LOAD_ALL_TEAM_HEROS, loadAllTeamHeros);
}

}  // namespace ozu::dev
