// The new-year boss: one boss all players wear down, then the next of the boss table. Each fight
// (a challenge with a team, or a sweep that sends the last team again) costs one of the day's
// challenges; more are bought with crystals. The battle library judges every fight: the damage is
// what the team takes off the boss, never more than it has left.
//
// Rules: the day's challenges are the boss's `challenge_times` plus those bought that day, less
// those used; at most MOST_BUYS a day, each at the boss's `buy_cost`. A sweep needs a team kept by
// an earlier challenge. The thief ranking is everyone's best single fight.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_fights.h"
#include "devserver/dev_heroes.h"
#include "devserver/dev_items.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_rules.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "devserver/dev_tables.h"

namespace ozu::dev {

// Named, not anonymous: the handler files are built together.
namespace nian_boss_store {

const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS nian_bosses(boss_id INTEGER PRIMARY KEY, hp INTEGER NOT NULL,
    fights INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS nian_boss_players(player_id INTEGER PRIMARY KEY, day INTEGER NOT NULL,
    used INTEGER NOT NULL, bought INTEGER NOT NULL, total_hurt INTEGER NOT NULL,
    best_hurt INTEGER NOT NULL, team TEXT NOT NULL);
)sql";

constexpr long long MOST_BUYS = 3;
constexpr long long ALL_BOSSES_FALLEN = 38700;
constexpr int BOSS_FIGHT = 2;
constexpr std::size_t TOP_LIST = 10;

struct Player {
    long long day = 0, used = 0, bought = 0, totalHurt = 0, bestHurt = 0;
    std::vector<long long> team;
};

struct Boss {
    long long id = 0, hp = 0, fights = 0, index = 0;
};

const DevTable& bosses(DevCall& call) {
    return call.tables().table("nian_boss");
}

long long tableNumber(DevCall& call, long long boss, const char* column) {
    return static_cast<long long>(bosses(call).number(boss, column).value_or(0));
}

// The first boss still standing; the last one, fallen, once every boss is.
Boss currentBoss(DevCall& call) {
    Boss b;
    long long index = 0;
    for (const std::string& row : bosses(call).ids()) {
        const long long id = std::stoll(row);
        ++index;
        auto st = call.store().prepare("SELECT hp, fights FROM nian_bosses WHERE boss_id = ?");
        st.bind(1, id);
        b = {id, tableNumber(call, id, "hp"), 0, index};
        if (st.step()) {
            b.hp = st.integer(0);
            b.fights = st.integer(1);
        }
        if (b.hp > 0) return b;
    }
    return b;
}

void saveBoss(DevCall& call, const Boss& b) {
    auto st = call.store().prepare("INSERT OR REPLACE INTO nian_bosses(boss_id, hp, fights) VALUES(?, ?, ?)");
    st.bind(1, b.id).bind(2, b.hp).bind(3, b.fights);
    st.run();
}

// The player's record; a new game day starts with nothing used or bought.
Player playerOf(DevCall& call) {
    Player p;
    const long long today = DevRules::dayOf(call.now());
    auto st = call.store().prepare(
        "SELECT day, used, bought, total_hurt, best_hurt, team FROM nian_boss_players WHERE player_id = ?");
    st.bind(1, call.player().id());
    if (st.step()) {
        p = {st.integer(0), st.integer(1), st.integer(2),
             st.integer(3), st.integer(4), splitNumbers(st.text(5))};
    }
    if (p.day != today) {
        p.day = today;
        p.used = p.bought = 0;
    }
    return p;
}

void savePlayer(DevCall& call, const Player& p) {
    auto st = call.store().prepare(
        "INSERT OR REPLACE INTO nian_boss_players(player_id, day, used, bought, total_hurt, best_hurt, team) "
        "VALUES(?, ?, ?, ?, ?, ?, ?)");
    st.bind(1, call.player().id())
        .bind(2, p.day)
        .bind(3, p.used)
        .bind(4, p.bought)
        .bind(5, p.totalHurt)
        .bind(6, p.bestHurt)
        .bind(7, joinNumbers(p.team));
    st.run();
}

long long challengesLeft(DevCall& call, const Player& p, const Boss& b) {
    return std::max(0LL, tableNumber(call, b.id, "challenge_times") + p.bought - p.used);
}

// Place from 1 by a column, -1 without a score.
long long placeBy(DevCall& call, const char* column, long long score) {
    if (score <= 0) return -1;
    auto st =
        call.store().prepare(std::string("SELECT COUNT(*) FROM nian_boss_players WHERE ") + column + " > ?");
    st.bind(1, score);
    return (st.step() ? st.integer(0) : 0) + 1;
}

nlohmann::json board(DevCall& call, const char* column) {
    nlohmann::json list = nlohmann::json::array();
    auto st =
        call.store().prepare(std::string("SELECT player_id, ") + column + " FROM nian_boss_players WHERE " +
                             column + " > 0 ORDER BY " + column + " DESC, player_id LIMIT ?");
    st.bind(1, static_cast<long long>(TOP_LIST));
    while (st.step()) {
        const long long id = st.integer(0);
        const std::optional<DevPlayer> who = DevPlayer::load(call.store(), id);
        list.push_back({{"rank", static_cast<long long>(list.size()) + 1},
                        {"player_id", id},
                        {"player_name", who ? who->text("player_name") : std::string()},
                        {"damage", st.integer(1)}});
    }
    return list;
}

nlohmann::json bossInfo(const Boss& b) {
    return {{"boss_id", b.id}, {"boss_brave", b.hp}, {"fire_num", b.fights}, {"period", b.index}};
}

nlohmann::json loadBoss(DevCall& call) {
    const Boss b = currentBoss(call);
    const Player p = playerOf(call);
    return {{"total_hurt", p.totalHurt},
            {"total_rank", placeBy(call, "total_hurt", p.totalHurt)},
            {"challenge_times", challengesLeft(call, p, b)},
            {"buy_times", p.bought},
            {"can_sweep", p.team.empty() ? 0 : 1},
            {"top_info", board(call, "total_hurt")},
            {"boss_info", bossInfo(b)}};
}

nlohmann::json buyTimes(DevCall& call) {
    const Boss b = currentBoss(call);
    Player p = playerOf(call);
    if (p.bought >= MOST_BUYS) call.refuse(code::NO_USES_LEFT);
    spendCrystal(call, tableNumber(call, b.id, "buy_cost"));
    ++p.bought;
    savePlayer(call, p);
    return {{"challenge_times", challengesLeft(call, p, b)}, {"buy_times", p.bought}};
}

// A challenge names its team; a sweep sends none and fights with the last one.
nlohmann::json sweep(DevCall& call) {
    Boss b = currentBoss(call);
    if (b.hp <= 0) call.refuse(ALL_BOSSES_FALLEN);
    Player p = playerOf(call);
    std::vector<long long> team =
        call.params().contains("formation") ? call.idList("formation", TEAM_SIZE) : p.team;
    if (team.empty()) {
        call.server().log("devserver: new-year boss sweep without a team of its own or an earlier one");
        call.refuse(code::BAD_REQUEST);
    }
    if (challengesLeft(call, p, b) <= 0) call.refuse(code::NO_USES_LEFT);
    nlohmann::json attackers = nlohmann::json::array();
    for (std::size_t i = 0; i < team.size(); ++i) {
        if (std::find(team.begin(), team.begin() + static_cast<long>(i), team[i]) !=
            team.begin() + static_cast<long>(i))
            call.refuse(code::BAD_REQUEST);
        nlohmann::json hero = ownHero(call, team[i]);
        hero["partner_id"] = team[i];
        attackers.push_back(std::move(hero));
    }
    const nlohmann::json boss = nlohmann::json::array(
        {{{"id", tableNumber(call, b.id, "monster_id")}, {"hp", static_cast<double>(b.hp)}, {"mp", 0}}});
    const long long seed = call.now() * 7919 + call.player().id() * 31 + b.fights;
    std::optional<Fought> fought = runFight(call, BOSS_FIGHT, attackers, boss, seed);
    if (!fought) call.refuse(code::UNKNOWN);
    const long long damage = std::clamp(static_cast<long long>(fought->damage), 0LL, b.hp);
    b.hp -= damage;
    ++b.fights;
    saveBoss(call, b);
    ++p.used;
    p.totalHurt = call.plus(p.totalHurt, damage);
    p.bestHurt = std::max(p.bestHurt, damage);
    p.team = team;
    savePlayer(call, p);
    return {{"total_rank", placeBy(call, "total_hurt", p.totalHurt)},
            {"challenge_times", challengesLeft(call, p, b)},
            {"boss_info",
             {{"total_hurt", p.totalHurt},
              {"damage", damage},
              {"pre_info", {{"boss_id", b.id}, {"damage", damage}, {"won", fought->won ? 1 : 0}}}}}};
}

nlohmann::json thiefRank(DevCall& call) {
    const Player p = playerOf(call);
    return {{"rank_list", board(call, "best_hurt")},
            {"self_rank", placeBy(call, "best_hurt", p.bestHurt)},
            {"self_damage", p.bestHurt}};
}

}  // namespace nian_boss_store

void registerNianBossHandlers(DevRegistry& r) {
    using namespace nian_boss_store;
    r.schema(SCHEMA);
    r.handle(mid::NIAN_BOSS, loadBoss);
    r.handle(mid::NIAN_BOSS_BUY_TIMES, buyTimes);
    r.handle(mid::NIAN_BOSS_SWEEP, sweep);
    r.handle(mid::THIEF_BOSS_RANK, thiefRank);
}

}  // namespace ozu::dev
