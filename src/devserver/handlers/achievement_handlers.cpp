// Achievement points, the point level they reach and its awards, each taken once.
#include <algorithm>
#include <string>
#include <vector>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_items.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "devserver/dev_tables.h"

namespace ozu::dev {

namespace {

const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS achievement_points(player_id INTEGER PRIMARY KEY, total_points INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS achievement_awards(player_id INTEGER NOT NULL, point_level INTEGER NOT NULL,
    PRIMARY KEY(player_id, point_level));
CREATE TABLE IF NOT EXISTS achievement_offline(player_id INTEGER NOT NULL, achieve_id INTEGER NOT NULL,
    PRIMARY KEY(player_id, achieve_id));
CREATE TABLE IF NOT EXISTS achievement_finished(player_id INTEGER NOT NULL, achieve_id INTEGER NOT NULL,
    stage INTEGER NOT NULL, finish_time INTEGER NOT NULL, PRIMARY KEY(player_id, achieve_id, stage));
)sql";

// What an achievement's kind counts.
constexpr long long TEAM_LEVEL = 1;
constexpr long long STAGES_WON = 2;
constexpr long long HEROES_OWNED = 3;

// What an award's status tells the client: taken or awardless levels are passed over.
constexpr long long PASSED_OVER = -1;
constexpr long long NOT_YET = 0;
constexpr long long CAN_TAKE = 1;

// The seeded veteran has taken the award of level 2 and holds points from before the achievement
// list; with the achievements its level and heroes reach (40 points) it stands at 260, level 4.
constexpr long long VETERAN_POINTS = 220;
constexpr long long VETERAN_TAKEN = 2;

const DevTable& levels(DevCall& call) {
    return call.tables().table("achievement_level");
}

long long totalPoints(DevCall& call, long long playerId) {
    auto st = call.store().prepare("SELECT total_points FROM achievement_points WHERE player_id = ?");
    st.bind(1, playerId);
    return st.step() ? st.integer(0) : 0;
}

// The highest level whose points the total reaches; levels are listed from 1 upwards.
long long pointLevel(DevCall& call, long long points) {
    long long level = 0;
    const DevTable& table = levels(call);
    for (const std::string& id : table.ids()) {
        if (table.number(id, "points").value_or(0) > static_cast<double>(points)) break;
        level = std::stoll(id);
    }
    return level;
}

// The level's award as an award list; empty for a level without one.
nlohmann::json levelAwards(DevCall& call, long long level) {
    const DevTable& table = levels(call);
    std::string key = std::to_string(level);
    std::vector<long long> items = splitNumbers(table.text(key, "items").value_or(""));
    std::vector<long long> nums = splitNumbers(table.text(key, "item_nums").value_or(""));
    nlohmann::json awards = nlohmann::json::array();
    for (std::size_t i = 0; i < items.size() && i < nums.size(); ++i) {
        if (items[i] == 0 || nums[i] <= 0) continue;
        nlohmann::json award = {{"table_id", items[i]}, {"item_num", nums[i]}};
        if (items[i] == -1) award["crystal"] = nums[i];
        awards.push_back(std::move(award));
    }
    return awards;
}

bool taken(DevCall& call, long long level) {
    auto st =
        call.store().prepare("SELECT 1 FROM achievement_awards WHERE player_id = ? AND point_level = ?");
    st.bind(1, call.player().id()).bind(2, level);
    return st.step();
}

void markTaken(DevCall& call, long long level) {
    auto st = call.store().prepare("INSERT INTO achievement_awards(player_id, point_level) VALUES(?, ?)");
    st.bind(1, call.player().id()).bind(2, level);
    st.run();
}

const DevTable& achievements(DevCall& call) {
    return call.tables().table("achievement");
}

long long progressOf(DevCall& call, long long kind) {
    const long long id = call.player().id();
    if (kind == TEAM_LEVEL) return call.player().get("lev", 1);
    const char* sql = kind == STAGES_WON     ? "SELECT COUNT(*) FROM stages WHERE player_id = ? AND star > 0"
                      : kind == HEROES_OWNED ? "SELECT COUNT(*) FROM heroes WHERE player_id = ?"
                                             : nullptr;
    if (!sql) return 0;
    auto st = call.store().prepare(sql);
    st.bind(1, id);
    return st.step() ? st.integer(0) : 0;
}

// A stage's finishing time, 0 while it is not reached.
long long finishTime(DevCall& call, long long achieveId, long long stage) {
    auto st = call.store().prepare(
        "SELECT finish_time FROM achievement_finished WHERE player_id = ? AND achieve_id = ? AND stage = ?");
    st.bind(1, call.player().id()).bind(2, achieveId).bind(3, stage);
    return st.step() ? st.integer(0) : 0;
}

// Each stage the player's state reaches is recorded once, at the time it is first seen, and adds
// its points; a stage stays finished when the state later falls below it. The achievements that
// finished a stage just now.
std::vector<long long> recordFinished(DevCall& call) {
    const long long id = call.player().id();
    const DevTable& table = achievements(call);
    long long earned = 0;
    std::vector<long long> finished;
    for (const std::string& row : table.ids()) {
        const long long achieveId = std::stoll(row);
        const long long progress =
            progressOf(call, static_cast<long long>(table.number(row, "kind").value_or(0)));
        const std::vector<long long> targets = splitNumbers(table.text(row, "targets").value_or(""));
        const std::vector<long long> points = splitNumbers(table.text(row, "points").value_or(""));
        for (std::size_t i = 0; i < targets.size(); ++i) {
            const auto stage = static_cast<long long>(i) + 1;
            if (progress < targets[i] || finishTime(call, achieveId, stage) != 0) continue;
            auto st = call.store().prepare(
                "INSERT INTO achievement_finished(player_id, achieve_id, stage, finish_time) VALUES(?, ?, ?, "
                "?)");
            st.bind(1, id).bind(2, achieveId).bind(3, stage).bind(4, std::max(call.now(), 1LL));
            st.run();
            if (i < points.size()) earned += points[i];
            if (finished.empty() || finished.back() != achieveId) finished.push_back(achieveId);
        }
    }
    if (earned == 0) return finished;
    auto add = call.store().prepare(
        "INSERT INTO achievement_points(player_id, total_points) VALUES(?, ?) "
        "ON CONFLICT(player_id) DO UPDATE SET total_points = total_points + excluded.total_points");
    add.bind(1, id).bind(2, earned);
    add.run();
    return finished;
}

// {achieve_id, complete_time (one time per stage, 0 for none yet), progress} of every achievement.
nlohmann::json records(DevCall& call) {
    const DevTable& table = achievements(call);
    nlohmann::json list = nlohmann::json::array();
    for (const std::string& row : table.ids()) {
        const long long achieveId = std::stoll(row);
        const std::size_t stages = splitNumbers(table.text(row, "targets").value_or("")).size();
        nlohmann::json times = nlohmann::json::array();
        for (std::size_t i = 0; i < stages; ++i)
            times.push_back(finishTime(call, achieveId, static_cast<long long>(i) + 1));
        list.push_back(
            {{"achieve_id", achieveId},
             {"complete_time", times},
             {"progress", progressOf(call, static_cast<long long>(table.number(row, "kind").value_or(0)))}});
    }
    return list;
}

nlohmann::json baseInfo(DevCall& call) {
    const long long id = call.player().id();
    const long long points = totalPoints(call, id);
    const long long level = pointLevel(call, points);
    nlohmann::json statuses = nlohmann::json::array();
    for (const std::string& row : levels(call).ids()) {
        long long l = std::stoll(row);
        if (levelAwards(call, l).empty() || taken(call, l))
            statuses.push_back(PASSED_OVER);
        else
            statuses.push_back(l <= level ? CAN_TAKE : NOT_YET);
    }
    auto ahead = call.store().prepare("SELECT COUNT(*) FROM achievement_points WHERE total_points > ?");
    ahead.bind(1, points);
    long long rank = (ahead.step() ? ahead.integer(0) : 0) + 1;
    return {{"point_level", level}, {"total_points", points}, {"rank", rank}, {"award_status", statuses}};
}

// A stage finished by the request just served is told at the next login. A notice pushed at once
// would open its window over whatever the player is doing, its touches taken.
void tellFinished(DevCall& call) {
    const long long id = call.player().id();
    for (long long achieveId : recordFinished(call)) {
        auto st = call.store().prepare(
            "INSERT OR IGNORE INTO achievement_offline(player_id, achieve_id) VALUES(?, ?)");
        st.bind(1, id).bind(2, achieveId);
        st.run();
    }
}

nlohmann::json loadInfo(DevCall& call) {
    recordFinished(call);
    return {{"achieve_list", records(call)}, {"base_info", baseInfo(call)}};
}

nlohmann::json takeAward(DevCall& call) {
    const long long level = call.whole("point_level", range::INDEX);
    recordFinished(call);
    nlohmann::json awards = levelAwards(call, level);
    if (level < 2 || awards.empty() || awards.front().value("table_id", 0LL) <= 0)
        call.refuse(code::BAD_REQUEST);
    if (level > pointLevel(call, totalPoints(call, call.player().id()))) call.refuse(code::NOT_REACHED);
    if (taken(call, level)) call.refuse(code::ALREADY_CLAIMED);
    markTaken(call, level);
    grantAwards(call, awards);
    return {{"awards", awards}, {"base_info", baseInfo(call)}};
}

// The achievements finished since the last login, each told once.
nlohmann::json offlineIds(DevCall& call) {
    const long long id = call.player().id();
    auto st = call.store().prepare(
        "SELECT achieve_id FROM achievement_offline WHERE player_id = ? ORDER BY achieve_id");
    st.bind(1, id);
    nlohmann::json ids = nlohmann::json::array();
    while (st.step()) ids.push_back(st.integer(0));
    auto clear = call.store().prepare("DELETE FROM achievement_offline WHERE player_id = ?");
    clear.bind(1, id);
    clear.run();
    return ids;
}

// The achievements the server finds finished now, each once: a check the client asks for.
nlohmann::json checkAchievements(DevCall& call) {
    return {{"achieve_ids", recordFinished(call)}, {"base_info", baseInfo(call)}};
}

nlohmann::json offlineInfo(DevCall& call) {
    return {{"achieve_ids", offlineIds(call)}};
}

void seed(DevCall& call, bool veteran) {
    const long long id = call.player().id();
    auto st = call.store().prepare("INSERT INTO achievement_points(player_id, total_points) VALUES(?, ?)");
    st.bind(1, id).bind(2, veteran ? VETERAN_POINTS : 0);
    st.run();
    if (veteran) markTaken(call, VETERAN_TAKEN);
    // What a new account starts with is no news.
    recordFinished(call);
}

}  // namespace

void registerAchievementHandlers(DevRegistry& r) {
    r.schema(SCHEMA);
    r.handle(mid::LOAD_ACHIEVEMENT_INFO, loadInfo);
    r.handle(mid::GET_ACHIEVEMENT_AWARD, takeAward);
    r.handle(mid::GET_OFFLINE_INFO, offlineInfo);
    r.handle(mid::CHECK_ACHIEVEMENT, checkAchievements);
    r.seed(seed);
    r.afterRequest(tellFinished);
    // The login answer carries the bare list.
    r.startUp(mid::GET_OFFLINE_INFO, offlineIds);
}

}  // namespace ozu::dev
