// The dragon-boat race: a few races a day, more bought with crystals, each run against the other
// players the server draws, and daily ranks by the best race time.
//
// Rules: DAILY_RACES a game day plus those bought (at most MOST_BUYS a day, each at the misc
// setting `dragonBoatBuyTimesCost`). A start takes a race and opens it; its end reports the time,
// which is refused when shorter than FASTEST_RACE or longer than the race has been running. Days
// are counted from the first game day any race ran (day 1); the entry "-1" holds everyone's best.
#include <algorithm>
#include <optional>
#include <string>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_items.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_rules.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "devserver/dev_tables.h"

namespace ozu::dev {

// Named, not anonymous: the handler files are built together.
namespace dragon_boat_store {

// Keeps the day's race counts, the open race and the best times in tables. Starting a race spends
// one of the day's races and writes an open-race row; ending it needs that row, deletes it and
// files the time under the festival day. The rankings are worked out from the stored times on
// request. The daily counts start over when a read finds an older day, so no day turn is
// registered. A refusal must end the request, since the code after it assumes the check passed.
const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS dragon_boat_players(player_id INTEGER PRIMARY KEY, day INTEGER NOT NULL,
    used INTEGER NOT NULL, bought INTEGER NOT NULL, boat_id INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS dragon_boat_races(player_id INTEGER PRIMARY KEY, boat_id INTEGER NOT NULL,
    started INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS dragon_boat_times(player_id INTEGER NOT NULL, day INTEGER NOT NULL,
    cost_time INTEGER NOT NULL, PRIMARY KEY(player_id, day));
CREATE TABLE IF NOT EXISTS dragon_boat_first_day(id INTEGER PRIMARY KEY CHECK(id = 1), day INTEGER NOT NULL);
)sql";

constexpr long long DAILY_RACES = 3;
constexpr long long MOST_BUYS = 5;
constexpr long long BOATS = 3;
constexpr long long RIVALS = 2;
constexpr long long FASTEST_RACE = 20;
constexpr long long NO_RACE = 38710;
constexpr long long TOP_LIST = 10;
constexpr long long EVERY_DAY = -1;

struct Racer {
    long long day = 0, used = 0, bought = 0, boat = 1;
};

Racer racerOf(DevCall& call) {
    Racer r;
    const long long today = DevRules::dayOf(call.now());
    auto st = call.store().prepare(
        "SELECT day, used, bought, boat_id FROM dragon_boat_players WHERE player_id = ?");
    st.bind(1, call.player().id());
    // The braces fill the fields in the order they are declared, so the columns of the query must
    // stay in the order of Racer.
    if (st.step()) r = {st.integer(0), st.integer(1), st.integer(2), st.integer(3)};
    // A row from an earlier day gets its counts back to 0 but keeps the boat. The reset is in the
    // returned copy until saveRacer() writes it, so reading alone leaves the row as it was.
    if (r.day != today) {
        r.day = today;
        r.used = r.bought = 0;
    }
    return r;
}

void saveRacer(DevCall& call, const Racer& r) {
    auto st = call.store().prepare(
        "INSERT OR REPLACE INTO dragon_boat_players(player_id, day, used, bought, boat_id) VALUES(?, ?, ?, "
        "?, ?)");
    st.bind(1, call.player().id()).bind(2, r.day).bind(3, r.used).bind(4, r.bought).bind(5, r.boat);
    st.run();
}

// With 2 bought and 4 used, 3 + 2 - 4 leaves 1.
long long racesLeft(const Racer& r) {
    return std::max(0LL, DAILY_RACES + r.bought - r.used);
}

// The festival day of today, from 1; the first race of all fixes day 1.
long long festivalDay(DevCall& call, bool fix) {
    const long long today = DevRules::dayOf(call.now());
    auto st = call.store().prepare("SELECT day FROM dragon_boat_first_day WHERE id = 1");
    // With day 1 fixed at game day 100, game day 102 gives 102 - 100 + 1 = 3.
    if (st.step()) return today - st.integer(0) + 1;
    // Readers pass false and get 0 before the first race, which leaves the table empty and gives
    // rankInfo() no days to list.
    if (fix) {
        auto add = call.store().prepare("INSERT INTO dragon_boat_first_day(id, day) VALUES(1, ?)");
        add.bind(1, today);
        add.run();
        return 1;
    }
    return 0;
}

// Festival days start at 1, so EVERY_DAY and other values below 1 share the key of the overall
// ranking.
std::string dayKey(long long day) {
    return day <= 0 ? "-1" : std::to_string(day);
}

// Best times of a day (or of all days), fastest first, one per player.
std::vector<std::pair<long long, long long>> standings(DevCall& call, long long day) {
    std::vector<std::pair<long long, long long>> out;
    auto st =
        day == EVERY_DAY
            ? call.store().prepare(
                  "SELECT player_id, MIN(cost_time) AS t FROM dragon_boat_times GROUP BY player_id ORDER BY "
                  "t, "
                  "player_id")
            : call.store().prepare(
                  "SELECT player_id, cost_time FROM dragon_boat_times WHERE day = ? ORDER BY cost_time, "
                  "player_id");
    // The overall query has no placeholder to bind. In both queries equal times are ordered by
    // player id, so places do not shift between requests.
    if (day != EVERY_DAY) st.bind(1, day);
    while (st.step()) out.emplace_back(st.integer(0), st.integer(1));
    return out;
}

// The rank entry and the self-rank list of one day: the top of the day and the player's own place.
void rankDay(DevCall& call, long long day, nlohmann::json& rank, nlohmann::json& selfRank) {
    const auto list = standings(call, day);
    // Stays 0 when the player has no time in this ranking.
    long long mine = 0;
    nlohmann::json entries = nlohmann::json::array();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const long long place = static_cast<long long>(i) + 1;
        const bool me = list[i].first == call.player().id();
        if (me) mine = place;
        // The scan goes on past the top ten to find the player's own place: someone ranked 14th
        // gets eleven entries, the last with rank 14.
        if (place > TOP_LIST && !me) continue;
        const std::optional<DevPlayer> who = DevPlayer::load(call.store(), list[i].first);
        entries.push_back({{"rank", place},
                           {"cost_time", list[i].second},
                           {"player_id", list[i].first},
                           {"player_name", who ? who->text("player_name") : std::string()}});
    }
    rank[dayKey(day)] = {{"self_rank", mine}};
    selfRank[dayKey(day)] = std::move(entries);
}

nlohmann::json rankInfo(DevCall& call) {
    nlohmann::json rank = nlohmann::json::object(), selfRank = nlohmann::json::object();
    rankDay(call, EVERY_DAY, rank, selfRank);
    // A day without races still gets an entry, with place 0 and an empty list. One ranking is read
    // per festival day, so the answer grows as the festival goes on.
    for (long long day = 1; day <= festivalDay(call, false); ++day) rankDay(call, day, rank, selfRank);
    return {{"rank", rank}, {"self_rank", selfRank}};
}

nlohmann::json loadInfo(DevCall& call) {
    const Racer r = racerOf(call);
    nlohmann::json out = rankInfo(call);
    out["times"] = racesLeft(r);
    out["daily_buy_times"] = r.bought;
    out["boat_id"] = r.boat;
    return out;
}

nlohmann::json buyTimes(DevCall& call) {
    Racer r = racerOf(call);
    if (r.bought >= MOST_BUYS) call.refuse(code::NO_USES_LEFT);
    spendCrystal(call, static_cast<long long>(call.tables().misc("dragonBoatBuyTimesCost").value_or(0)));
    ++r.bought;
    saveRacer(call, r);
    return {{"times", racesLeft(r)}, {"daily_buy_times", r.bought}};
}

nlohmann::json partnersOf(DevCall& call, long long playerId) {
    nlohmann::json out = nlohmann::json::array();
    auto st = call.store().prepare(
        "SELECT table_id, record FROM heroes WHERE player_id = ? ORDER BY partner_id LIMIT 3");
    st.bind(1, playerId);
    while (st.step()) {
        // Parsing without exceptions turns broken text into a discarded value, which is not an
        // object; such a hero is shown without a skin and the request goes on.
        const nlohmann::json record = nlohmann::json::parse(st.text(1), nullptr, false);
        const bool skin = record.is_object() && record.value("is_skin_on", 0LL) == 1;
        out.push_back({{"table_id", st.integer(0)},
                       {"is_skin_on", skin ? 1 : 0},
                       {"skin_id", skin ? record.value("skin_id", 0LL) : 0}});
    }
    return out;
}

nlohmann::json racer(DevCall& call, long long playerId, long long boat) {
    const std::optional<DevPlayer> who = DevPlayer::load(call.store(), playerId);
    return {{"player_id", playerId},
            {"boat_id", boat},
            {"player_name", who ? who->text("player_name") : std::string()},
            {"partners", partnersOf(call, playerId)}};
}

nlohmann::json start(DevCall& call) {
    const long long boat = call.whole("boat_id", {1, BOATS});
    Racer r = racerOf(call);
    if (racesLeft(r) <= 0) call.refuse(code::NO_USES_LEFT);
    ++r.used;
    r.boat = boat;
    // The race is spent at the start, so one that is not finished is not given back.
    saveRacer(call, r);
    festivalDay(call, true);
    // There is one open race a player: starting again overwrites the unfinished one and restarts
    // its clock.
    auto open = call.store().prepare(
        "INSERT OR REPLACE INTO dragon_boat_races(player_id, boat_id, started) VALUES(?, ?, ?)");
    open.bind(1, call.player().id()).bind(2, boat).bind(3, call.now());
    open.run();
    nlohmann::json players = nlohmann::json::array({racer(call, call.player().id(), boat)});
    // The rivals are the lowest other player ids that own a hero. With fewer than two of them the
    // list is shorter and the race still starts.
    auto others = call.store().prepare(
        "SELECT DISTINCT player_id FROM heroes WHERE player_id != ? ORDER BY player_id LIMIT ?");
    others.bind(1, call.player().id()).bind(2, RIVALS);
    // Each rival gets the next boat on, wrapping back to 1: when the player takes boat 2, the
    // rivals get (2 + 1 - 1) % 3 + 1 = 3 and (2 + 2 - 1) % 3 + 1 = 1.
    long long lane = 0;
    while (others.step()) players.push_back(racer(call, others.integer(0), (boat + ++lane - 1) % BOATS + 1));
    return {{"match_players", players}, {"times", racesLeft(r)}};
}

nlohmann::json endRace(DevCall& call) {
    auto race = call.store().prepare("SELECT boat_id, started FROM dragon_boat_races WHERE player_id = ?");
    race.bind(1, call.player().id());
    if (!race.step()) call.refuse(NO_RACE);
    const long long boat = race.integer(0);
    const long long ran = call.now() - race.integer(1);
    const long long cost = call.whole("cost_time", range::INT32);
    // Both bounds are allowed: a race started 45 seconds ago accepts 20 to 45. The race row is
    // deleted after this check, so a refused time leaves the race open to be ended again.
    if (cost < FASTEST_RACE || cost > ran) {
        call.server().log("devserver: dragon-boat race time " + std::to_string(cost) + " after " +
                          std::to_string(ran) + " seconds of racing");
        call.refuse(code::BAD_REQUEST);
    }
    auto close = call.store().prepare("DELETE FROM dragon_boat_races WHERE player_id = ?");
    close.bind(1, call.player().id());
    close.run();
    // The time counts for the day the race ends, which may be later than the day it was started.
    const long long day = festivalDay(call, true);
    // A slower race on the same day leaves the stored best alone: 31 after 28 keeps 28.
    auto keep = call.store().prepare(
        "INSERT INTO dragon_boat_times(player_id, day, cost_time) VALUES(?, ?, ?) "
        "ON CONFLICT(player_id, day) DO UPDATE SET cost_time = MIN(cost_time, excluded.cost_time)");
    keep.bind(1, call.player().id()).bind(2, day).bind(3, cost);
    keep.run();
    return {{"rank_info", rankInfo(call)}, {"boat_id", boat}, {"cost_time", cost}};
}

}  // namespace dragon_boat_store

void registerDragonBoatHandlers(DevRegistry& r) {
    using namespace dragon_boat_store;
    r.schema(SCHEMA);
    r.handle(mid::DRAGON_BOAT_LOAD_INFO, loadInfo);
    r.handle(mid::DRAGON_BOAT_BUY_TIMES, buyTimes);
    r.handle(mid::DRAGON_BOAT_START, start);
    r.handle(mid::DRAGON_BOAT_END_BOAT, endRace);
}

}  // namespace ozu::dev
