// Sweeps, resets of a stage's daily attempts and the chapters' award boxes, each checked against the
// player's stage records and the shipped campaign, trial, vip, refresh-cost, chapter and gift
// tables; the day's attempts and resets come back at the day turn.
#include <algorithm>
#include <string>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_items.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_rules.h"
#include "devserver/dev_server.h"
#include "devserver/dev_stages.h"
#include "devserver/dev_store.h"
#include "devserver/dev_tables.h"
#include "devserver/dev_trials.h"

namespace ozu::dev {

namespace {

constexpr long long SWEEP_ITEM_ID = 50001013;
constexpr long long MAX_SWEEPS = 10;
constexpr long long ITEM_SWEEP = 1;
constexpr long long NORMAL = 1;
constexpr long long SUPER = 3;
constexpr long long PROPHESY = 16;

const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS trial_days(player_id INTEGER NOT NULL, trial_id INTEGER NOT NULL,
    used INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(player_id, trial_id));
)sql";

struct Stage {
    bool exists = false;
    long long star = 0, count = 0, dailyLimit = -1, resetCount = 0, isRewarded = 0;
};

Stage stageOf(DevCall& call, long long id) {
    auto st = call.store().prepare(
        "SELECT star, count, daily_limit, reset_count, is_rewarded FROM stages WHERE player_id = ? AND "
        "campaign_id = ?");
    st.bind(1, call.player().id()).bind(2, id);
    if (!st.step()) return {};
    return {true, st.integer(0), st.integer(1), st.integer(2), st.integer(3), st.integer(4)};
}

void storeStage(DevCall& call, long long id, const Stage& s) {
    auto st = call.store().prepare(
        "INSERT INTO stages(player_id, campaign_id, star, count, daily_limit, reset_count, is_rewarded) "
        "VALUES(?, ?, ?, ?, ?, ?, ?) ON CONFLICT(player_id, campaign_id) DO UPDATE SET star = excluded.star, "
        "count = excluded.count, daily_limit = excluded.daily_limit, reset_count = excluded.reset_count, "
        "is_rewarded = excluded.is_rewarded");
    st.bind(1, call.player().id())
        .bind(2, id)
        .bind(3, s.star)
        .bind(4, s.count)
        .bind(5, s.dailyLimit)
        .bind(6, s.resetCount)
        .bind(7, s.isRewarded);
    st.run();
}

// A stage of the normal or super campaign, of a trial or of a challenge; the kind sent must match
// the row (a trial stage's row names its trial, and every challenge stage goes as PROPHESY).
long long checkedStage(DevCall& call) {
    const long long id = call.whole("campaign_id", range::ID);
    if (!call.tables().table("campaign").has(id)) call.refuse(code::BAD_REQUEST);
    const long long type = campaignCell(call, id, "campaign_type");
    const auto side = sideModeOf(call, id);
    const long long rowKind = side ? (isTrialKind(*side) ? *side : PROPHESY) : type > 2 ? SUPER : NORMAL;
    if (call.optionalWhole("campaign_type", range::INDEX).value_or(rowKind) != rowKind)
        call.refuse(code::BAD_REQUEST);
    return id;
}

// The day turn gives every stage its attempts back, takes the day's resets away and refills the
// trials and challenges.
void refillAtDayTurn(DevCall& call) {
    auto stages =
        call.store().prepare("UPDATE stages SET daily_limit = -1, reset_count = 0 WHERE player_id = ?");
    stages.bind(1, call.player().id());
    stages.run();
    refillSideModes(call);
}

nlohmann::json sweep(DevCall& call) {
    DevPlayer& p = call.player();
    const long long id = checkedStage(call);
    const long long n = call.whole("sweep_num", {1, MAX_SWEEPS});
    if (call.optionalWhole("sweep_type", range::INDEX).value_or(ITEM_SWEEP) != ITEM_SWEEP)
        call.refuse(code::BAD_REQUEST);
    const DevTable& vip = call.tables().table("vip");
    if (n > 1 && vip.number(p.get("vip"), "quick_sweep").value_or(0) != 1) call.refuse(code::LEVEL_TOO_LOW);
    Stage s = stageOf(call, id);
    // Only a stage won with three stars is swept.
    if (s.star < 3) call.refuse(code::NOT_REACHED);
    const long long trial = sideModeOf(call, id).value_or(0);
    if (trial && !sideModeOpenToday(call, trial)) call.refuse(code::NOT_REACHED);
    // The attempt an open fight holds is not for sweeping.
    const std::optional<long long> today = attemptsLeft(call, id);
    const bool limited = today.has_value();
    if (limited && *today - heldAttempt(call, id) < n) call.refuse(code::NO_USES_LEFT);
    const long long left = today.value_or(0) - n;
    const long long cost = campaignCell(call, id, "energy_cost");
    if (p.get("energy") < cost * n) call.refuse(code::NOT_ENOUGH_ENERGY);
    // Missing tickets are bought at one crystal each, but a challenge sweep needs a ticket of its own.
    const long long have = itemCount(call, SWEEP_ITEM_ID);
    const long long missing = std::max(0LL, n - have);
    if (missing > 0 && isChallengeKind(trial)) call.refuse(code::NOT_ENOUGH_ITEMS);
    if (p.get("crystal") < missing) call.refuse(code::NOT_ENOUGH_CRYSTAL);
    // The drops are rolled before anything is paid: a sweep whose drops the bag cannot hold is
    // refused whole.
    nlohmann::json items = nlohmann::json::array();
    nlohmann::json everything = nlohmann::json::array();
    for (long long i = 0; i < n; ++i) {
        items.push_back(rollStageDrops(call, id, true, static_cast<unsigned long long>(i)));
        for (const auto& d : items.back()) everything.push_back(d);
    }
    nlohmann::json additional = nlohmann::json::array();
    const long long extra = campaignCell(call, id, "sweep_reward");
    const long long extraNum = campaignCell(call, id, "sweep_reward_num");
    if (extra > 0 && extraNum > 0) {
        additional.push_back({{"item_id", extra}, {"item_num", extraNum * n}});
        everything.push_back(additional.back());
    }
    refuseUnlessFits(call, everything);
    if (n - missing > 0) takeItem(call, SWEEP_ITEM_ID, n - missing);
    p.add("crystal", -missing);
    if (p.get("energy") >= call.rules().energyCap(p.get("lev", 1))) p.set("energy_time", call.now());
    p.add("energy", -cost * n);

    nlohmann::json economys = nlohmann::json::array();
    const long long mana = campaignCell(call, id, "mana_gain");
    for (const auto& d : everything) addItem(call, d.value("item_id", 0LL), d.value("item_num", 0LL));
    for (long long i = 0; i < n; ++i) economys.push_back({{"mana", mana}, {"exp", cost}});
    p.add("mana", mana * n);
    p.add("exp", cost * n);
    s.count += n;
    nlohmann::json answer = {{"items", items}, {"additional", additional}, {"economys", economys}};
    if (trial) {
        useSideMode(call, trial, n);
        storeStage(call, id, s);
        answer["trial"] = {{"left_times", left}};
        return answer;
    }
    if (limited) s.dailyLimit = left;
    storeStage(call, id, s);
    answer["campaign"] = {
        {"campaign_id", id}, {"daily_limit", limited ? s.dailyLimit : -1}, {"reset_count", s.resetCount}};
    return answer;
}

// A super stage's attempts bought back for crystals, as often a day as the VIP level allows.
nlohmann::json reset(DevCall& call) {
    DevPlayer& p = call.player();
    const long long id = checkedStage(call);
    const long long limit = campaignCell(call, id, "daily_limit");
    if (campaignCell(call, id, "campaign_type") <= 2 || limit <= 0) call.refuse(code::BAD_REQUEST);
    Stage s = stageOf(call, id);
    if (!s.exists && id != p.get("super_campaign_id")) call.refuse(code::NOT_REACHED);
    if (attemptsLeft(call, id).value_or(0) > 0) call.refuse(code::BAD_REQUEST);
    const long long allowed =
        static_cast<long long>(call.tables().table("vip").number(p.get("vip"), "num_elite").value_or(0));
    if (s.resetCount >= allowed) call.refuse(code::NO_USES_LEFT);
    const long long price = static_cast<long long>(
        call.tables().table("refresh_cost").number(s.resetCount + 1, "refresh_elite_cost").value_or(0));
    if (p.get("crystal") < price) call.refuse(code::NOT_ENOUGH_CRYSTAL);
    p.add("crystal", -price);
    s.resetCount += 1;
    s.dailyLimit = limit;
    storeStage(call, id, s);
    return {
        {"campaign_id", id}, {"star", s.star}, {"daily_limit", s.dailyLimit}, {"reset_count", s.resetCount}};
}

// The award box of a chapter stands on the last stage of its normal or its super list.
bool isBoxStage(const DevCall& call, long long id) {
    const DevTable& chapters = call.tables().table("chapter");
    for (const std::string& chapter : chapters.ids()) {
        for (const char* list : {"normal", "super"}) {
            std::vector<long long> stages = splitNumbers(chapters.text(chapter, list).value_or(""));
            if (!stages.empty() && stages.back() == id) return true;
        }
    }
    return false;
}

nlohmann::json bonusAward(DevCall& call) {
    const long long id = call.whole("table_id", range::ID);
    const long long box = campaignCell(call, id, "box_id");
    if (!isBoxStage(call, id) || box <= 0) call.refuse(code::BAD_REQUEST);
    Stage s = stageOf(call, id);
    if (s.star <= 0) call.refuse(code::NOT_REACHED);
    if (s.isRewarded) call.refuse(code::ALREADY_CLAIMED);
    nlohmann::json awards = giftAwards(call, box);
    grantAwards(call, awards);
    s.isRewarded = 1;
    storeStage(call, id, s);
    return {{"award", {{"awards", awards}}}};
}

}  // namespace

void registerCampaignHandlers(DevRegistry& r) {
    r.schema(SCHEMA);
    r.dayTurn(refillAtDayTurn);
    r.handle(mid::SWEEP_CAMPAIGN, sweep);
    r.handle(mid::RESET_CAMPAIGN, reset);
    r.handle(mid::GET_BONUS_AWARD, bonusAward);
}

}  // namespace ozu::dev
