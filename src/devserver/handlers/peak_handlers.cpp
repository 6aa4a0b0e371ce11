// The peak arena: every player of a region holds points and three defence teams. A challenge sets
// the player's three teams against one of three opponents near its points, team k against defence
// k, until one side has won two battles; the points move, a cool-down starts, and both sides keep
// the fight with its reports. Five challenges a day (more bought at VIP 3), top coins by the hour
// by the points held, and a box for the day's first win. Robots from the robot table stand on
// every region's list, from a thousand points up.
#include <algorithm>
#include <cstdlib>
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
#include "devserver/dev_items.h"
#include "devserver/dev_mode_records.h"
#include "devserver/dev_player.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_robots.h"
#include "devserver/dev_rules.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "devserver/dev_tables.h"

namespace ozu::dev {

namespace peak_arena {
namespace {

// Each player's peak record, and the robots of each region (ids of the region's robot numbers
// from ROBOT_BASE up, one per robot-table row).
const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS peak_players(player_id INTEGER PRIMARY KEY, record TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS peak_robots(region INTEGER NOT NULL, robot_id INTEGER NOT NULL, record TEXT NOT NULL,
    PRIMARY KEY(region, robot_id));
)sql";

// The key requireOpen passes to the rules when it asks whether the arena is open to this player;
// the handlers below call it before anything else.
const char* PEAK_FUNCTION = "16";
constexpr int TEAMS = 3;
constexpr long long FULL_CHALLENGES = 5;
constexpr long long START_SCORE = 1000;
// Added straight to call.now() and counted in the same seconds as HOUR, so a challenge closes the
// arena to its player for five minutes.
constexpr long long COOL_DOWN = 300;
constexpr long long HOUR = 3600;
// Robot numbers lie strictly between this and player_ids::ROBOT_BELOW, so table row 1 becomes
// number 1001, and 1000 itself is not a robot.
constexpr long long ROBOT_BASE = 1000;
constexpr std::size_t OFFERED = 3;
// The nearest this many are the pool three opponents are drawn from.
constexpr std::size_t NEAR_POOL = 6;
constexpr int PEAK_FIGHT = 3;
// With three battles at most, one side must reach two wins, so a challenge cannot end level.
constexpr int WINS_NEEDED = 2;
// The kind of the peak arena in the stored fight records.
constexpr long long RECORD_KIND = 2;
// Refusal codes of the arena itself, handed to call.refuse beside the shared ones in code::.
constexpr long long OPPONENT_CHANGED = 30003;
constexpr long long COOLING_DOWN = 30021;
constexpr long long PURCHASES_USED = 31004;

// Counts from one, as the stored record, the request and the answer all name their teams; code
// that indexes a vector with the same n has to subtract one.
std::string teamKey(int n) {
    return "team" + std::to_string(n);
}

long long regionOf(DevCall& call) {
    return call.player().get("region", 1);
}

// Parsing without exceptions: malformed text comes back as a null value, so callers test
// is_object() before they use a record.
nlohmann::json parsed(const std::string& text) {
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    return value.is_discarded() ? nlohmann::json() : value;
}

// Handlers rely on refuse not returning: startFight, for one, reads its rival right after refusing
// an empty one.
void requireOpen(DevCall& call) {
    if (!DevRules(call.tables()).isFuncOpen(call.player(), PEAK_FUNCTION)) call.refuse(code::LEVEL_TOO_LOW);
}

// Robots.

bool isPeakRobot(long long id) {
    // An id splits by REGION_DIGITS: the remainder is the number within the region, the quotient
    // the region, which is how entrants and opponent tell a player's region.
    const long long number = id % player_ids::REGION_DIGITS;
    return id > 0 && number > ROBOT_BASE && number < player_ids::ROBOT_BELOW;
}

// COUNT yields one row even for an empty table, so the step needs no test.
long long robotCount(DevCall& call, long long region) {
    auto st = call.store().prepare("SELECT COUNT(*) FROM peak_robots WHERE region = ?");
    st.bind(1, region);
    st.step();
    return st.integer(0);
}

// One robot per row: its points from the row, its heroes' level growing with them, so that the
// robots just above a newcomer's thousand points are within its reach.
void seedRobots(DevCall& call, long long region) {
    // One robot is enough to count the region as seeded. After that the stored records stand, and
    // changes to the robot table do not reach them.
    if (robotCount(call, region) > 0) return;
    const DevTable& robots = call.tables().table("top_robot");
    const RobotLooks looks = robotLooks(call);
    const std::vector<long long> pool = robotHeroes(call);
    const DevTable& partners = call.tables().table("battle_partner");
    for (const std::string& row : robots.ids()) {
        const long long n = std::stoll(row);
        // A number at ROBOT_BELOW or beyond would fail isPeakRobot and could not be found again,
        // so seeding ends at the first such row.
        if (ROBOT_BASE + n >= player_ids::ROBOT_BELOW) break;
        // The seed depends on region and row alone, so seeding the same tables again in the same
        // build gives the same robots. The shuffle, the name and the avatar share this generator
        // in that order; a draw added between them changes the ones after it.
        std::mt19937_64 draw(static_cast<unsigned long long>(region) * 7000003ULL +
                             static_cast<unsigned long long>(n));
        const long long score = static_cast<long long>(robots.number(row, "point").value_or(START_SCORE));
        const long long top = static_cast<long long>(robots.number(row, "npc_level").value_or(55));
        // One hero level for four points above a thousand, starting from 10: 1000 points give 10,
        // 1100 give 35, and 1400 would give 110 but stop at the row's npc_level. The clamp needs
        // that level to be at least 5.
        const long long lev = std::clamp<long long>(10 + (score - START_SCORE) / 4, 5, top);
        // Weaker robots bring smaller teams: three heroes below 1050 points, four below 1120, five
        // from there on.
        const std::size_t size = score < 1050 ? 3 : score < 1120 ? 4 : 5;
        std::vector<long long> picks = pool;
        std::shuffle(picks.begin(), picks.end(), draw);
        nlohmann::json teams = nlohmann::json::array();
        for (int t = 0; t < TEAMS; ++t) {
            nlohmann::json heroes = nlohmann::json::array();
            for (std::size_t k = 0; k < size && !picks.empty(); ++k) {
                // Each team takes the next stretch of the shuffled pool: with size 4, team 0 takes
                // places 0 to 3 and team 1 places 4 to 7. No hero repeats while the pool holds
                // three times size; a smaller pool wraps round to its start.
                const long long table = picks[(static_cast<std::size_t>(t) * size + k) % picks.size()];
                // Made-up hero ids in blocks of ten, 101 to 105 for the first team and 121 to 125
                // for the third. They stay distinct within a robot because a team has five heroes
                // at most.
                heroes.push_back(robotHero(100 + t * 10 + static_cast<long long>(k) + 1, table,
                                           static_cast<long long>(partners.number(table, "star").value_or(1)),
                                           lev));
            }
            teams.push_back(std::move(heroes));
        }
        const std::string name = looks.name(draw, call.tables().translate("ARENA_STAND_IN_DEFENDER") + row);
        // The level on show is the row's npc_level, while the heroes fight at lev, which is often
        // lower for robots with few points.
        const nlohmann::json record = {
            {"player_name", name},  {"level", top},   {"avatar_id", looks.avatar(draw)},
            {"avatar_frame_id", 0}, {"score", score}, {"teams", teams}};
        auto st = call.store().prepare("INSERT INTO peak_robots(region, robot_id, record) VALUES(?, ?, ?)");
        st.bind(1, region).bind(2, player_ids::robot(region, ROBOT_BASE + n)).bind(3, record.dump());
        st.run();
    }
}

// Empty for a player's id, for a robot of another region and for a record that cannot be read;
// opponent then tries the id as a player's.
std::optional<nlohmann::json> robotRecord(DevCall& call, long long region, long long id) {
    if (!isPeakRobot(id)) return std::nullopt;
    auto st = call.store().prepare("SELECT record FROM peak_robots WHERE region = ? AND robot_id = ?");
    st.bind(1, region).bind(2, id);
    if (!st.step()) return std::nullopt;
    nlohmann::json record = parsed(st.text(0));
    if (!record.is_object()) return std::nullopt;
    return record;
}

// The player's record.

std::optional<nlohmann::json> storedState(DevCall& call, long long playerId) {
    return loadModeRecord(call.store(), "peak_players", playerId);
}

void saveState(DevCall& call, long long playerId, const nlohmann::json& state) {
    saveModeRecord(call.store(), "peak_players", playerId, state);
}

// The player's heroes dealt over the three teams in turn, at most five each.
nlohmann::json firstTeams(DevCall& call) {
    // Lowest hero ids first: heroes 1 to 7 become 1, 4, 7 and 2, 5 and 3, 6. A player with fewer
    // than three heroes gets an empty team, and opponent offers nobody with an empty team.
    nlohmann::json teams =
        nlohmann::json::array({nlohmann::json::array(), nlohmann::json::array(), nlohmann::json::array()});
    auto st =
        call.store().prepare("SELECT partner_id FROM heroes WHERE player_id = ? ORDER BY partner_id LIMIT ?");
    st.bind(1, call.player().id()).bind(2, static_cast<long long>(TEAMS * TEAM_SIZE));
    for (int k = 0; st.step(); ++k) teams[k % TEAMS].push_back(st.integer(0));
    return teams;
}

// Both ends of a band count as inside it, and a band without integral_max matches no score from
// zero up. Points that fall in no band earn the last row's reward, and an empty table pays
// nothing.
long long hourReward(DevCall& call, long long score) {
    const DevTable& bands = call.tables().table("top_hour_reward");
    const std::vector<std::string>& ids = bands.ids();
    for (const std::string& id : ids)
        if (bands.number(id, "integral_min").value_or(0) <= static_cast<double>(score) &&
            static_cast<double>(score) <= bands.number(id, "integral_max").value_or(-1))
            return static_cast<long long>(bands.number(id, "hour_reward").value_or(0));
    return ids.empty() ? 0 : static_cast<long long>(bands.number(ids.back(), "hour_reward").value_or(0));
}

// Each full hour of the server clock since the last one counted pays the band of the points held.
void accrueCoins(DevCall& call, nlohmann::json& state) {
    // The unfinished hour is carried over: with coin_time 7200 and the clock at 15000, two hours
    // are paid and coin_time moves to 14400, leaving 600 seconds towards the next. A clock behind
    // coin_time changes nothing. All the hours are paid at the points held now, not at those held
    // when each hour passed.
    const long long since = state.value("coin_time", call.now());
    const long long hours = (call.now() - since) / HOUR;
    if (hours <= 0) return;
    const long long reward = hourReward(call, state.value("score", START_SCORE));
    state["hourly_coin"] = call.plus(state.value("hourly_coin", 0LL), call.times(hours, reward));
    state["coin_time"] = since + hours * HOUR;
}

// A stored record lacking a field (an older store, or one edited by hand) takes the new player's.
nlohmann::json stateOf(DevCall& call) {
    // Builds the record in memory: new player's values first, the stored fields over them, then
    // the coins due. Nothing of the player's is saved here, so a handler that wants to keep the
    // result must call saveState itself.
    const long long id = call.player().id();
    seedRobots(call, regionOf(call));
    nlohmann::json state = {{"score", START_SCORE},
                            {"challenge_times", FULL_CHALLENGES},
                            {"buy_times", 0},
                            {"cool_until", 0},
                            {"hourly_coin", 0},
                            {"coin_time", call.now() - call.now() % HOUR},
                            {"daily_first_win", 0},
                            {"first_win_awarded", 0},
                            {"matches", nlohmann::json::array()},
                            {"deal", 0}};
    const std::optional<nlohmann::json> kept = storedState(call, id);
    // The heroes are looked up for a first deal when at least one of the three teams is missing
    // from the stored record.
    const bool dealt = kept && kept->contains("team1") && kept->contains("team2") && kept->contains("team3");
    const nlohmann::json teams = dealt ? nlohmann::json() : firstTeams(call);
    for (int n = 1; n <= TEAMS; ++n) {
        if (!dealt) state[teamKey(n)] = teams[n - 1];
        state[teamKey(n) + "_total_defence"] = 0;
        state[teamKey(n) + "_defence_win_times"] = 0;
    }
    // Copies every stored key, also those without a default above, so a field unknown to this
    // function survives the next save.
    if (kept)
        for (auto it = kept->begin(); it != kept->end(); ++it) state[it.key()] = it.value();
    // Has to follow the overlay, since it needs the stored coin_time and score and not the
    // defaults.
    accrueCoins(call, state);
    return state;
}

long long coolLeft(DevCall& call, const nlohmann::json& state) {
    return std::max<long long>(0, state.value("cool_until", 0LL) - call.now());
}

// The heroes of a stored team as the battle library takes them; those given away since are left out.
nlohmann::json teamRecords(DevCall& call, long long playerId, const nlohmann::json& ids) {
    // Keeps the stored order and closes the gaps, so a team may come back shorter or empty. A
    // missing team arrives as null and gives an empty list too.
    nlohmann::json team = nlohmann::json::array();
    if (!ids.is_array()) return team;
    for (const auto& id : ids) {
        auto st = call.store().prepare("SELECT record FROM heroes WHERE player_id = ? AND partner_id = ?");
        st.bind(1, playerId).bind(2, id.get<long long>());
        if (!st.step()) continue;
        nlohmann::json hero = parsed(st.text(0));
        if (!hero.is_object()) continue;
        hero["partner_id"] = id;
        team.push_back(std::move(hero));
    }
    return team;
}

// Cuts a fight record down to what the screen shows, and renames lev to level on the way.
nlohmann::json shownHeroes(const nlohmann::json& team) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& hero : team)
        out.push_back({{"table_id", hero.value("table_id", 0LL)},
                       {"color", hero.value("color", 1LL)},
                       {"star", hero.value("star", 1LL)},
                       {"level", hero.value("lev", 1LL)}});
    return out;
}

// Everyone on the region's list: robots and players, by points.
struct Entrant {
    long long id = 0;
    long long score = 0;
};

// The list is not sorted: dealMatches orders it by distance and rankOf merely counts. Robots carry
// their region in a column, but players are read from the whole table and picked out by the region
// in their id. Unreadable records are left out.
std::vector<Entrant> entrants(DevCall& call, long long region) {
    std::vector<Entrant> all;
    auto robots = call.store().prepare("SELECT robot_id, record FROM peak_robots WHERE region = ?");
    robots.bind(1, region);
    while (robots.step()) {
        const nlohmann::json record = parsed(robots.text(1));
        if (record.is_object()) all.push_back({robots.integer(0), record.value("score", START_SCORE)});
    }
    auto players = call.store().prepare("SELECT player_id, record FROM peak_players");
    while (players.step()) {
        const long long id = players.integer(0);
        if (id / player_ids::REGION_DIGITS != region) continue;
        const nlohmann::json record = parsed(players.text(1));
        if (record.is_object()) all.push_back({id, record.value("score", START_SCORE)});
    }
    return all;
}

// Equal points share a rank: with 1200, 1100 and 1100 on the list, both holders of 1100 are
// second. The player's own stored record is in the count, so a changed score must be saved first;
// after a loss, the old higher score would push the player one place down.
long long rankOf(DevCall& call, long long score) {
    long long rank = 1;
    for (const Entrant& e : entrants(call, regionOf(call)))
        if (e.score > score) ++rank;
    return rank;
}

// Here record is what the client is shown, teams holds the full heroes for the battles, and robot
// tells startFight that there is no second player to update.
struct Opponent {
    nlohmann::json record;
    std::vector<nlohmann::json> teams;
    bool robot = false;
};

// Reads the opponent as it stands now, so callers see its present teams and points. Empty when the
// id belongs to another region, has no stored state or player, or cannot field three teams.
std::optional<Opponent> opponent(DevCall& call, long long id) {
    const long long region = regionOf(call);
    Opponent out;
    if (std::optional<nlohmann::json> robot = robotRecord(call, region, id)) {
        out.robot = true;
        for (const auto& team : robot->value("teams", nlohmann::json::array())) out.teams.push_back(team);
        out.record = {{"player_name", robot->value("player_name", "")},
                      {"level", robot->value("level", 1LL)},
                      {"avatar_id", robot->value("avatar_id", 0LL)},
                      {"avatar_frame_id", robot->value("avatar_frame_id", 0LL)},
                      {"score", robot->value("score", START_SCORE)}};
    } else {
        if (id / player_ids::REGION_DIGITS != region) return std::nullopt;
        std::optional<nlohmann::json> state = storedState(call, id);
        std::optional<DevPlayer> p = DevPlayer::load(call.store(), id);
        if (!state || !p) return std::nullopt;
        // The lookup yields null for a team missing from the record; teamRecords turns that into
        // an empty team, and the check below then rejects the opponent.
        for (int n = 1; n <= TEAMS; ++n) out.teams.push_back(teamRecords(call, id, (*state)[teamKey(n)]));
        out.record = {{"player_name", p->text("player_name")},
                      {"level", p->get("lev", 1)},
                      {"avatar_id", p->get("avatar_id")},
                      {"avatar_frame_id", p->get("avatar_frame_id")},
                      {"score", state->value("score", START_SCORE)}};
    }
    if (out.teams.size() != TEAMS) return std::nullopt;
    // Three battles need three defenders.
    for (const auto& team : out.teams)
        if (team.empty()) return std::nullopt;
    out.record["player_id"] = id;
    for (int n = 1; n <= TEAMS; ++n) out.record[teamKey(n)] = shownHeroes(out.teams[n - 1]);
    return out;
}

// Three drawn anew from those nearest the player's points.
void dealMatches(DevCall& call, nlohmann::json& state) {
    // Works on state alone; the caller has to save it, or the new offer and the raised deal
    // counter are lost.
    const long long me = call.player().id(), score = state.value("score", START_SCORE);
    std::vector<Entrant> near;
    // Loads every entrant in full, so that whoever could not field three teams drops out before
    // the nearest are chosen and takes no place in the pool.
    for (const Entrant& e : entrants(call, regionOf(call)))
        if (e.id != me && opponent(call, e.id)) near.push_back(e);
    // Distance counts the same in both directions: for a player at 1040, 1030 comes before 1060,
    // and 1060 before 1000. Entrants at equal distance keep their order, robots before players.
    std::stable_sort(near.begin(), near.end(), [score](const Entrant& a, const Entrant& b) {
        return std::llabs(a.score - score) < std::llabs(b.score - score);
    });
    if (near.size() > NEAR_POOL) near.resize(NEAR_POOL);
    // The counter is part of the seed, so asking again shuffles differently even when points and
    // pool are unchanged. Some of the same opponents can still come back, as three are taken from
    // at most six.
    const long long deal = state.value("deal", 0LL) + 1;
    state["deal"] = deal;
    std::mt19937_64 draw(static_cast<unsigned long long>(me) * 1000033ULL +
                         static_cast<unsigned long long>(deal));
    std::shuffle(near.begin(), near.end(), draw);
    if (near.size() > OFFERED) near.resize(OFFERED);
    nlohmann::json ids = nlohmann::json::array();
    for (const Entrant& e : near) ids.push_back(e.id);
    state["matches"] = ids;
}

// May deal and so change state when nothing is on offer. An opponent that can no longer fight is
// left out of the answer while its id stays in matches, so the list can be shorter than three.
nlohmann::json matchRecords(DevCall& call, nlohmann::json& state) {
    if (!state.contains("matches") || state["matches"].empty()) dealMatches(call, state);
    nlohmann::json list = nlohmann::json::array();
    for (const auto& id : state["matches"])
        if (std::optional<Opponent> o = opponent(call, id.get<long long>()))
            list.push_back(std::move(o->record));
    return list;
}

// Sends the seconds left of the cool-down instead of its end time, and builds the teams from the
// heroes as they are now, so levels gained since the teams were set show up.
nlohmann::json selfInfo(DevCall& call, const nlohmann::json& state) {
    const long long id = call.player().id();
    nlohmann::json info = {{"score", state.value("score", START_SCORE)},
                           {"challenge_times", state.value("challenge_times", 0LL)},
                           {"left_time", coolLeft(call, state)},
                           {"buy_times", state.value("buy_times", 0LL)},
                           {"hourly_coin", state.value("hourly_coin", 0LL)},
                           {"daily_first_win", state.value("daily_first_win", 0LL)},
                           {"first_win_awarded", state.value("first_win_awarded", 0LL)}};
    for (int n = 1; n <= TEAMS; ++n) {
        const std::string team = teamKey(n);
        info[team] = shownHeroes(teamRecords(call, id, state.value(team, nlohmann::json::array())));
        info[team + "_total_defence"] = state.value(team + "_total_defence", 0LL);
        info[team + "_defence_win_times"] = state.value(team + "_defence_win_times", 0LL);
    }
    return info;
}

// What the model takes: the player's record, its rank and the opponents on offer.
nlohmann::json loadedState(DevCall& call, nlohmann::json& state) {
    // This call can deal new opponents into state, which is why loadPeak saves after building its
    // answer.
    nlohmann::json matches = matchRecords(call, state);
    return {{"self_info", selfInfo(call, state)},
            {"enemies", nlohmann::json::array()},
            {"rank", rankOf(call, state.value("score", START_SCORE))},
            {"matches", matches}};
}

// The three teams of a request: the player's own heroes, one to five a team, no hero twice.
std::vector<std::vector<long long>> askedTeams(DevCall& call) {
    std::vector<std::vector<long long>> teams;
    // Shared by all three teams, so a hero is refused whether it repeats within one team or across
    // two.
    std::set<long long> seen;
    for (int n = 1; n <= TEAMS; ++n) {
        std::vector<long long> ids = call.idList(teamKey(n), TEAM_SIZE);
        if (ids.empty()) call.refuse(code::BAD_REQUEST);
        for (long long id : ids) {
            // The returned hero is dropped; the call is here for its check of ownership, and
            // startFight fetches the hero again for the battle.
            ownHero(call, id);
            if (!seen.insert(id).second) call.refuse(code::BAD_REQUEST);
        }
        teams.push_back(std::move(ids));
    }
    return teams;
}

// The handlers.

nlohmann::json loadPeak(DevCall& call) {
    requireOpen(call);
    // Even a plain load changes the record: hours may have been paid and opponents dealt, hence
    // the save below.
    nlohmann::json state = stateOf(call);
    nlohmann::json answer = loadedState(call, state);
    saveState(call, call.player().id(), state);
    return answer;
}

nlohmann::json changeTeams(DevCall& call) {
    requireOpen(call);
    const std::vector<std::vector<long long>> teams = askedTeams(call);
    nlohmann::json state = stateOf(call);
    // Teams that only traded places take their defence counts along (the screen's swap); any
    // other change starts every count over, as the client's percentages do.
    nlohmann::json counts = nlohmann::json::array();
    // Looks for each asked team among the stored ones. Swapping teams 1 and 2 finds 2 for the
    // first and 1 for the second, and the counts follow. The comparison includes the order of
    // heroes, so the same five in another order are a new team, and one such team resets all three
    // counts.
    for (int n = 1; n <= TEAMS; ++n) {
        // Round brackets on purpose: with braces the JSON library would wrap the list in another
        // array, and no stored team would match.
        const nlohmann::json asked(teams[n - 1]);
        std::optional<int> from;
        for (int m = 1; m <= TEAMS && !from; ++m)
            if (state.value(teamKey(m), nlohmann::json::array()) == asked) from = m;
        if (!from) {
            counts = nullptr;
            break;
        }
        counts.push_back({state.value(teamKey(*from) + "_total_defence", 0LL),
                          state.value(teamKey(*from) + "_defence_win_times", 0LL)});
    }
    // A second loop, because writing teams during the search would overwrite stored teams and
    // counts that later searches still need.
    for (int n = 1; n <= TEAMS; ++n) {
        const std::string team = teamKey(n);
        state[team] = teams[n - 1];
        state[team + "_total_defence"] = counts.is_array() ? counts[n - 1][0] : nlohmann::json(0);
        state[team + "_defence_win_times"] = counts.is_array() ? counts[n - 1][1] : nlohmann::json(0);
    }
    saveState(call, call.player().id(), state);
    return nlohmann::json::object();
}

nlohmann::json changeEnemies(DevCall& call) {
    requireOpen(call);
    nlohmann::json state = stateOf(call);
    // Replaces the offer at once, so opponents from the earlier list can be challenged only if
    // they were drawn again.
    dealMatches(call, state);
    nlohmann::json matches = matchRecords(call, state);
    saveState(call, call.player().id(), state);
    return {{"matches", matches}};
}

nlohmann::json buyTimes(DevCall& call) {
    requireOpen(call);
    DevPlayer& p = call.player();
    // The VIP row sets how many purchases a day are allowed; a missing row or value counts as
    // none.
    const long long allowed =
        static_cast<long long>(call.tables().table("vip").number(p.get("vip"), "num_top").value_or(0));
    if (allowed <= 0) call.refuse(code::LEVEL_TOO_LOW);
    nlohmann::json state = stateOf(call);
    // A purchase brings the day's five back: it is for a player who has none left.
    if (state.value("challenge_times", 0LL) > 0) call.refuse(code::BAD_REQUEST);
    const long long bought = state.value("buy_times", 0LL);
    if (bought >= allowed) call.refuse(PURCHASES_USED);
    // Priced by the number of this purchase: with one already bought today, the price of the
    // second is looked up.
    const long long price = usePrice(call.tables(), "buy_top_cost", bought + 1).value_or(0);
    if (p.get("crystal") < price) call.refuse(code::NOT_ENOUGH_CRYSTAL);
    // All refusals stand above this line, so a refused purchase leaves the crystals and the stored
    // record as they were.
    p.add("crystal", -price);
    state["buy_times"] = bought + 1;
    state["challenge_times"] = FULL_CHALLENGES;
    // The purchase also ends a running cool-down, so the player can fight right away.
    state["cool_until"] = 0;
    saveState(call, p.id(), state);
    return nlohmann::json::object();
}

nlohmann::json resetTime(DevCall& call) {
    requireOpen(call);
    DevPlayer& p = call.player();
    nlohmann::json state = stateOf(call);
    // Without a cool-down there is nothing to buy, so the request is refused before any crystals
    // are taken.
    if (coolLeft(call, state) <= 0) call.refuse(code::BAD_REQUEST);
    const long long price = static_cast<long long>(call.tables().misc("top_refresh_cost").value_or(0));
    if (p.get("crystal") < price) call.refuse(code::NOT_ENOUGH_CRYSTAL);
    p.add("crystal", -price);
    state["cool_until"] = 0;
    saveState(call, p.id(), state);
    return nlohmann::json::object();
}

void requireChallenge(DevCall& call, const nlohmann::json& state) {
    // Checked before the cool-down, so a player with both problems hears that no challenges are
    // left.
    if (state.value("challenge_times", 0LL) <= 0) call.refuse(code::NO_USES_LEFT);
    if (coolLeft(call, state) > 0) call.refuse(COOLING_DOWN);
}

nlohmann::json preFight(DevCall& call) {
    requireOpen(call);
    // Nothing is saved here. Coins added in memory are not lost, as the next stateOf works them
    // out again from the stored coin_time.
    nlohmann::json state = stateOf(call);
    requireChallenge(call, state);
    return nlohmann::json::object();
}

long long nextRecordId(DevCall& call, long long playerId) {
    return nextFightRecordId(call, playerId, RECORD_KIND);
}

using Side = FightSide;

// Here diff is signed from the point of view of playerId, while attacker and defender keep their
// places in both players' records.
void keepFight(DevCall& call, long long playerId, bool attacked, bool won, long long diff,
               const Side& attacker, const Side& defender, const std::string& key,
               const std::vector<std::string>& reports) {
    keepFightRecord(call, playerId, RECORD_KIND, attacked, won, diff, attacker, defender, key, reports);
}

// The points a win takes from the loser: more against stronger opponents.
long long stake(long long winner, long long loser) {
    // Equal points stake 16, and each full 20 points of difference move that by one: a winner at
    // 1000 takes 26 from a loser at 1200, the reverse takes 6. The floor of 4 is reached when the
    // winner is 240 ahead, the ceiling of 32 when 320 behind.
    return std::clamp<long long>(16 + (loser - winner) / 20, 4, 32);
}

nlohmann::json startFight(DevCall& call) {
    requireOpen(call);
    DevPlayer& p = call.player();
    nlohmann::json state = stateOf(call);
    requireChallenge(call, state);
    const std::vector<std::vector<long long>> teams = askedTeams(call);
    const long long enemy = call.whole("enemy_id", range::ID);
    // A reference into state: dealMatches below replaces the list, so it must not be read as the
    // old offer after that.
    const nlohmann::json& offered = state["matches"];
    // Just the stored offer counts, so a player whose opponents have not been dealt yet is refused
    // here.
    if (enemy == p.id() || std::find(offered.begin(), offered.end(), enemy) == offered.end())
        call.refuse(OPPONENT_CHANGED);
    // Read afresh, since the opponent may have changed teams or given heroes away after being
    // offered.
    std::optional<Opponent> rival = opponent(call, enemy);
    if (!rival) call.refuse(OPPONENT_CHANGED);

    std::vector<std::string> reports;
    std::vector<bool> results;
    int wins = 0, losses = 0;
    // Stops as soon as one side has two wins: two straight wins leave two reports, one win each
    // leads to the third battle. So reports and results hold two or three entries.
    for (int n = 0; n < TEAMS && wins < WINS_NEEDED && losses < WINS_NEEDED; ++n) {
        nlohmann::json attackers = nlohmann::json::array();
        for (long long id : teams[static_cast<std::size_t>(n)]) attackers.push_back(ownHero(call, id));
        // The battle number is part of the seed, so the battles of one challenge do not share
        // their dice.
        const long long seed = call.now() * 1000003LL + p.id() * 31 + enemy * 7 + n;
        std::optional<Fought> fought = runFight(call, PEAK_FIGHT, attackers, rival->teams[n], seed);
        // Comes before anything is changed, so a battle that cannot be run costs neither a
        // challenge nor points.
        if (!fought) call.refuse(code::UNKNOWN);
        reports.push_back(fought->report);
        results.push_back(fought->won);
        (fought->won ? wins : losses) += 1;
    }
    const bool won = wins >= WINS_NEEDED;
    const long long mine = state.value("score", START_SCORE);
    const long long theirs = rival->record.value("score", START_SCORE);
    // A lost attack costs half the stake, rounded towards zero: an attacker at 1000 losing to 1200
    // faces a stake of 6 and loses 3. The result is therefore between 4 and 32 for a win, and
    // between -16 and -2 for a loss.
    const long long moved = won ? stake(mine, theirs) : -stake(theirs, mine) / 2;
    // Points stop at zero, here and for the defender, so a side near zero can lose less than the
    // other gains.
    state["score"] = std::max<long long>(0, mine + moved);
    state["challenge_times"] = state.value("challenge_times", 0LL) - 1;
    state["cool_until"] = call.now() + COOL_DOWN;
    if (won) state["daily_first_win"] = 1;
    // After the score has moved, so that the new offer is drawn around the new points, and before
    // the save, so that it is stored. The rival was copied out earlier and stays usable.
    dealMatches(call, state);
    saveState(call, p.id(), state);

    const Side attacker{p.text("player_name"), p.get("lev", 1), p.get("avatar_id"), p.get("avatar_frame_id")};
    const Side defender{rival->record.value("player_name", ""), rival->record.value("level", 1LL),
                        rival->record.value("avatar_id", 0LL), rival->record.value("avatar_frame_id", 0LL)};
    // Made before either record is kept, and given to both, so the attacker's and the defender's
    // entries carry the same key.
    const std::string key = "peak-" + std::to_string(p.id()) + "-" + std::to_string(call.now()) + "-" +
                            std::to_string(nextRecordId(call, p.id()));
    keepFight(call, p.id(), true, won, moved, attacker, defender, key, reports);
    if (!rival->robot) {
        // The defender's record is loaded here and only its score and defence counts are changed;
        // its coins and offer stay as stored. The defender moves opposite to moved: down 26 when
        // the attacker wins 26, up 3 when the attacker loses 3.
        if (std::optional<nlohmann::json> theirState = storedState(call, enemy)) {
            (*theirState)["score"] = std::max<long long>(0, theirs - moved);
            // Only battles that were fought count: after two straight wins, the third team's
            // figures stay. A battle the attacker lost is a defence won.
            for (std::size_t n = 0; n < results.size(); ++n) {
                const std::string team = teamKey(static_cast<int>(n) + 1);
                (*theirState)[team + "_total_defence"] = theirState->value(team + "_total_defence", 0LL) + 1;
                if (!results[n])
                    (*theirState)[team + "_defence_win_times"] =
                        theirState->value(team + "_defence_win_times", 0LL) + 1;
            }
            saveState(call, enemy, *theirState);
        }
        keepFight(call, enemy, false, !won, -moved, attacker, defender, key, reports);
        call.push(enemy, mid::PLAYER_NOTICE,
                  {{"notice_type", static_cast<int>(NoticeType::TOP)}, {"params", nlohmann::json::object()}});
    }
    nlohmann::json reportList = nlohmann::json::array();
    for (const std::string& r : reports) reportList.push_back(r);
    // Built after the save, because the rank is counted from the stored records.
    return {{"reports", reportList}, {"is_win", won ? 1 : 0}, {"top_info", loadedState(call, state)}};
}

nlohmann::json hourlyCoin(DevCall& call) {
    requireOpen(call);
    DevPlayer& p = call.player();
    nlohmann::json state = stateOf(call);
    // stateOf has just added the hours due, so the claim covers every full hour up to now. The
    // running hour is kept, since coin_time is not touched here.
    const long long coins = state.value("hourly_coin", 0LL);
    if (coins <= 0) call.refuse(code::NOT_REACHED);
    p.add("top_coin", coins);
    state["hourly_coin"] = 0;
    saveState(call, p.id(), state);
    return {{"reward_top_coin", coins}, {"hourly_coin", 0}};
}

// The box of the day's first win holds the day's reward of the player's rank band.
nlohmann::json dailyAward(DevCall& call) {
    requireOpen(call);
    DevPlayer& p = call.player();
    nlohmann::json state = stateOf(call);
    if (state.value("daily_first_win", 0LL) != 1) call.refuse(code::NOT_REACHED);
    if (state.value("first_win_awarded", 0LL) == 1) call.refuse(code::ALREADY_CLAIMED);
    // The rank at the time of the claim decides the box, not the rank at the time of the win.
    const long long rank = rankOf(call, state.value("score", START_SCORE));
    const DevTable& bands = call.tables().table("top_reward");
    std::string row;
    // Takes the first band whose range reaches the rank, so the rows must rise by range: with
    // ranges 1, 10 and 100, rank 4 lands in the second. A rank beyond them all keeps the last row.
    for (const std::string& id : bands.ids()) {
        row = id;
        if (static_cast<double>(rank) <= bands.number(id, "range").value_or(0)) break;
    }
    nlohmann::json awards = nlohmann::json::array();
    nlohmann::json items = nlohmann::json::array();
    const std::string itemIds = bands.text(row, "daily_item").value_or("");
    const std::string itemNums = bands.text(row, "daily_item_num").value_or("");
    std::vector<long long> ids, nums;
    // Walks the pieces between bars: for "12|30", bar is 2 and then 5, giving 12 and 30, and at
    // becomes 6 and ends the loop. Ids and amounts are matched by position afterwards, so both
    // columns need the same number of readable pieces.
    for (std::size_t at = 0; at <= itemIds.size();) {
        const std::size_t bar = std::min(itemIds.find('|', at), itemIds.size());
        if (auto v = wholeNumber(std::string_view(itemIds).substr(at, bar - at))) ids.push_back(*v);
        at = bar + 1;
    }
    for (std::size_t at = 0; at <= itemNums.size();) {
        const std::size_t bar = std::min(itemNums.find('|', at), itemNums.size());
        if (auto v = wholeNumber(std::string_view(itemNums).substr(at, bar - at))) nums.push_back(*v);
        at = bar + 1;
    }
    // Pairs stop at the shorter list, and a pair with a zero on either side gives nothing.
    for (std::size_t k = 0; k < ids.size() && k < nums.size(); ++k)
        if (ids[k] > 0 && nums[k] > 0) items.push_back({{"table_id", ids[k]}, {"item_num", nums[k]}});
    // Before the first reward is paid: a box whose items do not fit is refused whole and can be
    // claimed later the same day.
    refuseUnlessFits(call, items);
    // Currencies are reported with table_id -1 and a field named after the currency, unlike the
    // item entries, which carry a real table id.
    for (auto [column, key] :
         {std::pair{"daily_diamond", "crystal"}, {"daily_mana", "mana"}, {"daily_top_coin", "top_coin"}}) {
        const long long amount = static_cast<long long>(bands.number(row, column).value_or(0));
        if (amount <= 0) continue;
        p.add(key, amount);
        awards.push_back({{"table_id", -1}, {key, 1}, {"item_num", amount}});
    }
    for (const auto& item : items) {
        addItem(call, item["table_id"].get<long long>(), item["item_num"].get<long long>());
        awards.push_back(item);
    }
    state["first_win_awarded"] = 1;
    saveState(call, p.id(), state);
    return {{"awards", awards}};
}

// A new game day gives the challenges, the purchases and the box back.
void dayTurn(DevCall& call) {
    // Uses the stored record and not stateOf, so a player who has never opened the arena gets no
    // record from a day change. Score, cool-down, opponents and coins stay as they are, but a box
    // that was won and not claimed is gone.
    std::optional<nlohmann::json> state = storedState(call, call.player().id());
    if (!state) return;
    (*state)["challenge_times"] = FULL_CHALLENGES;
    (*state)["buy_times"] = 0;
    (*state)["daily_first_win"] = 0;
    (*state)["first_win_awarded"] = 0;
    saveState(call, call.player().id(), *state);
}

}  // namespace
}  // namespace peak_arena

// The way into this code from outside, as everything above sits in an unnamed namespace. A new
// request needs its handler added here, and a new table belongs in SCHEMA.
void registerPeakHandlers(DevRegistry& r) {
    r.schema(peak_arena::SCHEMA);
    r.dayTurn(peak_arena::dayTurn);
    r.handle(mid::LOAD_PEAK_ARENA, peak_arena::loadPeak);
    r.handle(mid::PEAK_CHANGE_TEAMS, peak_arena::changeTeams);
    r.handle(mid::CHANGE_PEAK_ENEMIES, peak_arena::changeEnemies);
    r.handle(mid::BUY_PEAK_TIMES, peak_arena::buyTimes);
    r.handle(mid::RESET_PEAK_TIME, peak_arena::resetTime);
    r.handle(mid::PEAK_PRE_FIGHT, peak_arena::preFight);
    r.handle(mid::PEAK_START_FIGHT, peak_arena::startFight);
    r.handle(mid::GET_HOURLY_COIN, peak_arena::hourlyCoin);
    r.handle(mid::GET_DAILY_AWARD, peak_arena::dailyAward);
}

}  // namespace ozu::dev
