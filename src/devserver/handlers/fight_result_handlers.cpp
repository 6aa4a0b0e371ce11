// The result of a campaign fight: taken only for the fight the player opened (its stage and team),
// paid out by the result and checked against the stage row and the player's state.
#include <algorithm>
#include <set>
#include <sstream>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_heroes.h"
#include "devserver/dev_items.h"
#include "devserver/dev_missions.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_server.h"
#include "devserver/dev_stages.h"
#include "devserver/dev_store.h"
#include "devserver/dev_tables.h"
#include "devserver/dev_trials.h"

namespace ozu::dev {

namespace {

// Energy is charged from the amount it has grown back to; a full store starts its clock again.
void chargeEnergy(DevCall& call, long long cost) {
    DevPlayer& p = call.player();
    if (cost <= 0) return;
    if (p.get("energy") < cost) call.refuse(code::NOT_ENOUGH_ENERGY);
    if (p.get("energy") >= call.rules().energyCap(p.get("lev", 1))) p.set("energy_time", call.now());
    p.add("energy", -cost);
}

nlohmann::json payHero(DevCall& call, long long partnerId, long long exp) {
    nlohmann::json record = ownHero(call, partnerId);
    gainHeroExp(call, record, exp);
    storeHero(call, partnerId, record);
    return {{"partner_id", partnerId}, {"lev", record["lev"]}, {"exp", record["exp"]}, {"add_exp", exp}};
}

nlohmann::json fightResult(DevCall& call) {
    DevPlayer& p = call.player();
    auto open =
        call.store().prepare("SELECT campaign_id, formation, items FROM fight_sessions WHERE player_id = ?");
    open.bind(1, p.id());
    if (!open.step()) call.refuse(code::BAD_REQUEST);
    const long long stage = call.whole("campaign_id", range::ID);
    if (stage != open.integer(0)) call.refuse(code::BAD_REQUEST);
    // "12|13|14|" as the client sends it.
    std::vector<long long> team = call.idList("formation", TEAM_SIZE);
    std::vector<long long> opened;
    {
        std::stringstream in(open.text(1));
        std::string piece;
        while (std::getline(in, piece, '|'))
            if (!piece.empty()) opened.push_back(std::stoll(piece));
    }
    std::sort(team.begin(), team.end());
    std::sort(opened.begin(), opened.end());
    if (team != opened) call.refuse(code::BAD_REQUEST);
    nlohmann::json session = {{"items", nlohmann::json::parse(open.text(2), nullptr, false)}};
    if (!session["items"].is_array()) session["items"] = nlohmann::json::array();
    // The client judges the star; it is taken only within its range.
    const long long star = std::clamp(call.whole("star", range::INT32), 0LL, 3LL);
    // The fight held an attempt, which sweeps cannot take; the day's attempts are checked again all
    // the same, as the result is what spends one.
    if (const auto left = attemptsLeft(call, stage); left && *left <= 0) call.refuse(code::NO_USES_LEFT);
    if (star > 0) refuseUnlessFits(call, session["items"]);
    auto close = call.store().prepare("DELETE FROM fight_sessions WHERE player_id = ?");
    close.bind(1, p.id());
    close.run();

    nlohmann::json answer = {{"star", star}, {"campaign_id", stage}};
    if (star == 0) {
        chargeEnergy(call, campaignCell(call, stage, "defeat_cost"));
        answer["exps"] = nlohmann::json::array();
        return answer;
    }
    const long long cost = campaignCell(call, stage, "energy_cost");
    chargeEnergy(call, cost);
    // Player experience by the energy spent, mana by the stage.
    p.add("exp", cost);
    p.add("mana", campaignCell(call, stage, "mana_gain"));
    nlohmann::json exps = nlohmann::json::array();
    for (long long id : team) exps.push_back(payHero(call, id, campaignCell(call, stage, "partner_exp")));
    answer["exps"] = exps;
    for (const auto& item : session["items"])
        addItem(call, item.value("item_id", 0LL), item.value("item_num", 0LL));
    answer["items"] = session["items"];
    auto st = call.store().prepare(
        "INSERT INTO stages(player_id, campaign_id, star, count) VALUES(?, ?, ?, 1) "
        "ON CONFLICT(player_id, campaign_id) DO UPDATE SET star = MAX(star, excluded.star), count = count + "
        "1");
    st.bind(1, p.id()).bind(2, stage).bind(3, star);
    st.run();
    // A won fight spends one of the day's attempts of a limited stage (-1 stored: none spent yet).
    const long long limit = campaignCell(call, stage, "daily_limit");
    if (limit > 0) {
        auto spend = call.store().prepare(
            "UPDATE stages SET daily_limit = MAX(0, (CASE WHEN daily_limit < 0 THEN ? ELSE daily_limit END) "
            "- 1) "
            "WHERE player_id = ? AND campaign_id = ?");
        spend.bind(1, limit).bind(2, p.id()).bind(3, stage);
        spend.run();
    }
    const auto side = sideModeOf(call, stage);
    if (side) useSideMode(call, *side, 1);
    nlohmann::json campaigns = nlohmann::json::array();
    campaigns.push_back(stageEntry(call, stage));
    // Winning the stage in front opens the next one.
    const long long next = campaignCell(call, stage, "next_campaign_id");
    if (stage == p.get("normal_campaign_id") && next > 0) {
        p.set("normal_campaign_id", next);
        // The first stage of the next chapter opens that chapter.
        const long long chapter = campaignCell(call, next, "chapter");
        if (chapter > p.get("normal_chapter_id", 1)) p.set("normal_chapter_id", chapter);
        campaigns.push_back(stageEntry(call, next));
    }
    answer["campaigns"] = campaigns;
    answer["maps"] = nlohmann::json::array({mapRecord(call, campaignCell(call, stage, "chapter"))});
    // Stages above the two normal kinds are elite ones.
    if (!side)
        countMissions(
            call, campaignCell(call, stage, "campaign_type", 1) > 2 ? task::ELITE_FIGHT : task::NORMAL_FIGHT);
    stagePassed(call, stage);
    answer["normal_campaign_id"] = p.get("normal_campaign_id");
    answer["chapter_info"] = chapterInfo(call);
    return answer;
}

}  // namespace

void registerFightResultHandlers(DevRegistry& r) {
    r.handle(mid::FIGHT_RESULT, fightResult);
}

}  // namespace ozu::dev
