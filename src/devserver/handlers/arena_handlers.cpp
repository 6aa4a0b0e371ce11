// The arena ladder: every region has one, topped by robots, on which each player holds a rank and a
// defence team. A player challenges one of three opponents the server offers above it, up to five
// times a day with a cool-down after each; the server fights the challenge with the battle library
// and, when the challenger wins against a better rank, the two swap places.
#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/core/enums/notice_type.h"
#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_fight_records.h"
#include "devserver/dev_fights.h"
#include "devserver/dev_heroes.h"
#include "devserver/dev_missions.h"
#include "devserver/dev_mode_records.h"
#include "devserver/dev_player.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_robots.h"
#include "devserver/dev_rules.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "devserver/dev_tables.h"
#include "lib/battle/model/pawn_model.h"

namespace ozu::dev {

namespace {

// Ranks by region (a robot or a player per place, places 1 up without gaps), the robots' records
// (robot numbers of the region from 1), and each player's own arena record.
const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS arena_ranks(region INTEGER NOT NULL, rank INTEGER NOT NULL, player_id INTEGER NOT NULL,
    PRIMARY KEY(region, rank), UNIQUE(region, player_id));
CREATE TABLE IF NOT EXISTS arena_robots(region INTEGER NOT NULL, robot_id INTEGER NOT NULL, record TEXT NOT NULL,
    PRIMARY KEY(region, robot_id));
CREATE TABLE IF NOT EXISTS arena_players(player_id INTEGER PRIMARY KEY, record TEXT NOT NULL);
)sql";

const char* ARENA_FUNCTION = "4";
// A start, a purchase and a new day each set the count to this number; none of them adds to what
// is left.
constexpr long long FULL_CHALLENGES = 5;
// In crystals, for ending one cool-down.
constexpr long long RESET_PRICE = 50;
// Where the seeded veteran stands: inside the robots, with weaker ones below it.
constexpr long long VETERAN_RANK = 150;
// Also the least number of places above the player that a deal draws from, see `dealEnemies`.
constexpr std::size_t OFFERED = 3;
constexpr int LADDER_FIGHT = 1;
// The kind of the arena in the stored fight records.
constexpr long long RECORD_KIND = 1;
// Codes of the arena's refusals (rows of the message table).
constexpr long long OPPONENT_CHANGED = 30003;
constexpr long long COOLING_DOWN = 30021;
constexpr long long PURCHASES_USED = 31004;

// Every ladder query is bound to a region, so players of different regions never meet or swap
// places.
long long regionOf(DevCall& call) {
    return call.player().get("region", 1);
}

// The `false` argument makes the parser return a discarded value in place of an exception; that
// becomes null here, so callers need only test `is_object`.
nlohmann::json parsed(const std::string& text) {
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    return value.is_discarded() ? nlohmann::json() : value;
}

// The ladder.

std::optional<long long> rankOf(DevCall& call, long long region, long long id) {
    auto st = call.store().prepare("SELECT rank FROM arena_ranks WHERE region = ? AND player_id = ?");
    st.bind(1, region).bind(2, id);
    if (!st.step()) return std::nullopt;
    return st.integer(0);
}

// The holder can be a robot or a player: both kinds of id share the `player_id` column, and
// `robotRecord` tells them apart.
std::optional<long long> holderOf(DevCall& call, long long region, long long rank) {
    auto st = call.store().prepare("SELECT player_id FROM arena_ranks WHERE region = ? AND rank = ?");
    st.bind(1, region).bind(2, rank);
    if (!st.step()) return std::nullopt;
    return st.integer(0);
}

// Places have no gaps, so the highest rank is also the number of holders, and the next newcomer's
// place is one more. COALESCE turns the missing maximum of an empty region into 0.
long long ladderSize(DevCall& call, long long region) {
    auto st = call.store().prepare("SELECT COALESCE(MAX(rank), 0) FROM arena_ranks WHERE region = ?");
    st.bind(1, region);
    st.step();
    return st.integer(0);
}

// Replaces whoever holds the place. The upsert covers a clash of places only: an id that still
// holds another place in the region breaks the unique rule, so its old row must be deleted first.
void setRank(DevCall& call, long long region, long long rank, long long id) {
    auto st = call.store().prepare(
        "INSERT INTO arena_ranks(region, rank, player_id) VALUES(?, ?, ?) "
        "ON CONFLICT(region, rank) DO UPDATE SET player_id = excluded.player_id");
    st.bind(1, region).bind(2, rank).bind(3, id);
    st.run();
}

// Two holders change places; the unique holder column is cleared in between.
void swapRanks(DevCall& call, long long region, long long a, long long b) {
    const std::optional<long long> first = holderOf(call, region, a), second = holderOf(call, region, b);
    // A swap needs both places held; if either is empty the ladder stays as it is and no gap
    // opens.
    if (!first || !second) return;
    auto clear = call.store().prepare("DELETE FROM arena_ranks WHERE region = ? AND rank IN (?, ?)");
    clear.bind(1, region).bind(2, a).bind(3, b);
    clear.run();
    setRank(call, region, a, *second);
    setRank(call, region, b, *first);
}

// Gives nothing for an id that is not a robot's, so it also serves as the test for being a robot.
// The number range is checked first, which spares the query for ordinary players.
std::optional<nlohmann::json> robotRecord(DevCall& call, long long region, long long id) {
    if (id <= 0 || id % player_ids::REGION_DIGITS >= player_ids::ROBOT_BELOW) return std::nullopt;
    auto st = call.store().prepare("SELECT record FROM arena_robots WHERE region = ? AND robot_id = ?");
    st.bind(1, region).bind(2, id);
    if (!st.step()) return std::nullopt;
    nlohmann::json record = parsed(st.text(0));
    if (!record.is_object()) return std::nullopt;
    return record;
}

// One robot per row of the robot table, the strongest on top: its level falls with its place, so
// the bottom of the ladder is within a new player's reach.
void seedRobots(DevCall& call, long long region) {
    // Runs once per region: any holder on the ladder stops it. It therefore has to come before the
    // first player is placed, or the region would stay without robots.
    if (ladderSize(call, region) > 0) return;
    const DevTable& robots = call.tables().table("top_robot");
    std::vector<std::string> rows = robots.ids();
    // Highest `npc_level` first; the stable sort keeps the table's order among equal levels.
    std::stable_sort(rows.begin(), rows.end(), [&](const std::string& a, const std::string& b) {
        return robots.number(a, "npc_level").value_or(0) > robots.number(b, "npc_level").value_or(0);
    });
    const RobotLooks looks = robotLooks(call);
    const std::vector<long long> pool = robotHeroes(call);
    const DevTable& partners = call.tables().table("battle_partner");
    // Capped so that robot numbers stay below the bound by which `robotRecord` recognises them.
    const long long count =
        std::min<long long>(static_cast<long long>(rows.size()), player_ids::ROBOT_BELOW - 1);
    for (long long place = 1; place <= count; ++place) {
        const std::string& row = rows[static_cast<std::size_t>(place - 1)];
        // Each robot has its own generator seeded from region and place, so its team, name and
        // avatar do not depend on how many robots were made before it. The order of the draws
        // below matters: moving one changes the results of those after it.
        std::mt19937_64 draw(static_cast<unsigned long long>(region) * 1000003ULL +
                             static_cast<unsigned long long>(place));
        const long long top = static_cast<long long>(robots.number(row, "npc_level").value_or(55));
        // Falls evenly from the full level at place 1 to a small share at the bottom, never under
        // 1. With a top of 55 and 100 robots, place 1 gets 55, place 50 gets 55 * 51 / 100 = 28
        // and place 100 gets 55 / 100 = 0, raised to 1.
        const long long lev = std::max<long long>(1, top * (count + 1 - place) / count);
        // The top quarter fields five heroes, the second quarter four and the lower half three: of
        // 100 robots, places 1 to 25, 26 to 50 and 51 to 100.
        const std::size_t size = place * 4 <= count ? 5 : place * 2 <= count ? 4 : 3;
        std::vector<long long> picks = pool;
        std::shuffle(picks.begin(), picks.end(), draw);
        // The pool may hold fewer heroes than the wanted team, and resizing past its end would add
        // zeros as hero ids.
        picks.resize(std::min(size, picks.size()));
        nlohmann::json heroes = nlohmann::json::array();
        for (std::size_t k = 0; k < picks.size(); ++k)
            heroes.push_back(robotHero(100 + static_cast<long long>(k) + 1, picks[k],
                                       static_cast<long long>(partners.number(picks[k], "star").value_or(1)),
                                       lev));
        const std::string name =
            looks.name(draw, call.tables().translate("ARENA_STAND_IN_DEFENDER") + std::to_string(place));
        const nlohmann::json record = {
            {"player_name", name},
            {"level", lev},
            {"win_times", static_cast<long long>(robots.number(row, "wins").value_or(0))},
            {"avatar_id", looks.avatar(draw)},
            {"avatar_frame_id", 0},
            {"heroes", heroes}};
        auto st = call.store().prepare("INSERT INTO arena_robots(region, robot_id, record) VALUES(?, ?, ?)");
        // The id is built from the starting place but stays with the robot when it is later beaten
        // and moves, so only `arena_ranks` tells where it stands now.
        const long long id = player_ids::robot(region, place);
        st.bind(1, region).bind(2, id).bind(3, record.dump());
        st.run();
        setRank(call, region, place, id);
    }
}

// The player's own record.

nlohmann::json ownHeroes(DevCall& call, long long playerId) {
    // The player's heroes with the lowest ids, at most a full team. It fills the first defence and
    // stands in when none is stored.
    nlohmann::json team = nlohmann::json::array();
    auto st =
        call.store().prepare("SELECT partner_id FROM heroes WHERE player_id = ? ORDER BY partner_id LIMIT ?");
    st.bind(1, playerId).bind(2, static_cast<long long>(TEAM_SIZE));
    while (st.step()) team.push_back(st.integer(0));
    return team;
}

std::optional<nlohmann::json> storedState(DevCall& call, long long playerId) {
    return loadModeRecord(call.store(), "arena_players", playerId);
}

// States are handled as copies, so a change made by any method here is lost unless it is saved
// through this one.
void saveState(DevCall& call, long long playerId, const nlohmann::json& state) {
    saveModeRecord(call.store(), "arena_players", playerId, state);
}

// A player comes onto the ladder below everyone there, with a full day of challenges.
nlohmann::json stateOf(DevCall& call) {
    const long long id = call.player().id();
    if (std::optional<nlohmann::json> kept = storedState(call, id)) return *kept;
    const long long region = regionOf(call);
    seedRobots(call, region);
    // A place may exist before the record does, as when `seedArena` puts the veteran on the
    // ladder, so it is looked up before a new one is given at the bottom.
    std::optional<long long> rank = rankOf(call, region, id);
    if (!rank) {
        rank = ladderSize(call, region) + 1;
        setRank(call, region, *rank, id);
    }
    // `best_rank` starts at the entry place, so arriving earns nothing and only a climb from there
    // pays. The current rank is deliberately absent: it lives in `arena_ranks`, where other
    // players' wins can change it.
    nlohmann::json state = {{"best_rank", *rank},
                            {"defence_formation", ownHeroes(call, id)},
                            {"left_times", FULL_CHALLENGES},
                            {"win_times", 0},
                            {"buy_num", 0},
                            {"last_battle_time", 0},
                            {"rank_diff", 0},
                            {"pet_id", 0},
                            {"deal", 0},
                            {"enemies", nlohmann::json::array()}};
    saveState(call, id, state);
    return state;
}

void seedArena(DevCall& call, bool veteran) {
    const long long region = regionOf(call);
    seedRobots(call, region);
    const long long id = call.player().id();
    // The veteran takes its place from the robot there; a place a player holds is left alone.
    if (veteran && !rankOf(call, region, id)) {
        // On a ladder with fewer places than this there is no holder, and the veteran enters at
        // the bottom through `stateOf` like anyone else.
        const std::optional<long long> robot = holderOf(call, region, VETERAN_RANK);
        if (robot && robotRecord(call, region, *robot)) {
            // The robot is moved to a new last place and not removed, so the ladder stays without
            // gaps. On a ladder of 300, the robot of place 150 goes to 301 and the veteran takes
            // 150. Its old row is deleted first because a holder may appear only once per region.
            const long long end = ladderSize(call, region) + 1;
            auto drop = call.store().prepare("DELETE FROM arena_ranks WHERE region = ? AND rank = ?");
            drop.bind(1, region).bind(2, VETERAN_RANK);
            drop.run();
            setRank(call, region, end, *robot);
            setRank(call, region, VETERAN_RANK, id);
        }
    }
    // Must follow the placing: the record made here takes its `best_rank` from the place held at
    // this moment.
    stateOf(call);
}

long long cooldownOf(DevCall& call) {
    return static_cast<long long>(call.tables().misc("arena_cooldown").value_or(0));
}

// A time of 0 means no fight to wait for, which is also how `resetTimer` ends the wait. With a
// last fight at 1000 and a cool-down of 600, the player waits at 1599 and may fight at 1600.
bool coolingDown(DevCall& call, const nlohmann::json& state) {
    const long long last = state.value("last_battle_time", 0LL);
    return last > 0 && call.now() < last + cooldownOf(call);
}

void requireOpen(DevCall& call) {
    if (!DevRules(call.tables()).isFuncOpen(call.player(), ARENA_FUNCTION)) call.refuse(code::LEVEL_TOO_LOW);
}

// The rank is read from the ladder on every call, since it may have changed through another
// player's fight since the state was saved.
nlohmann::json baseInfo(DevCall& call, const nlohmann::json& state) {
    const long long rank = rankOf(call, regionOf(call), call.player().id()).value_or(0);
    nlohmann::json info = {{"rank", rank}, {"server_time", call.now()}};
    // `at` throws when a key is missing, so a key added to this list must also be present in the
    // records already stored, not just in those `stateOf` creates.
    for (const char* key : {"best_rank", "defence_formation", "left_times", "win_times", "buy_num",
                            "last_battle_time", "rank_diff", "pet_id"})
        info[key] = state.at(key);
    return info;
}

// Opponents.

battle::tables_ptr fightTables(DevCall& call) {
    return battleTables(call.tables().dir());
}

// The power the battle library gives a team.
long long teamPower(DevCall& call, const nlohmann::json& heroes) {
    // Sums the score of each hero's battle model and rounds the total down. A hero the library
    // throws on counts as nothing, so one bad record does not stop the opponent list from loading.
    double total = 0;
    const battle::tables_ptr tables = fightTables(call);
    for (const auto& hero : heroes) {
        try {
            battle::pawn_model model(*tables, hero);
            total += static_cast<double>(model.getAttrScore());
        } catch (const std::exception&) {
        }
    }
    return static_cast<long long>(std::floor(total));
}

// A player's defence as the battle library takes it: the heroes of the stored defence it still
// owns, else its first five.
nlohmann::json defenceOf(DevCall& call, long long playerId) {
    nlohmann::json ids = nlohmann::json::array();
    if (std::optional<nlohmann::json> state = storedState(call, playerId))
        ids = state->value("defence_formation", nlohmann::json::array());
    // Covers both a player without an arena record and one whose stored defence is empty.
    if (ids.empty()) ids = ownHeroes(call, playerId);
    nlohmann::json team = nlohmann::json::array();
    for (const auto& id : ids) {
        // The stored defence holds ids only, and each hero's record is read here, so a hero
        // improved after the defence was set fights in its present state.
        auto st = call.store().prepare("SELECT record FROM heroes WHERE player_id = ? AND partner_id = ?");
        st.bind(1, playerId).bind(2, id.get<long long>());
        // A hero that is gone or has an unreadable record is left out, and the rest of the team
        // still stands.
        if (!st.step()) continue;
        nlohmann::json hero = parsed(st.text(0));
        if (!hero.is_object()) continue;
        hero["partner_id"] = id;
        team.push_back(std::move(hero));
    }
    return team;
}

// `record` is what the client is shown and `team` is what the battle library fights with; `robot`
// tells `arenaFight` whether there is a player whose own record and notice need care.
struct Opponent {
    nlohmann::json record;
    nlohmann::json team;
    bool robot = false;
};

// Gives nothing for an id that has no place in the region or whose player cannot be loaded. Robots
// and players end in the same record fields, so the client needs no distinction; a robot simply
// has no guild.
std::optional<Opponent> opponent(DevCall& call, long long region, long long id) {
    const std::optional<long long> rank = rankOf(call, region, id);
    if (!rank) return std::nullopt;
    Opponent out;
    if (std::optional<nlohmann::json> robot = robotRecord(call, region, id)) {
        out.robot = true;
        out.team = robot->value("heroes", nlohmann::json::array());
        out.record = {{"player_name", robot->value("player_name", "")},
                      {"level", robot->value("level", 1LL)},
                      {"avatar_id", robot->value("avatar_id", 0LL)},
                      {"avatar_frame_id", robot->value("avatar_frame_id", 0LL)},
                      {"win_times", robot->value("win_times", 0LL)},
                      {"guild_id", 0},
                      {"guild_name", ""}};
    } else {
        std::optional<DevPlayer> p = DevPlayer::load(call.store(), id);
        if (!p) return std::nullopt;
        out.team = defenceOf(call, id);
        const std::optional<nlohmann::json> state = storedState(call, id);
        out.record = {{"player_name", p->text("player_name")},
                      {"level", p->get("lev", 1)},
                      {"avatar_id", p->get("avatar_id")},
                      {"avatar_frame_id", p->get("avatar_frame_id")},
                      {"win_times", state ? state->value("win_times", 0LL) : 0},
                      {"guild_id", p->get("guild_id")},
                      {"guild_name", p->text("guild_name")}};
    }
    out.record["player_id"] = id;
    out.record["rank"] = *rank;
    // Worked out from the team on each call and not stored, so it follows changes to a player's
    // heroes.
    out.record["total_force"] = teamPower(call, out.team);
    nlohmann::json heroes = nlohmann::json::array();
    for (const auto& hero : out.team)
        heroes.push_back({{"table_id", hero.value("table_id", 0LL)},
                          {"color", hero.value("color", 1LL)},
                          {"star", hero.value("star", 1LL)},
                          {"level", hero.value("lev", 1LL)}});
    // A short form of the team for display. The stored hero calls its level `lev`, the client's
    // entry calls it `level`.
    out.record["defence_info"] = heroes;
    return out;
}

// Three places above the player's, drawn anew with each deal; near the top, the places around it.
nlohmann::json dealEnemies(DevCall& call, nlohmann::json& state) {
    const long long region = regionOf(call), id = call.player().id();
    const long long rank = rankOf(call, region, id).value_or(ladderSize(call, region));
    const long long size = ladderSize(call, region);
    // The reach grows with the rank so that low players can climb faster. At rank 150 it is 15 and
    // the draw is from places 135 to 149; at rank 20 it is 3, leaving just 17 to 19.
    const long long reach = std::max<long long>(static_cast<long long>(OFFERED), rank / 10);
    std::vector<long long> places;
    for (long long r = std::max<long long>(1, rank - reach); r < rank; ++r) places.push_back(r);
    // Fills up from below when too few places lie above: rank 2 gets 1, 3 and 4, and rank 1 gets
    // 2, 3 and 4. The player's own place is in neither loop. A very short ladder may still give
    // fewer than three.
    for (long long r = rank + 1; places.size() < OFFERED && r <= size; ++r) places.push_back(r);
    // The counter is part of the seed, so the next deal draws afresh. It is changed in the
    // caller's state, which must be saved, or the same draw would come again.
    const long long deal = state.value("deal", 0LL) + 1;
    state["deal"] = deal;
    std::mt19937_64 draw(static_cast<unsigned long long>(id) * 1000003ULL +
                         static_cast<unsigned long long>(deal));
    std::shuffle(places.begin(), places.end(), draw);
    places.resize(std::min(OFFERED, places.size()));
    // After the random choice the places are put back in order, so the offer runs from the best
    // rank down.
    std::sort(places.begin(), places.end());
    nlohmann::json ids = nlohmann::json::array();
    for (long long r : places)
        if (std::optional<long long> holder = holderOf(call, region, r)) ids.push_back(*holder);
    state["enemies"] = ids;
    return ids;
}

// Keeps an offer that is already there and deals only when there is none. The offer stores ids,
// not places, so each opponent is shown with the rank held now, which may differ from the one it
// was drawn at.
nlohmann::json enemyRecords(DevCall& call, nlohmann::json& state) {
    if (!state.contains("enemies") || state["enemies"].empty()) dealEnemies(call, state);
    nlohmann::json list = nlohmann::json::array();
    for (const auto& id : state["enemies"])
        if (std::optional<Opponent> o = opponent(call, regionOf(call), id.get<long long>()))
            list.push_back(std::move(o->record));
    return list;
}

// The handlers.

nlohmann::json loadArena(DevCall& call) {
    requireOpen(call);
    nlohmann::json state = stateOf(call);
    nlohmann::json enemies = enemyRecords(call, state);
    // `enemyRecords` may have dealt a new offer, and `arenaFight` accepts only opponents from the
    // stored one, so what the client is shown has to be saved.
    saveState(call, call.player().id(), state);
    return {{"base_info", baseInfo(call, state)}, {"enemies", enemies}};
}

nlohmann::json loadPlayerList(DevCall& call) {
    requireOpen(call);
    nlohmann::json state = stateOf(call);
    // Dealing first is what makes this a refresh: `enemyRecords` alone would return the old offer.
    dealEnemies(call, state);
    nlohmann::json enemies = enemyRecords(call, state);
    saveState(call, call.player().id(), state);
    return {{"enemies", enemies}};
}

// The whole formation is checked before the state is touched, so a refused request leaves the old
// defence in place. An empty formation is refused, and so is a hero named twice.
nlohmann::json setDefence(DevCall& call) {
    requireOpen(call);
    const nlohmann::json& asked = call.list("formation", TEAM_SIZE);
    if (asked.empty()) call.refuse(code::BAD_REQUEST);
    nlohmann::json ids = nlohmann::json::array();
    std::set<long long> seen;
    for (const auto& v : asked) {
        const long long id = call.wholeOf(v, range::ID);
        ownHero(call, id);
        if (!seen.insert(id).second) call.refuse(code::NO_SUCH_HERO);
        ids.push_back(id);
    }
    nlohmann::json state = stateOf(call);
    state["defence_formation"] = ids;
    saveState(call, call.player().id(), state);
    return {{"base_info", baseInfo(call, state)}};
}

nlohmann::json buyTicket(DevCall& call) {
    requireOpen(call);
    nlohmann::json state = stateOf(call);
    // A purchase brings the day's challenges back: it is for a player who has none left.
    if (state.value("left_times", 0LL) > 0) call.refuse(code::BAD_REQUEST);
    DevPlayer& p = call.player();
    const long long bought = state.value("buy_num", 0LL);
    // The number of purchases a day comes from the player's vip row; without a value there it is 0
    // and every purchase is refused.
    const long long allowed =
        static_cast<long long>(call.tables().table("vip").number(p.get("vip"), "num_arena").value_or(0));
    if (bought >= allowed) call.refuse(PURCHASES_USED);
    // The price belongs to the number of this purchase, counted from 1: with two already bought,
    // the price of the third is looked up.
    const long long price = usePrice(call.tables(), "buy_arena_cost", bought + 1).value_or(0);
    if (p.get("crystal") < price) call.refuse(code::NOT_ENOUGH_CRYSTAL);
    p.add("crystal", -price);
    state["buy_num"] = bought + 1;
    state["left_times"] = FULL_CHALLENGES;
    saveState(call, p.id(), state);
    // `last_battle_time` goes back unchanged: a purchase brings challenges but does not end a
    // running cool-down.
    return {{"left_times", state["left_times"]},
            {"buy_num", state["buy_num"]},
            {"last_battle_time", state["last_battle_time"]}};
}

// Only vip levels whose row has `arena_reset` at 1 may do this. A request with no cool-down
// running is refused before any crystals are taken.
nlohmann::json resetTimer(DevCall& call) {
    requireOpen(call);
    DevPlayer& p = call.player();
    if (call.tables().table("vip").number(p.get("vip"), "arena_reset").value_or(0) != 1)
        call.refuse(code::LEVEL_TOO_LOW);
    nlohmann::json state = stateOf(call);
    if (!coolingDown(call, state)) call.refuse(code::BAD_REQUEST);
    if (p.get("crystal") < RESET_PRICE) call.refuse(code::NOT_ENOUGH_CRYSTAL);
    p.add("crystal", -RESET_PRICE);
    state["last_battle_time"] = 0;
    saveState(call, p.id(), state);
    return {{"last_battle_time", 0}};
}

// Shared by the start of a fight and the fight itself. With no challenges left the player is told
// that first, even during a cool-down.
void requireChallenge(DevCall& call, const nlohmann::json& state) {
    if (state.value("left_times", 0LL) <= 0) call.refuse(code::NO_USES_LEFT);
    if (coolingDown(call, state)) call.refuse(COOLING_DOWN);
}

// Only asks whether a fight may begin; no challenge is used up here. `arenaFight` makes the same
// checks again because it is a separate request.
nlohmann::json startFight(DevCall& call) {
    requireOpen(call);
    requireChallenge(call, stateOf(call));
    return nlohmann::json::object();
}

// The crystals for a new best rank: each place climbed inside a reward band pays the band's rate;
// a climb that pays nothing pays 1.
long long rankReward(DevCall& call, long long oldBest, long long newBest) {
    // The bands must be listed with rising `range`, since each one begins where the one before it
    // ends.
    const DevTable& bands = call.tables().table("arena_reward");
    std::vector<double> bounds, rates;
    for (const std::string& id : bands.ids()) {
        bounds.push_back(bands.number(id, "range").value_or(0));
        rates.push_back(bands.number(id, "rank_reward_diamond").value_or(0));
    }
    if (bounds.empty() || newBest >= oldBest) return 0;
    // Places beyond the last band pay nothing, so a climb counts only from its end. A climb that
    // stays wholly beyond it sums to 0 and falls under the rule of 1.
    const double top = std::min<double>(static_cast<double>(oldBest), bounds.back());
    const double bottom = static_cast<double>(std::max<long long>(newBest, 1));
    double sum = 0;
    // Adds up the overlap of the climb with each band. With bands ending at 10 and 50 that pay 2
    // and 1, a climb from 20 to 5 gives 5 places at 2 and 10 places at 1, together 20.
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        const double low = i == 0 ? 0 : bounds[i - 1];
        const double from = std::max(low, bottom), to = std::min(bounds[i], top);
        if (to > from) sum += (to - from) * rates[i];
    }
    if (sum <= 0) return 1;
    // Parts of a crystal are rounded up. The tiny amount taken off first keeps a whole sum that
    // floating point left just above its value from costing one crystal more.
    return static_cast<long long>(std::ceil(sum - 1e-9));
}

long long nextRecordId(DevCall& call, long long playerId) {
    return nextFightRecordId(call, playerId, RECORD_KIND);
}

using Side = FightSide;

// `attacked` and `won` are from the view of the player whose record it is, while `attacker` and
// `defender` name the same two sides in both players' records.
void keepFight(DevCall& call, long long playerId, bool attacked, bool won, long long diff,
               const Side& attacker, const Side& defender, const std::string& key,
               const std::string& report) {
    keepFightRecord(call, playerId, RECORD_KIND, attacked, won, diff, attacker, defender, key, {report});
}

// Checks the request, fights, moves the ladder, then pays and stores. That order matters: the new
// offer and the reward depend on the place after the swap, and nothing is spent or moved until the
// fight has a result.
nlohmann::json arenaFight(DevCall& call) {
    requireOpen(call);
    DevPlayer& p = call.player();
    const long long region = regionOf(call);
    nlohmann::json state = stateOf(call);
    requireChallenge(call, state);
    call.optionalWhole("campaign_type", range::INDEX);
    const long long enemy = call.whole("enemy_id", range::ID);
    const std::vector<long long> formation = call.idList("formation", TEAM_SIZE);
    if (formation.empty()) call.refuse(code::BAD_REQUEST);
    nlohmann::json attackers = nlohmann::json::array();
    std::set<long long> seen;
    for (long long id : formation) {
        // The hero is taken from the server's own record; the client names only ids, so it has no
        // say in the strength of its team.
        nlohmann::json hero = ownHero(call, id);
        if (!seen.insert(id).second) call.refuse(code::NO_SUCH_HERO);
        attackers.push_back(std::move(hero));
    }
    // Only an opponent on offer, and never oneself.
    const nlohmann::json& offered = state["enemies"];
    if (enemy == p.id() || std::find(offered.begin(), offered.end(), enemy) == offered.end())
        call.refuse(OPPONENT_CHANGED);
    // Loaded fresh, because an opponent may have moved or changed its team since it was offered.
    // One who has left the ladder or has no hero to field is refused like one not on offer.
    std::optional<Opponent> rival = opponent(call, region, enemy);
    if (!rival || rival->team.empty()) call.refuse(OPPONENT_CHANGED);

    const long long seed = call.now() * 1000003LL + p.id() * 31 + enemy;
    std::optional<Fought> fought = runFight(call, LADDER_FIGHT, attackers, rival->team, seed);
    if (!fought) call.refuse(code::UNKNOWN);

    // Both places are read now and not taken from the offer. If the opponent has meanwhile dropped
    // below the challenger, a win still counts but no places change.
    const long long before = rankOf(call, region, p.id()).value_or(0);
    const long long theirs = rankOf(call, region, enemy).value_or(0);
    if (fought->won && theirs > 0 && theirs < before) swapRanks(call, region, before, theirs);
    const long long after = rankOf(call, region, p.id()).value_or(before);
    // Negative for a climb: from place 120 to 112 it is -8, and the beaten player gets +8. It is 0
    // when no places change.
    const long long diff = after - before;

    long long award = 0;
    if (after > 0 && after < state.value("best_rank", after + 1)) {
        // The reward measures the climb against the old best, so it must be worked out before
        // `best_rank` is overwritten. Winning back a place once held pays nothing.
        award = rankReward(call, state.value("best_rank", after), after);
        state["best_rank"] = after;
        p.add("crystal", award);
    }
    // A challenge is used up and the cool-down begins whether the fight was won or lost.
    state["left_times"] = state.value("left_times", 0LL) - 1;
    state["last_battle_time"] = call.now();
    state["rank_diff"] = diff;
    if (fought->won) state["win_times"] = state.value("win_times", 0LL) + 1;
    // The old offer was drawn around the previous place, so each fight ends with a new one. It
    // needs the ladder after the swap and must come before the save.
    dealEnemies(call, state);
    saveState(call, p.id(), state);

    const Side attacker{p.text("player_name"), p.get("lev", 1), p.get("avatar_id"), p.get("avatar_frame_id")};
    const Side defender{rival->record.value("player_name", ""), rival->record.value("level", 1LL),
                        rival->record.value("avatar_id", 0LL), rival->record.value("avatar_frame_id", 0LL)};
    // One key serves both players' records of this fight; the player id, the time and the record
    // number together keep it apart from other fights.
    const std::string key = "arena-" + std::to_string(p.id()) + "-" + std::to_string(call.now()) + "-" +
                            std::to_string(nextRecordId(call, p.id()));
    keepFight(call, p.id(), true, fought->won, diff, attacker, defender, key, fought->report);
    // Robots have no arena record, fight records or notices to update; their place was already
    // changed by the swap.
    if (!rival->robot) {
        if (std::optional<nlohmann::json> theirState = storedState(call, enemy)) {
            (*theirState)["rank_diff"] = -diff;
            // A successful defence counts as a win for the defender. Its `best_rank` needs no care
            // here, because being challenged can only leave its place or worsen it.
            if (!fought->won) (*theirState)["win_times"] = theirState->value("win_times", 0LL) + 1;
            saveState(call, enemy, *theirState);
        }
        keepFight(call, enemy, false, !fought->won, -diff, attacker, defender, key, fought->report);
        call.push(
            enemy, mid::PLAYER_NOTICE,
            {{"notice_type", static_cast<int>(NoticeType::ARENA)}, {"params", nlohmann::json::object()}});
    }
    // Counts every fight that was fought, won or lost.
    countMissions(call, task::ARENA_FIGHT);
    return {{"battle_report", fought->report},
            {"rank", after},
            {"rank_diff", diff},
            {"award_crystal", award},
            {"arena_info", baseInfo(call, state)}};
}

// A new game day gives every challenge back and the purchases again.
void dayTurn(DevCall& call) {
    std::optional<nlohmann::json> state = storedState(call, call.player().id());
    if (!state) return;
    (*state)["left_times"] = FULL_CHALLENGES;
    (*state)["buy_num"] = 0;
    saveState(call, call.player().id(), *state);
}

}  // namespace

// `loadArena` answers under two message ids: on request, and as part of the start-up answer under
// its own id.
void registerArenaHandlers(DevRegistry& r) {
    r.schema(SCHEMA);
    r.seed(seedArena);
    r.dayTurn(dayTurn);
    r.handle(mid::LOAD_ARENA, loadArena);
    r.startUp(mid::LOAD_ARENA_AT_BEGIN, loadArena);
    r.handle(mid::LOAD_ARENA_PLAYER_LIST, loadPlayerList);
    r.handle(mid::SET_DEFENCE_FORMATION, setDefence);
    r.handle(mid::ARENA_BUY_TICKET, buyTicket);
    r.handle(mid::ARENA_RESET_TIMER, resetTimer);
    r.handle(mid::ARENA_START_FIGHT, startFight);
    r.handle(mid::ARENA_FIGHT, arenaFight);
}

}  // namespace ozu::dev
