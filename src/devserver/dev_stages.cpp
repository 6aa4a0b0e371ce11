/*
 * Reads a player's progress on campaign stages by laying the stored rows over the limits of the
 * campaign table. A missing row stands for a stage never fought, so its values are made up on the
 * spot and the SQL here only reads. The player always comes from the call, and stages of a side
 * mode take their attempts from that mode instead of their own row.
 */
#include "devserver/dev_stages.h"

#include "devserver/dev_call.h"
#include "devserver/dev_player.h"
#include "devserver/dev_store.h"
#include "devserver/dev_tables.h"
#include "devserver/dev_trials.h"

namespace ozu::dev {

long long campaignCell(const DevCall& call, long long stage, std::string_view column, long long fallback) {
    return static_cast<long long>(call.tables().table("campaign").number(stage, column).value_or(fallback));
}

nlohmann::json stageEntry(DevCall& call, long long stage) {
    const long long limit = campaignCell(call, stage, "daily_limit");
    // The answer for a stage without a row: a table limit of 3 gives 3 attempts, a limit of 0 or a
    // missing cell gives -1.
    nlohmann::json entry = {{"campaign_id", stage}, {"star", 0},
                            {"count", 0},           {"daily_limit", limit > 0 ? limit : -1},
                            {"reset_count", 0},     {"is_rewarded", 0}};
    auto st = call.store().prepare(
        "SELECT star, count, daily_limit, reset_count, is_rewarded FROM stages WHERE player_id = ? AND "
        "campaign_id = ?");
    st.bind(1, call.player().id()).bind(2, stage);
    if (!st.step()) return entry;
    entry["star"] = st.integer(0);
    entry["count"] = st.integer(1);
    // A stored -1 is a day without a fight yet.
    if (limit > 0 && st.integer(2) >= 0) entry["daily_limit"] = st.integer(2);
    entry["reset_count"] = st.integer(3);
    entry["is_rewarded"] = st.integer(4);
    return entry;
}

std::optional<long long> attemptsLeft(DevCall& call, long long stage) {
    // The side mode is asked first because its stages share one count; the stage's own row is then
    // never read.
    if (const auto side = sideModeOf(call, stage)) return sideModeLeft(call, *side);
    auto st = call.store().prepare("SELECT daily_limit FROM stages WHERE player_id = ? AND campaign_id = ?");
    st.bind(1, call.player().id()).bind(2, stage);
    // A stored count stands; -1 is a day without a fight yet.
    if (st.step() && st.integer(0) >= 0) return st.integer(0);
    const long long limit = campaignCell(call, stage, "daily_limit");
    // An empty result means unlimited, which callers must keep apart from 0, a limit used up.
    if (limit <= 0) return std::nullopt;
    return limit;
}

long long heldAttempt(DevCall& call, long long stage) {
    auto st = call.store().prepare("SELECT campaign_id FROM fight_sessions WHERE player_id = ?");
    st.bind(1, call.player().id());
    if (!st.step()) return 0;
    const long long open = st.integer(0);
    if (open == stage) return 1;
    const auto side = sideModeOf(call, stage);
    // Testing `side` first matters: two stages outside any side mode give two empty optionals,
    // which compare equal and would count as sharing.
    return side && sideModeOf(call, open) == side ? 1 : 0;
}

nlohmann::json mapRecord(DevCall& call, long long chapter) {
    long long passed = 0;
    const auto stages =
        splitNumbers(call.tables().table("chapter").text(std::to_string(chapter), "normal").value_or(""));
    // The list's order decides which stage is last, not the ids: with stars on the first and third
    // stage but not the second, the third is reported.
    for (long long stage : stages) {
        auto st = call.store().prepare(
            "SELECT star FROM stages WHERE player_id = ? AND campaign_id = ? AND star > 0");
        st.bind(1, call.player().id()).bind(2, stage);
        if (st.step()) passed = stage;
    }
    return {{"map_id", chapter}, {"passed_stage_id", passed}};
}

}  // namespace ozu::dev
