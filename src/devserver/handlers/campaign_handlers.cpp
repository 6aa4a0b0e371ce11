// Campaign fights: FIGHT opens a session for one stage and formation, FIGHT_RESULT closes it and
// pays out by the result, checked against that session, the stage row and the player's state.
#include <algorithm>
#include <set>
#include <sstream>

#include "app/common/network/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "devserver/dev_tables.h"

namespace ozu::dev {

namespace {

constexpr std::size_t TEAM_SIZE = 5;
// Where the open fight is kept in the player's bookkeeping.
constexpr const char* SESSION = "_fight";

long long cell(const DevCall& call, long long stage, std::string_view column, long long fallback = 0) {
    return static_cast<long long>(call.tables().table("campaign").number(stage, column).value_or(fallback));
}

// "12|13|14|" as the client sends it: the hero ids in order; a piece that is no number is a refusal.
std::vector<long long> formationOf(const DevCall& call) {
    std::vector<long long> ids;
    std::stringstream in(call.text("formation"));
    std::string piece;
    while (std::getline(in, piece, '|')) {
        if (piece.empty()) continue;
        try {
            std::size_t used = 0;
            long long id = std::stoll(piece, &used);
            if (used != piece.size() || id <= 0) call.refuse(code::BAD_REQUEST);
            ids.push_back(id);
        } catch (const std::logic_error&) {
            call.refuse(code::BAD_REQUEST);
        }
    }
    return ids;
}

bool ownsHero(DevCall& call, long long partnerId) {
    auto st = call.store().prepare("SELECT 1 FROM heroes WHERE player_id = ? AND partner_id = ?");
    st.bind(1, call.player().id()).bind(2, partnerId);
    return st.step();
}

struct StageRecord {
    long long star = 0, count = 0;
};

StageRecord stageOf(DevCall& call, long long stage) {
    auto st = call.store().prepare("SELECT star, count FROM stages WHERE player_id = ? AND campaign_id = ?");
    st.bind(1, call.player().id()).bind(2, stage);
    if (!st.step()) return {};
    return {st.integer(0), st.integer(1)};
}

// Energy is charged from the amount it has grown back to; a full store starts its clock again.
void chargeEnergy(DevCall& call, long long cost) {
    DevPlayer& p = call.player();
    if (cost <= 0) return;
    if (p.get("energy") < cost) call.refuse(code::NOT_ENOUGH_ENERGY);
    if (p.get("energy") >= call.rules().energyCap(p.get("lev", 1))) p.set("energy_time", call.now());
    p.add("energy", -cost);
}

nlohmann::json fight(DevCall& call) {
    DevPlayer& p = call.player();
    const long long stage = call.whole("campaign_id");
    if (!call.tables().table("campaign").has(std::to_string(stage))) call.refuse(code::BAD_REQUEST);
    // A stage ahead of the player's progress is not open yet.
    if (stage > p.get("normal_campaign_id")) call.refuse(code::BAD_REQUEST);
    if (p.get("energy") < cell(call, stage, "energy_cost")) call.refuse(code::NOT_ENOUGH_ENERGY);
    const long long limit = cell(call, stage, "daily_limit", -1);
    if (limit >= 0 && stageOf(call, stage).count >= limit) call.refuse(code::BAD_REQUEST);
    const std::vector<long long> team = formationOf(call);
    if (team.empty() || team.size() > TEAM_SIZE) call.refuse(code::BAD_REQUEST);
    if (std::set<long long>(team.begin(), team.end()).size() != team.size()) call.refuse(code::BAD_REQUEST);
    for (long long id : team)
        if (!ownsHero(call, id)) call.refuse(code::NO_SUCH_HERO);
    // The stage's listed items drop once each.
    nlohmann::json items = nlohmann::json::array();
    std::stringstream in(
        call.tables().table("campaign").text(std::to_string(stage), "item_display").value_or(""));
    std::string piece;
    while (std::getline(in, piece, '|'))
        if (!piece.empty() && piece.find_first_not_of("0123456789") == std::string::npos)
            items.push_back({{"item_id", std::stoll(piece)}, {"item_num", 1}});
    std::vector<long long> sorted = team;
    std::sort(sorted.begin(), sorted.end());
    p.set(SESSION, {{"campaign_id", stage}, {"formation", sorted}, {"items", items}});
    return {{"items", items}, {"campaign_id", stage}};
}

// A hero's level grows with its experience up to the player's level; there the experience stops
// just short of the next level.
nlohmann::json payHero(DevCall& call, long long partnerId, long long exp) {
    auto st = call.store().prepare("SELECT record FROM heroes WHERE player_id = ? AND partner_id = ?");
    st.bind(1, call.player().id()).bind(2, partnerId);
    if (!st.step()) call.refuse(code::NO_SUCH_HERO);
    nlohmann::json record = nlohmann::json::parse(st.text(0), nullptr, false);
    if (!record.is_object()) call.refuse(code::UNKNOWN);
    const DevTable& levels = call.tables().table("partner_exp");
    const long long cap = call.player().get("lev", 1);
    long long lev = record.value("lev", 1LL);
    long long have = record.value("exp", 0LL) + exp;
    while (lev < cap) {
        const long long need = static_cast<long long>(levels.number(lev, "exp").value_or(0));
        if (need <= 0 || have < need) break;
        have -= need;
        ++lev;
    }
    if (lev >= cap) {
        const long long need = static_cast<long long>(levels.number(lev, "exp").value_or(0));
        have = std::min(have, std::max(0LL, need - 1));
    }
    record["lev"] = lev;
    record["exp"] = have;
    auto up = call.store().prepare("UPDATE heroes SET record = ? WHERE player_id = ? AND partner_id = ?");
    up.bind(1, record.dump()).bind(2, call.player().id()).bind(3, partnerId);
    up.run();
    return {{"partner_id", partnerId}, {"lev", lev}, {"exp", have}, {"add_exp", exp}};
}

nlohmann::json fightResult(DevCall& call) {
    DevPlayer& p = call.player();
    if (!p.has(SESSION) || !p.at(SESSION).is_object()) call.refuse(code::BAD_REQUEST);
    const nlohmann::json session = p.at(SESSION);
    const long long stage = call.whole("campaign_id");
    if (stage != session.value("campaign_id", 0LL)) call.refuse(code::BAD_REQUEST);
    std::vector<long long> team = formationOf(call);
    std::sort(team.begin(), team.end());
    if (nlohmann::json(team) != session["formation"]) call.refuse(code::BAD_REQUEST);
    // The client judges the star; it is taken only within its range.
    const long long star = std::clamp(call.whole("star"), 0LL, 3LL);
    p.raw().erase(SESSION);

    nlohmann::json answer = {{"star", star}, {"campaign_id", stage}};
    if (star == 0) {
        chargeEnergy(call, cell(call, stage, "defeat_cost"));
        answer["exps"] = nlohmann::json::array();
        return answer;
    }
    const long long cost = cell(call, stage, "energy_cost");
    chargeEnergy(call, cost);
    // Player experience by the energy spent, mana by the stage.
    p.add("exp", cost);
    p.add("mana", cell(call, stage, "mana_gain"));
    nlohmann::json exps = nlohmann::json::array();
    for (long long id : team) exps.push_back(payHero(call, id, cell(call, stage, "partner_exp")));
    answer["exps"] = exps;
    for (const auto& item : session["items"]) {
        auto st = call.store().prepare(
            "INSERT INTO items(player_id, item_id, num) VALUES(?, ?, ?) "
            "ON CONFLICT(player_id, item_id) DO UPDATE SET num = num + excluded.num");
        st.bind(1, p.id()).bind(2, item.value("item_id", 0LL)).bind(3, item.value("item_num", 0LL));
        st.run();
    }
    answer["items"] = session["items"];
    const StageRecord before = stageOf(call, stage);
    auto st = call.store().prepare(
        "INSERT INTO stages(player_id, campaign_id, star, count) VALUES(?, ?, ?, 1) "
        "ON CONFLICT(player_id, campaign_id) DO UPDATE SET star = MAX(star, excluded.star), count = count + "
        "1");
    st.bind(1, p.id()).bind(2, stage).bind(3, star);
    st.run();
    nlohmann::json campaigns = nlohmann::json::array();
    campaigns.push_back(
        {{"campaign_id", stage}, {"star", std::max(before.star, star)}, {"count", before.count + 1}});
    // Winning the stage in front opens the next one.
    const long long next = cell(call, stage, "next_campaign_id");
    if (stage == p.get("normal_campaign_id") && next > 0) {
        p.set("normal_campaign_id", next);
        campaigns.push_back({{"campaign_id", next}, {"star", 0}, {"count", 0}});
    }
    answer["campaigns"] = campaigns;
    answer["normal_campaign_id"] = p.get("normal_campaign_id");
    return answer;
}

}  // namespace

void registerCampaignHandlers(DevRegistry& r) {
    r.handle(mid::FIGHT, fight);
    r.handle(mid::FIGHT_RESULT, fightResult);
}

}  // namespace ozu::dev
