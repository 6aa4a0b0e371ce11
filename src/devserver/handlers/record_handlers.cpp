// The player's fight records: arena and peak-arena reports and the day's world bosses with the
// player's own challenge counts and fights. Only what the store holds is answered: a player who fought none
// of them gets empty lists.
#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "app/net/message_ids.h"
#include "devserver/dev_battle.h"
#include "devserver/dev_boss_damage.h"
#include "devserver/dev_call.h"
#include "devserver/dev_heroes.h"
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
constexpr long long BOSS_CLOSED = 37601;
constexpr long long NO_BOSS_FIGHT = 37602;
constexpr long long BOSS_DEFEATED = 37603;
// What a fight earns: a tenth of the damage in mana (up to the day's limit) and a fixed purse of
// boss coins.
constexpr long long DAMAGE_PER_MANA = 10;
constexpr long long COINS_PER_FIGHT = 10;
const char* WORLD_BOSS_FUNCTION = "32";

// A world boss fight the player has started and not yet reported: one at a time.
const char* SESSION_SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS world_boss_sessions(player_id INTEGER PRIMARY KEY, day INTEGER NOT NULL,
    boss_index INTEGER NOT NULL);
)sql";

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

// The tries with the day's damage, its mana and the player's place on the boss's board.
nlohmann::json fullSelfInfo(DevCall& call, long long day, long long index) {
    nlohmann::json self = selfInfo(call, triesOf(call, day, index));
    const long long me = call.player().id();
    const BossDamage dealt = bossDamageOf(call.store(), day, index, me);
    self["daily_mana_coin"] = dealt.mana;
    self["rank_info"] = {{"my_score", dealt.damage}, {"my_rank", bossPlaceOf(call.store(), day, index, me)}};
    return self;
}

// The player one place ahead on the boss's board, for the end panel to aim at; nothing when the
// player leads or is not on it.
nlohmann::json rankTips(DevCall& call, long long day, long long index) {
    const auto board = bossDamageBoard(call.store(), day, index);
    const long long me = call.player().id();
    for (std::size_t k = 1; k < board.size(); ++k) {
        if (board[k].first != me) continue;
        const auto ahead = DevPlayer::load(call.store(), board[k - 1].first);
        if (!ahead) break;
        return {
            {"rank", static_cast<long long>(k)},         {"damage", board[k - 1].second},
            {"player_name", ahead->text("player_name")}, {"lev", ahead->get("lev", 1)},
            {"avatar_id", ahead->get("avatar_id")},      {"avatar_frame_id", ahead->get("avatar_frame_id")}};
    }
    return nlohmann::json::object();
}

// A bought try for one of the day's bosses: as often as the VIP level allows, each at the day's
// next price.
nlohmann::json buyChallengeTimes(DevCall& call) {
    const long long index = call.whole("boss_index", range::INDEX);
    const long long day = DevRules::dayOf(call.now());
    // A try bought before the mode opens could not be used.
    if (!call.rules().isFuncOpen(call.player(), WORLD_BOSS_FUNCTION)) call.refuse(code::LEVEL_TOO_LOW);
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

// The day's boss of an index, or a refusal for any other index.
Boss bossOfIndex(DevCall& call, long long day, long long index) {
    for (const Boss& boss : bossesOf(call, day))
        if (boss.index == index) return boss;
    call.refuse(code::BAD_REQUEST);
}

// Seconds since midnight at the boss table's zone.
long long recordSecondOfDay(long long now) {
    const long long s = (now + DevRules::ZONE_OFFSET) % 86400;
    return s < 0 ? s + 86400 : s;
}

void saveTries(DevCall& call, long long day, long long index, const Tries& t) {
    auto st = call.store().prepare(
        "INSERT INTO world_boss_players(player_id, day, boss_index, buy_times, used_times) VALUES(?, ?, ?, "
        "?, ?) ON CONFLICT(player_id, day, boss_index) DO UPDATE SET buy_times = excluded.buy_times, "
        "used_times = excluded.used_times");
    st.bind(1, call.player().id()).bind(2, day).bind(3, index).bind(4, t.bought).bind(5, t.used);
    st.run();
}

nlohmann::json bossRecord(long long index, long long hp, long long total) {
    return {{"boss_index", index}, {"hp", hp}, {"total_hp", total}};
}

// A fight against one of the day's bosses, in its open hours, with a try left: the try is used at
// the start, so a fight left unfinished is not given back.
nlohmann::json recordStartFight(DevCall& call) {
    const long long index = call.whole("boss_index", range::INDEX);
    const long long day = DevRules::dayOf(call.now());
    const Boss boss = bossOfIndex(call, day, index);
    if (!call.rules().isFuncOpen(call.player(), WORLD_BOSS_FUNCTION)) call.refuse(code::LEVEL_TOO_LOW);
    const DevTable& table = call.tables().table("world_boss");
    const long long second = recordSecondOfDay(call.now());
    const auto from = static_cast<long long>(table.number(boss.row, "open_time_start").value_or(0));
    const auto to = static_cast<long long>(table.number(boss.row, "open_time_end").value_or(0));
    // Both ends are inside the open hours, as the screen's clock shows them.
    if (second < from || second > to) call.refuse(BOSS_CLOSED);
    Tries t = triesOf(call, day, index);
    if (selfInfo(call, t)["challenge_times"].get<long long>() <= 0) call.refuse(code::NO_USES_LEFT);
    auto [hp, total] = bossHp(call, day, boss);
    if (hp <= 0) call.refuse(BOSS_DEFEATED);
    ++t.used;
    saveTries(call, day, index, t);
    auto st = call.store().prepare(
        "INSERT INTO world_boss_sessions(player_id, day, boss_index) VALUES(?, ?, ?) ON CONFLICT(player_id) "
        "DO "
        "UPDATE SET day = excluded.day, boss_index = excluded.boss_index");
    st.bind(1, call.player().id()).bind(2, day).bind(3, index);
    st.run();
    return {{"boss_info", bossRecord(index, hp, total)}};
}

// The damage of the fight the player started: never more than the boss has left, never less than
// nothing, and refused when the reported team could not have dealt it. The first result closes the
// fight.
nlohmann::json recordFightResult(DevCall& call) {
    const long long index = call.whole("boss_index", range::INDEX);
    const long long damage = std::max(0LL, call.whole("damage", range::INT32));
    auto session =
        call.store().prepare("SELECT day, boss_index FROM world_boss_sessions WHERE player_id = ?");
    session.bind(1, call.player().id());
    if (!session.step() || session.integer(1) != index) call.refuse(NO_BOSS_FIGHT);
    if (damage > teamDamageBound(call, call.idList("formation", TEAM_SIZE))) call.refuse(code::BAD_REQUEST);
    const long long day = session.integer(0);
    auto close = call.store().prepare("DELETE FROM world_boss_sessions WHERE player_id = ?");
    close.bind(1, call.player().id());
    close.run();
    const Boss boss = bossOfIndex(call, day, index);
    auto [hp, total] = bossHp(call, day, boss);
    const long long dealt = std::min(damage, hp);
    auto st = call.store().prepare("UPDATE world_bosses SET hp = ? WHERE day = ? AND boss_index = ?");
    st.bind(1, hp - dealt).bind(2, day).bind(3, index);
    st.run();
    DevPlayer& p = call.player();
    const auto limit = static_cast<long long>(call.tables().misc("world_boss_mana_limited").value_or(0));
    const long long before = bossDamageOf(call.store(), day, index, p.id()).mana;
    const long long mana = std::clamp(dealt / DAMAGE_PER_MANA, 0LL, std::max(0LL, limit - before));
    addBossDamage(call.store(), day, index, p.id(), dealt, mana);
    p.add("mana", mana);
    p.add("world_boss_coin", COINS_PER_FIGHT);
    nlohmann::json award = nlohmann::json::array();
    if (mana > 0) award.push_back({{"item", "mana"}, {"num", mana}});
    award.push_back({{"item", "world_boss_coin"}, {"num", COINS_PER_FIGHT}});
    nlohmann::json self = fullSelfInfo(call, day, index);
    self["damage"] = dealt;
    return {{"boss_info", bossRecord(index, hp - dealt, total)},
            {"self_info", {{std::to_string(index), self}}},
            {"award", award},
            {"rank_tips", rankTips(call, day, index)}};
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
            {"total_hp", total}};
        self[key] = fullSelfInfo(call, day, boss.index);
    }
    return {{"boss_infos", bosses}, {"self_info", self}};
}

namespace {

// The one-boss summary of WORLD_BOSS: the boss shown now, else the day's first.
nlohmann::json worldBossSummary(DevCall& call) {
    const long long day = DevRules::dayOf(call.now());
    const std::vector<Boss> bosses = bossesOf(call, day);
    if (bosses.empty()) return nlohmann::json::object();
    const DevTable& table = call.tables().table("world_boss");
    const long long second = recordSecondOfDay(call.now());
    Boss shown = bosses.front();
    for (const Boss& boss : bosses) {
        const auto from = static_cast<long long>(table.number(boss.row, "show_time_start").value_or(0));
        const auto to = static_cast<long long>(table.number(boss.row, "show_time_end").value_or(0));
        if (from <= second && second <= to) shown = boss;
    }
    const long long me = call.player().id();
    const Tries t = triesOf(call, day, shown.index);
    const nlohmann::json self = selfInfo(call, t);
    return {{"total_hurt", bossDamageOf(call.store(), day, shown.index, me).damage},
            {"total_rank", bossPlaceOf(call.store(), day, shown.index, me)},
            {"challenge_times", self["challenge_times"]},
            {"buy_times", t.bought},
            {"can_sweep", 0},
            {"boss_info", {{"boss_id", wholeRowId(shown.row)}, {"boss_brave", 0}}}};
}

}  // namespace

void registerRecordHandlers(DevRegistry& r) {
    r.schema(SCHEMA);
    r.handle(mid::LOAD_ARENA_FIGHT_RECORDS, [](DevCall& call) {
        return nlohmann::json{{"records", recordsOf(call, ARENA)}};
    });
    r.handle(mid::PEAK_RECORDS, [](DevCall& call) {
        return nlohmann::json{{"records", recordsOf(call, PEAK)}};
    });
    r.handle(mid::WORLD_BOSS_GET_INFO, worldBossInfo);
    r.handle(mid::WORLD_BOSS, worldBossSummary);
    r.startUp(mid::WORLD_BOSS);
    r.handle(mid::WORLD_BOSS_BUY_CHALLENGE_TIMES, buyChallengeTimes);
    r.schema(SESSION_SCHEMA);
    r.schema(BOSS_DAMAGE_SCHEMA);
    r.handle(mid::WORLD_BOSS_START_FIGHT, recordStartFight);
    r.handle(mid::WORLD_BOSS_FIGHT_RESULT, recordFightResult);
    r.startUp(mid::LOAD_ARENA_FIGHT_RECORDS);
    r.startUp(mid::PEAK_RECORDS);
}

}  // namespace ozu::dev
