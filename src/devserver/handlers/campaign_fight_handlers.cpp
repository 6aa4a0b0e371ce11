// The start of a campaign fight: the stage and the team are checked against the store, and the
// fight's session remembers what the result may later claim.
#include <random>
#include <set>
#include <string>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_guild_hire.h"
#include "devserver/dev_heroes.h"
#include "devserver/dev_items.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_server.h"
#include "devserver/dev_stages.h"
#include "devserver/dev_tables.h"
#include "devserver/dev_trials.h"

namespace ozu::dev {

namespace {

const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS fight_sessions(player_id INTEGER PRIMARY KEY, campaign_id INTEGER NOT NULL,
    campaign_type INTEGER NOT NULL, formation TEXT NOT NULL, items TEXT NOT NULL, started INTEGER NOT NULL);
)sql";

// A hired hero takes one of the places and may be the whole team.
void checkTeam(DevCall& call, const std::vector<long long>& ids, const std::optional<GuildHire>& hire) {
    if ((ids.empty() && !hire) || ids.size() > TEAM_SIZE) call.refuse(code::BAD_REQUEST);
    if (hire) checkHireTeam(call, ids, *hire);
    std::set<long long> seen;
    for (long long id : ids) {
        auto st = call.store().prepare("SELECT 1 FROM heroes WHERE partner_id = ? AND player_id = ?");
        st.bind(1, id).bind(2, call.player().id());
        if (!st.step() || !seen.insert(id).second) call.refuse(code::NO_SUCH_HERO);
    }
}

struct StageRecord {
    bool exists = false;
    long long star = 0;
};

StageRecord stageRecord(DevCall& call, long long campaignId) {
    auto st = call.store().prepare("SELECT star FROM stages WHERE player_id = ? AND campaign_id = ?");
    st.bind(1, call.player().id()).bind(2, campaignId);
    if (!st.step()) return {};
    return {true, st.integer(0)};
}

// A stage may be fought when it is one of the player's current stages or has been passed.
bool reached(DevCall& call, long long campaignId, const StageRecord& record) {
    DevPlayer& p = call.player();
    return campaignId == p.get("normal_campaign_id", 0) || campaignId == p.get("super_campaign_id", 0) ||
           record.star > 0;
}

nlohmann::json fight(DevCall& call) {
    long long campaignId = call.whole("campaign_id", range::ID);
    const DevTable& stages = call.tables().table("campaign");
    if (!stages.has(std::to_string(campaignId))) call.refuse(code::BAD_REQUEST);
    long long campaignType =
        call.optionalWhole("campaign_type", range::INDEX)
            .value_or(static_cast<long long>(stages.number(campaignId, "campaign_type").value_or(1)));
    // A team of one may arrive as a bare number.
    std::vector<long long> team = call.idList("formation", TEAM_SIZE);
    const std::optional<GuildHire> hire = guildHire(call);
    checkTeam(call, team, hire);

    StageRecord record = stageRecord(call, campaignId);
    // A trial or challenge stage opens by its mode's day, the card before it and its attempts.
    if (auto side = sideModeOf(call, campaignId)) {
        if (auto refusal = sideStageRefusal(call, *side, campaignId)) call.refuse(*refusal);
    } else if (!reached(call, campaignId, record)) {
        call.refuse(code::NOT_REACHED);
    }
    // The fight holds one of the day's attempts until its result; a fight started again replaces
    // the player's open one, and with it its hold.
    if (const auto left = attemptsLeft(call, campaignId); left && *left <= 0) call.refuse(code::NO_USES_LEFT);
    long long cost = static_cast<long long>(stages.number(campaignId, "energy_cost").value_or(0));
    if (call.player().get("energy") < cost) call.refuse(code::NOT_ENOUGH_ENERGY);

    nlohmann::json items = rollStageDrops(call, campaignId, record.star > 0);
    // Drops the bag could not hold would be won for nothing: the player hears it before fighting.
    refuseUnlessFits(call, items);
    if (hire) takeGuildHire(call, *hire);
    std::string formation;
    for (long long id : team) formation += (formation.empty() ? "" : "|") + std::to_string(id);
    auto st = call.store().prepare(
        "INSERT INTO fight_sessions(player_id, campaign_id, campaign_type, formation, items, started) "
        "VALUES(?, ?, ?, ?, ?, ?) ON CONFLICT(player_id) DO UPDATE SET campaign_id = excluded.campaign_id, "
        "campaign_type = excluded.campaign_type, formation = excluded.formation, items = excluded.items, "
        "started = excluded.started");
    st.bind(1, call.player().id())
        .bind(2, campaignId)
        .bind(3, campaignType)
        .bind(4, formation)
        .bind(5, items.dump())
        .bind(6, call.now());
    st.run();
    return {{"items", items}};
}

}  // namespace

void registerCampaignFightHandlers(DevRegistry& r) {
    r.schema(SCHEMA);
    r.handle(mid::FIGHT, fight);
}

}  // namespace ozu::dev
