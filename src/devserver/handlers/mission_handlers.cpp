// Daily and main missions, their claims and the activity-point chests. Daily progress and the
// chests of the day renew at the daily reset, the week's chests on Mondays.
#include <algorithm>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_items.h"
#include "devserver/dev_missions.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_rules.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"

namespace ozu::dev {

namespace {

// Keeps mission progress and activity points per player in two tables and answers the requests
// that list missions, claim an award or open a chest. Other code reports events through
// countMissions, which adds to stored counts, and stagePassed, which only sends fresh records.
// Whether a goal is reached is worked out on reading, from the stored count or from the player's
// present state. Nothing is cleared when a day or week ends: each row carries the game day it was
// written, and the readers treat older values as zero. Claiming a mission can add activity points,
// and these open the chests.
const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS missions(player_id INTEGER NOT NULL, table_id INTEGER NOT NULL, day INTEGER NOT NULL,
    count INTEGER NOT NULL DEFAULT 0, is_reward INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(player_id, table_id));
CREATE TABLE IF NOT EXISTS activity_points(player_id INTEGER PRIMARY KEY, day INTEGER NOT NULL, week INTEGER NOT NULL,
    day_points INTEGER NOT NULL, week_points INTEGER NOT NULL, day_award TEXT NOT NULL, week_award TEXT NOT NULL);
)sql";

// Value of the mission table's `type` column for daily missions; missionList puts every other type
// among the main missions.
constexpr long long DAILY = 1;
// The chest counts set both the accepted `index` range in chest and the length of the award
// arrays, so the two stay in step.
constexpr long long DAY_CHESTS = 5;
constexpr long long WEEK_CHESTS = 2;
// Task kinds the server decides from the player's state rather than from a count.
constexpr long long SWEEP_CARD = 105;
constexpr long long MONTH_CARD = 110;
// `task_num` holds "start|end" in seconds of the local day, end excluded.
constexpr long long TIME_SPAN = 111;
// `task_num` holds one start second; the span runs from there over midnight to the daily reset.
constexpr long long ACTIVITY_MEAL = 116;
constexpr long long PLAYER_LEVEL = 122;
// "stage|1": passing the stage.
constexpr long long STAGE_PASS = 112;
// Marks an award entry as activity points, which takeMissionAward adds to the player's day and
// week totals.
constexpr long long ACTIVITY_POINTS = -8;

long long weekOf(long long day) {
    // The shift by 3 puts the week's edge on Monday: day 3, a Sunday, gives 6 / 7 = 0, and day 4
    // gives 7 / 7 = 1.
    return (day + 3) / 7;
}  // game day 0 was a Thursday

// `count` matters only for kinds that progress leaves to its default case; `rewarded` is used for
// all kinds.
struct MissionState {
    long long count = 0;
    bool rewarded = false;
};

// The stored progress of a mission; a daily one from an earlier game day counts as new.
MissionState stateOf(DevCall& call, long long id, long long type) {
    auto st = call.store().prepare(
        "SELECT day, count, is_reward FROM missions WHERE player_id = ? AND table_id = ?");
    st.bind(1, call.player().id()).bind(2, id);
    if (!st.step()) return {};
    // The old row stays in the table and is overwritten by the next storeState. Dropping it here
    // also drops its claim, so a daily mission can be claimed again on a new game day.
    if (type == DAILY && st.integer(0) != DevRules::dayOf(call.now())) return {};
    return {st.integer(1), st.integer(2) != 0};
}

void storeState(DevCall& call, long long id, const MissionState& s) {
    auto st = call.store().prepare(
        "INSERT INTO missions(player_id, table_id, day, count, is_reward) VALUES(?, ?, ?, ?, ?) "
        "ON CONFLICT(player_id, table_id) DO UPDATE SET day = excluded.day, count = excluded.count, "
        "is_reward = excluded.is_reward");
    // The row is always stamped with today, so a daily state must come from stateOf in the same
    // call; an older one would be revived as today's progress.
    st.bind(1, call.player().id()).bind(2, id).bind(3, DevRules::dayOf(call.now())).bind(4, s.count);
    st.bind(5, s.rewarded ? 1 : 0);
    st.run();
}

// A mission opens at the player level its requirement names ("1|level").
bool isOpen(DevCall& call, long long id) {
    std::vector<long long> req =
        splitNumbers(call.tables().table("mission").text(std::to_string(id), "req").value_or(""));
    // A requirement with fewer than two numbers, or whose first number is not 1, leaves the
    // mission open. "1|20" opens it from level 20.
    return req.size() < 2 || req[0] != 1 || call.player().get("lev", 1) >= req[1];
}

long long secondOfDay(long long now) {
    long long local = now + DevRules::ZONE_OFFSET;
    // The second modulo keeps the result within 0 to 86399 even when the local time is negative:
    // -1 gives 86399. Seconds count from local midnight, not from the daily reset.
    return ((local % 86400) + 86400) % 86400;
}

// Whether the mission's goal is reached, and the count shown.
std::pair<bool, long long> progress(DevCall& call, long long id, const MissionState& s) {
    const DevTable& table = call.tables().table("mission");
    std::string key = std::to_string(id);
    long long kind = static_cast<long long>(table.number(key, "task_req").value_or(0));
    std::vector<long long> target = splitNumbers(table.text(key, "task_num").value_or(""));
    // The meaning of the first number depends on the kind: a count, a level, a stage id or a
    // second of the day. Without one the goal is 1.
    long long goal = target.empty() ? 1 : target[0];
    DevPlayer& p = call.player();
    long long second = secondOfDay(call.now());
    switch (kind) {
        case PLAYER_LEVEL:
            return {p.get("lev", 1) >= goal, p.get("lev", 1)};
        case STAGE_PASS: {
            auto st = call.store().prepare("SELECT star FROM stages WHERE player_id = ? AND campaign_id = ?");
            st.bind(1, p.id()).bind(2, goal);
            // A stored stage without stars is not passed yet.
            const bool passed = st.step() && st.integer(0) > 0;
            return {passed, passed ? 1 : 0};
        }
        case SWEEP_CARD:
            return {p.get("vip") > 0, p.get("vip") > 0 ? 1 : 0};
        case MONTH_CARD:
            return {p.get("_month_card_end") > call.now(), 0};
        case TIME_SPAN:
            // With "43200|50400" the mission is complete from 12:00:00 to 13:59:59. A target with
            // fewer than two numbers is never complete.
            return {target.size() >= 2 && target[0] <= second && second < target[1], 0};
        case ACTIVITY_MEAL:
            // After midnight `second` starts again at 0, below the goal, so the second test
            // carries the span on until the reset. With a goal of 64800, 23:00 (82800) passes by
            // the first test.
            return {goal <= second || second < DevRules::DAILY_RESET_SECOND, 0};
        default:
            return {s.count >= goal, s.count};
    }
}

// `is_open` is fixed at 1, so callers must check isOpen first. The state is read from the store,
// so a changed count has to be stored before this is called.
nlohmann::json recordOf(DevCall& call, long long id, long long type) {
    MissionState s = stateOf(call, id, type);
    auto [complete, count] = progress(call, id, s);
    return {{"table_id", id},
            {"is_open", 1},
            {"is_reward", s.rewarded ? 1 : 0},
            {"is_complete", complete ? 1 : 0},
            {"count", count}};
}

// Award arrays hold one entry per chest, 0 for unclaimed and 1 for claimed. The defaults stand for
// a player without a row or with an outdated one.
struct Points {
    long long day = 0, week = 0;
    std::vector<long long> dayAward = std::vector<long long>(DAY_CHESTS, 0);
    std::vector<long long> weekAward = std::vector<long long>(WEEK_CHESTS, 0);
};

Points pointsOf(DevCall& call) {
    Points out;
    long long today = DevRules::dayOf(call.now());
    auto st = call.store().prepare(
        "SELECT day, week, day_points, week_points, day_award, week_award FROM activity_points WHERE "
        "player_id = ?");
    st.bind(1, call.player().id());
    if (!st.step()) return out;
    // Week and day are checked separately: on a Tuesday, Monday's row still gives its week points
    // and week chests while the day part starts from zero.
    if (st.integer(1) == weekOf(today)) {
        out.week = st.integer(3);
        out.weekAward = nlohmann::json::parse(st.text(5)).get<std::vector<long long>>();
    }
    if (st.integer(0) == today) {
        out.day = st.integer(2);
        out.dayAward = nlohmann::json::parse(st.text(4)).get<std::vector<long long>>();
    }
    return out;
}

void storePoints(DevCall& call, const Points& p) {
    long long today = DevRules::dayOf(call.now());
    auto st = call.store().prepare(
        "INSERT INTO activity_points(player_id, day, week, day_points, week_points, day_award, week_award) "
        "VALUES(?, ?, ?, ?, ?, ?, ?) ON CONFLICT(player_id) DO UPDATE SET day = excluded.day, week = "
        "excluded.week, "
        "day_points = excluded.day_points, week_points = excluded.week_points, day_award = "
        "excluded.day_award, "
        "week_award = excluded.week_award");
    // Day and week are both stamped as current, so `p` must come from pointsOf in the same call,
    // or expired points would count again.
    st.bind(1, call.player().id()).bind(2, today).bind(3, weekOf(today)).bind(4, p.day).bind(5, p.week);
    st.bind(6, nlohmann::json(p.dayAward).dump()).bind(7, nlohmann::json(p.weekAward).dump());
    st.run();
}

}  // namespace

void countMissions(DevCall& call, long long taskKind, long long times) {
    const DevTable& table = call.tables().table("mission");
    for (const std::string& key : table.ids()) {
        if (static_cast<long long>(table.number(key, "task_req").value_or(0)) != taskKind) continue;
        const long long id = std::stoll(key);
        // Events before the mission opens are not counted, so a player starts from zero on
        // reaching its level.
        if (!isOpen(call, id)) continue;
        const long long type = static_cast<long long>(table.number(key, "type").value_or(0));
        MissionState s = stateOf(call, id, type);
        // The count is not capped at the goal and keeps growing after a claim; the claimed flag is
        // stored back unchanged.
        s.count += times;
        storeState(call, id, s);
        call.addMissionRecord(recordOf(call, id, type));
    }
}

// Stores nothing: progress reads the stars from the `stages` table, so the record shows the
// mission complete only if the stage's row is already written.
void stagePassed(DevCall& call, long long stage) {
    const DevTable& table = call.tables().table("mission");
    for (const std::string& key : table.ids()) {
        if (static_cast<long long>(table.number(key, "task_req").value_or(0)) != STAGE_PASS) continue;
        std::vector<long long> target = splitNumbers(table.text(key, "task_num").value_or(""));
        const long long id = std::stoll(key);
        if (target.empty() || target[0] != stage || !isOpen(call, id)) continue;
        call.addMissionRecord(
            recordOf(call, id, static_cast<long long>(table.number(key, "type").value_or(0))));
    }
}

namespace {

nlohmann::json missionList(DevCall& call) {
    const DevTable& table = call.tables().table("mission");
    nlohmann::json daily = nlohmann::json::array();
    nlohmann::json main = nlohmann::json::array();
    for (const std::string& key : table.ids()) {
        long long id = std::stoll(key);
        if (!isOpen(call, id)) continue;
        long long type = static_cast<long long>(table.number(key, "type").value_or(0));
        (type == DAILY ? daily : main).push_back(recordOf(call, id, type));
    }
    Points p = pointsOf(call);
    long long second = secondOfDay(call.now());
    // Adding a day before the modulo keeps the result from going negative once the reset has
    // passed: one second after it, 86399 are left. Exactly at the reset this gives 0, which is
    // sent as a full day.
    long long left = (DevRules::DAILY_RESET_SECOND - second + 86400) % 86400;
    return {{"main_mission", main},
            {"daily_mission",
             {{"left_time", left == 0 ? 86400 : left},
              {"mission_list", daily},
              {"huoyue_info",
               {{"day_award", p.dayAward},
                {"day_huoyue", p.day},
                {"week_award", p.weekAward},
                {"week_huoyue", p.week}}}}}};
}

// A mission's award as the mission table gives it: crystals, the item or energy, mana, then the
// activity points.
nlohmann::json missionAwards(DevCall& call, long long id) {
    const DevTable& table = call.tables().table("mission");
    std::string key = std::to_string(id);
    nlohmann::json awards = nlohmann::json::array();
    auto cell = [&](const char* c) { return static_cast<long long>(table.number(key, c).value_or(0)); };
    if (long long crystal = cell("diamond"); crystal > 0)
        awards.push_back({{"table_id", -1}, {"item_num", crystal}, {"crystal", crystal}});
    std::vector<long long> award = splitNumbers(table.text(key, "award_id").value_or(""));
    // "1|50" pays 50 of table_id -7, while a single id such as "500" pays that item `num` times.
    // Other shapes add no entry.
    if (award.size() == 2 && award[0] == 1)
        awards.push_back({{"table_id", -7}, {"item_num", award[1]}});
    else if (award.size() == 1 && award[0] > 0 && cell("num") > 0)
        awards.push_back({{"table_id", award[0]}, {"item_num", cell("num")}});
    if (long long mana = cell("money"); mana > 0) awards.push_back({{"table_id", -2}, {"item_num", mana}});
    if (long long points = cell("medal"); points > 0)
        awards.push_back({{"table_id", ACTIVITY_POINTS}, {"item_num", points}, {"mission_huoyue", points}});
    return awards;
}

nlohmann::json takeMissionAward(DevCall& call) {
    long long id = call.whole("id", range::ID);
    const DevTable& table = call.tables().table("mission");
    if (!table.has(id) || !isOpen(call, id)) call.refuse(code::BAD_REQUEST);
    long long type = static_cast<long long>(table.number(id, "type").value_or(0));
    // For a daily mission this is today's state, so yesterday's claim does not refuse today's.
    MissionState s = stateOf(call, id, type);
    if (s.rewarded) call.refuse(code::ALREADY_CLAIMED);
    if (!progress(call, id, s).first) call.refuse(code::NOT_REACHED);
    nlohmann::json awards = missionAwards(call, id);
    grantAwards(call, awards);
    for (const auto& a : awards) {
        if (a.value("table_id", 0LL) != ACTIVITY_POINTS) continue;
        Points p = pointsOf(call);
        // Points count toward both totals: an award of 10 raises the day and the week by 10 each.
        p.day += a.value("item_num", 0LL);
        p.week += a.value("item_num", 0LL);
        storePoints(call, p);
    }
    s.rewarded = true;
    // Storing the claim with today's date is what lets a daily claim lapse at the next reset,
    // while other types stay claimed for good.
    storeState(call, id, s);
    return {{"awards", awards}};
}

nlohmann::json chest(DevCall& call, bool week) {
    long long index = call.whole("index", {1, week ? WEEK_CHESTS : DAY_CHESTS});
    const DevTable& rewards = call.tables().table(week ? "mission_reward_week" : "mission_reward_daily");
    auto medal = rewards.number(index, "medal");
    auto gift = rewards.number(index, week ? "gift" : "gift_exp");
    // Both values are dereferenced below, so this relies on refuse not returning.
    if (!medal || !gift) call.refuse(code::BAD_REQUEST);
    Points p = pointsOf(call);
    // A reference into `p`, so that marking the chest below reaches storePoints; a copy would lose
    // the claim.
    std::vector<long long>& taken = week ? p.weekAward : p.dayAward;
    if (taken[index - 1] == 1) call.refuse(code::ALREADY_CLAIMED);
    // Points are a threshold and are not spent: with 60 points, chests asking 20, 40 and 60 can
    // all be claimed.
    if ((week ? p.week : p.day) < *medal) call.refuse(code::NOT_REACHED);
    nlohmann::json awards = giftAwards(call, static_cast<long long>(*gift));
    grantAwards(call, awards);
    // `index` counts from 1 and the array from 0.
    taken[index - 1] = 1;
    storePoints(call, p);
    return {{"awards", awards}};
}

}  // namespace

void registerMissionHandlers(DevRegistry& r) {
    r.schema(SCHEMA);
    r.handle(mid::GET_MISSION_LIST, missionList);
    r.handle(mid::TAKE_MISSION_AWARD, takeMissionAward);
    // Both chest requests share one function; the flag picks the reward table, the points and the
    // claim array.
    r.handle(mid::GET_DAY_HUOYUE_AWARD, [](DevCall& call) { return chest(call, false); });
    r.handle(mid::GET_WEEK_HUOYUE_AWARD, [](DevCall& call) { return chest(call, true); });
    r.startUp(mid::GET_MISSION_LIST);
}

}  // namespace ozu::dev
