// The player's fight records: arena and peak-arena reports and the day's world bosses with the
// player's own challenge counts. Only what the store holds is answered: a player who fought none of
// them gets empty lists.
#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_records.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_rules.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "devserver/dev_tables.h"

namespace ozu::dev {

namespace {

const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS arena_records(player_id INTEGER NOT NULL, kind INTEGER NOT NULL, time INTEGER NOT NULL,
    record TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS arena_records_by_player ON arena_records(player_id, kind);
CREATE TABLE IF NOT EXISTS world_bosses(day INTEGER NOT NULL, boss_index INTEGER NOT NULL, hp INTEGER NOT NULL,
    total_hp INTEGER NOT NULL, PRIMARY KEY(day, boss_index));
CREATE TABLE IF NOT EXISTS world_boss_players(player_id INTEGER NOT NULL, day INTEGER NOT NULL,
    boss_index INTEGER NOT NULL, buy_times INTEGER NOT NULL, used_times INTEGER NOT NULL,
    PRIMARY KEY(player_id, day, boss_index));
)sql";

constexpr long long ARENA = 1;
constexpr long long PEAK = 2;
constexpr long long BUY_LIMIT = 31004;

// The player's reports of a kind, newest first.
nlohmann::json recordsOf(DevCall& call, long long kind) {
    nlohmann::json list = nlohmann::json::array();
    auto st = call.store().prepare(
        "SELECT record FROM arena_records WHERE player_id = ? AND kind = ? ORDER BY time DESC, rowid DESC");
    st.bind(1, call.player().id()).bind(2, kind);
    while (st.step()) {
        nlohmann::json record = nlohmann::json::parse(st.text(0), nullptr, false);
        if (record.is_object()) list.push_back(std::move(record));
    }
    return list;
}

// Weekday of a game day, Monday 1: game day 0 was a Thursday.
long long weekdayOf(long long day) {
    return (day + 3) % 7 + 1;
}

struct Boss {
    long long index = 0;
    std::string row;
    long long monster = 0;
};

long long wholeRowId(const std::string& row) {
    long long id = 0;
    std::from_chars(row.data(), row.data() + row.size(), id);
    return id;
}

// The world boss table's bosses of the day, by their index on that day.
std::vector<Boss> bossesOf(DevCall& call, long long day) {
    std::vector<Boss> out;
    const DevTable& table = call.tables().table("world_boss");
    for (const std::string& id : table.ids()) {
        if (static_cast<long long>(table.number(id, "week").value_or(0)) != weekdayOf(day)) continue;
        out.push_back({static_cast<long long>(table.number(id, "day_num").value_or(0)), id,
                       static_cast<long long>(table.number(id, "monster_id").value_or(0))});
    }
    return out;
}

// The boss's strength at the lowest world level (no world level is kept).
long long totalHp(DevCall& call, long long monster) {
    const DevTable& levels = call.tables().table("world_boss_level");
    for (const std::string& id : levels.ids()) {
        if (static_cast<long long>(levels.number(id, "world_boss_id").value_or(0)) == monster)
            return static_cast<long long>(levels.number(id, "world_boss_hp").value_or(0));
    }
    return 0;
}

// The day's boss as the store keeps it, put there at full strength when first asked for.
std::pair<long long, long long> bossHp(DevCall& call, long long day, const Boss& boss) {
    auto st = call.store().prepare("SELECT hp, total_hp FROM world_bosses WHERE day = ? AND boss_index = ?");
    st.bind(1, day).bind(2, boss.index);
    if (st.step()) return {st.integer(0), st.integer(1)};
    const long long total = totalHp(call, boss.monster);
    auto add =
        call.store().prepare("INSERT INTO world_bosses(day, boss_index, hp, total_hp) VALUES(?, ?, ?, ?)");
    add.bind(1, day).bind(2, boss.index).bind(3, total).bind(4, total);
    add.run();
    return {total, total};
}

struct Tries {
    long long bought = 0;
    long long used = 0;
};

Tries triesOf(DevCall& call, long long day, long long index) {
    auto st = call.store().prepare(
        "SELECT buy_times, used_times FROM world_boss_players WHERE player_id = ? AND day = ? AND boss_index "
        "= ?");
    st.bind(1, call.player().id()).bind(2, day).bind(3, index);
    if (!st.step()) return {};
    return {st.integer(0), st.integer(1)};
}

nlohmann::json selfInfo(DevCall& call, const Tries& t) {
    const auto daily = static_cast<long long>(call.tables().misc("world_boss_challenge_time").value_or(0));
    return {{"buy_times", t.bought}, {"challenge_times", std::max(0LL, daily + t.bought - t.used)}};
}

// A bought try for one of the day's bosses: as often as the VIP level allows, each at the day's
// next price.
nlohmann::json buyChallengeTimes(DevCall& call) {
    const long long index = call.whole("boss_index", range::INDEX);
    const long long day = DevRules::dayOf(call.now());
    bool known = false;
    for (const Boss& boss : bossesOf(call, day)) known = known || boss.index == index;
    if (!known) call.refuse(code::BAD_REQUEST);
    DevPlayer& p = call.player();
    Tries t = triesOf(call, day, index);
    const auto allowed = static_cast<long long>(
        call.tables().table("vip").number(p.get("vip"), "world_boss_times").value_or(0));
    if (t.bought >= allowed) call.refuse(BUY_LIMIT);
    auto price = usePrice(call.tables(), "buy_boss_cost", t.bought + 1);
    if (!price) call.refuse(code::BAD_REQUEST);
    if (p.get("crystal") < *price) call.refuse(code::NOT_ENOUGH_CRYSTAL);
    p.add("crystal", -*price);
    ++t.bought;
    auto st = call.store().prepare(
        "INSERT INTO world_boss_players(player_id, day, boss_index, buy_times, used_times) VALUES(?, ?, ?, "
        "?, ?) "
        "ON CONFLICT(player_id, day, boss_index) DO UPDATE SET buy_times = excluded.buy_times");
    st.bind(1, p.id()).bind(2, day).bind(3, index).bind(4, t.bought).bind(5, t.used);
    st.run();
    return {{"challenge_info", selfInfo(call, t)}};
}

}  // namespace

nlohmann::json worldBossInfo(DevCall& call) {
    const long long day = DevRules::dayOf(call.now());
    nlohmann::json bosses = nlohmann::json::object(), self = nlohmann::json::object();
    const DevTable& table = call.tables().table("world_boss");
    for (const Boss& boss : bossesOf(call, day)) {
        auto [hp, total] = bossHp(call, day, boss);
        const std::string key = std::to_string(boss.index);
        bosses[key] = {
            // The client looks the boss's times up by its row of the world boss table.
            {"id", wholeRowId(boss.row)},
            {"boss_index", boss.index},
            {"campaign_id", static_cast<long long>(table.number(boss.row, "campaign_id").value_or(0))},
            {"hp", hp},
            {"total_hp", total},
            {"rank_info", nlohmann::json::array()}};
        self[key] = selfInfo(call, triesOf(call, day, boss.index));
    }
    return {{"boss_infos", bosses}, {"self_info", self}};
}

void registerRecordHandlers(DevRegistry& r) {
    r.schema(SCHEMA);
    r.handle(mid::LOAD_ARENA_FIGHT_RECORDS, [](DevCall& call) {
        return nlohmann::json{{"records", recordsOf(call, ARENA)}};
    });
    r.handle(mid::PEAK_RECORDS, [](DevCall& call) {
        return nlohmann::json{{"records", recordsOf(call, PEAK)}};
    });
    r.handle(mid::WORLD_BOSS_GET_INFO, worldBossInfo);
    r.handle(mid::WORLD_BOSS_BUY_CHALLENGE_TIMES, buyChallengeTimes);
    // This server opens no world boss fight, so no result of one can be taken.
    r.handle(mid::WORLD_BOSS_FIGHT_RESULT,
             [](DevCall& call) -> nlohmann::json { call.refuse(code::BAD_REQUEST); });
    r.startUp(mid::LOAD_ARENA_FIGHT_RECORDS);
    r.startUp(mid::PEAK_RECORDS);
}

}  // namespace ozu::dev
