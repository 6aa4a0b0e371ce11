/*
 * Decides which daily side modes are open, how many attempts a player has left and whether a given
 * stage may be fought. Opening days, stage lists and limits come from the shipped tables, while
 * used attempts and stars come from the store. Only the used count is written here: useSideMode
 * adds to it and refillSideModes clears it. The two record builders at the end combine these
 * answers into JSON for the client.
 */
#include "devserver/dev_trials.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "devserver/dev_call.h"
#include "devserver/dev_player.h"
#include "devserver/dev_rules.h"
#include "devserver/dev_stages.h"
#include "devserver/dev_store.h"
#include "devserver/dev_tables.h"

namespace ozu::dev {

namespace {

const DevTable& sideConfigTable(const DevCall& call, long long kind) {
    return call.tables().table(isTrialKind(kind) ? "trial_config" : "challenge_config");
}

// Maps a game day to 1 for Monday up to 7 for Sunday. Day 0 gives 3 % 7 + 1 = 4, a Thursday, and
// day 4 gives 7 % 7 + 1 = 1, a Monday.
long long sideWeekday(long long now) {
    return (DevRules::dayOf(now) + 3) % 7 + 1;  // day 0 was a Thursday
}

long long sideStageStar(DevCall& call, long long stage) {
    auto st = call.store().prepare("SELECT star FROM stages WHERE player_id = ? AND campaign_id = ?");
    st.bind(1, call.player().id()).bind(2, stage);
    // A stage without a row reads as 0 stars, the same as one never passed.
    return st.step() ? st.integer(0) : 0;
}

}  // namespace

bool isTrialKind(long long kind) {
    return kind >= FIRST_TRIAL && kind <= LAST_TRIAL;
}

bool isChallengeKind(long long kind) {
    return kind >= FIRST_CHALLENGE && kind <= LAST_CHALLENGE;
}

// An unknown stage reads as type 0 in both columns and so belongs to no side mode.
std::optional<long long> sideModeOf(const DevCall& call, long long stage) {
    const DevTable& stages = call.tables().table("campaign");
    const auto type = static_cast<long long>(stages.number(stage, "campaign_type").value_or(0));
    if (isTrialKind(type)) return type;
    // Challenge stages all share one campaign kind; their own kind is the challenge_type.
    const auto challenge = static_cast<long long>(stages.number(stage, "challenge_type").value_or(0));
    if (isChallengeKind(challenge)) return challenge;
    return std::nullopt;
}

bool sideModeOpenToday(const DevCall& call, long long kind) {
    if (isTrialKind(kind)) {
        const std::vector<long long> days = splitNumbers(
            call.tables().table("trial_config").text(std::to_string(kind), "open_date").value_or(""));
        return std::find(days.begin(), days.end(), sideWeekday(call.now())) != days.end();
    }
    const std::vector<std::string>& ids = call.tables().table("challenge_config").ids();
    // The empty check also guards the modulo below against division by zero.
    if (ids.empty() || !isChallengeKind(kind)) return false;
    const long long day = DevRules::dayOf(call.now());
    // The second modulo keeps the index in range for a negative day. With three ids, day 100 opens
    // index 1, and day -1 gives -1, then 2, and opens index 2.
    const std::size_t open = static_cast<std::size_t>(
        ((day % static_cast<long long>(ids.size())) + static_cast<long long>(ids.size())) %
        static_cast<long long>(ids.size()));
    return ids[open] == std::to_string(kind);
}

std::vector<long long> sideModeStages(const DevCall& call, long long kind) {
    const char* column = isTrialKind(kind) ? "trials" : "challenges";
    return splitNumbers(sideConfigTable(call, kind).text(std::to_string(kind), column).value_or(""));
}

long long sideModeLimit(const DevCall& call, long long kind) {
    // A kind without a limit in its table gets 0 attempts, which sideStageRefusal then reports as
    // NO_USES_LEFT.
    return static_cast<long long>(sideConfigTable(call, kind).number(kind, "daily_limit").value_or(0));
}

long long sideModeLeft(DevCall& call, long long kind) {
    auto st = call.store().prepare("SELECT used FROM trial_days WHERE player_id = ? AND trial_id = ?");
    st.bind(1, call.player().id()).bind(2, kind);
    const long long used = st.step() ? st.integer(0) : 0;
    // Clamped so that a used count above the limit shows as 0: limit 2 with 3 used gives 0, not
    // -1.
    return std::max(0LL, sideModeLimit(call, kind) - used);
}

// Adds n to the kind's count, creating the row on first use. The upsert needs a unique key on
// player_id and trial_id. The limit is not checked here; that is the part of sideStageRefusal.
void useSideMode(DevCall& call, long long kind, long long n) {
    auto st = call.store().prepare(
        "INSERT INTO trial_days(player_id, trial_id, used) VALUES(?, ?, ?) "
        "ON CONFLICT(player_id, trial_id) DO UPDATE SET used = used + excluded.used");
    st.bind(1, call.player().id()).bind(2, kind).bind(3, n);
    st.run();
}

// Deleting the rows is enough, because sideModeLeft reads a missing row as nothing used. This
// covers trials and challenges alike.
void refillSideModes(DevCall& call) {
    auto st = call.store().prepare("DELETE FROM trial_days WHERE player_id = ?");
    st.bind(1, call.player().id());
    st.run();
}

// The first failing check decides the code, so a closed mode is reported before a low level or
// spent attempts. Nothing is used up here.
std::optional<long long> sideStageRefusal(DevCall& call, long long kind, long long stage) {
    if (!sideModeOpenToday(call, kind)) return code::NOT_REACHED;
    const std::vector<long long> stages = sideModeStages(call, kind);
    const auto at = std::find(stages.begin(), stages.end(), stage);
    if (at == stages.end()) return code::BAD_REQUEST;
    // A stage opens once the one before it has a star, or once it has been passed itself.
    if (at != stages.begin() && sideStageStar(call, *(at - 1)) == 0 && sideStageStar(call, stage) == 0)
        return code::NOT_REACHED;
    const auto openLv =
        static_cast<long long>(call.tables().table("campaign").number(stage, "open_lv").value_or(0));
    if (call.player().get("lev", 1) < openLv) return code::LEVEL_TOO_LOW;
    if (sideModeLeft(call, kind) <= 0) return code::NO_USES_LEFT;
    return std::nullopt;
}

nlohmann::json trialInfoRecord(DevCall& call) {
    nlohmann::json trials = nlohmann::json::array();
    nlohmann::json campaigns = nlohmann::json::array();
    for (long long kind = FIRST_TRIAL; kind <= LAST_TRIAL; ++kind) {
        const std::vector<long long> stages = sideModeStages(call, kind);
        // Every stage has a record, so the cards of a trial never fought still show.
        for (long long stage : stages) campaigns.push_back(stageEntry(call, stage));
        // The stage records are already added at this point, so a closed trial drops out of trials
        // but keeps its stages in campaigns. Challenges differ: a closed one is still listed, with
        // is_open 0.
        if (!sideModeOpenToday(call, kind)) continue;
        trials.push_back({{"id", kind},
                          {"is_open", 1},
                          {"left_times", sideModeLeft(call, kind)},
                          {"max_times", sideModeLimit(call, kind)},
                          {"last_id", stages.empty() ? 0 : stages.front()}});
    }
    return {{"trials", trials}, {"campaigns", campaigns}};
}

nlohmann::json challengeInfoRecord(DevCall& call) {
    nlohmann::json challenges = nlohmann::json::array();
    nlohmann::json campaigns = nlohmann::json::array();
    for (const std::string& id : call.tables().table("challenge_config").ids()) {
        // from_chars leaves kind untouched when the id does not start with a number, so the 0 set
        // here makes the range check skip that row.
        long long kind = 0;
        std::from_chars(id.data(), id.data() + id.size(), kind);
        if (!isChallengeKind(kind)) continue;
        const std::vector<long long> stages = sideModeStages(call, kind);
        for (long long stage : stages) campaigns.push_back(stageEntry(call, stage));
        challenges.push_back({{"id", kind},
                              {"is_open", sideModeOpenToday(call, kind) ? 1 : 0},
                              {"left_times", sideModeLeft(call, kind)},
                              {"max_times", sideModeLimit(call, kind)},
                              {"last_id", stages.empty() ? 0 : stages.front()}});
    }
    return {{"challenges", challenges}, {"campaigns", campaigns}};
}

}  // namespace ozu::dev
