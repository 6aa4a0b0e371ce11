// The region's rank boards, worked out from the store at every request: the arena ladder (robots
// included), the players' power and stars, the peak arena's points (robots included), the guilds'
// activity and power, and the day's damage to each world boss and to the festival's boss. Boards
// the store keeps nothing for answer an empty list.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/net/message_ids.h"
#include "devserver/dev_battle_tables.h"
#include "devserver/dev_boss_damage.h"
#include "devserver/dev_call.h"
#include "devserver/dev_player.h"
#include "devserver/dev_ranks.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_rules.h"
#include "devserver/dev_store.h"
#include "devserver/dev_tables.h"
#include "lib/battle/model/pawn_model.h"

namespace ozu::dev {

namespace {

// Works out rank boards afresh for each request and shapes them as JSON replies. loadRank sends a
// request to boardOf for one board or to allBoards for the combined blocks. Most boards gather
// Line values, put the highest first with rank, and let reply cut the list and find the asker's
// own place. The arena ladder, the boss boards and guildRank differ, because their order or their
// fields come from elsewhere. Hero power comes from heroesOf, which scores a player's heroes again
// at each call, so boards built on it are the costly ones.
constexpr long long FIRST_BOARD = 10001;
constexpr long long LAST_BOARD = 10015;
constexpr std::size_t BOARD_SIZE = 50;
constexpr std::size_t TEAM = 5;
constexpr std::size_t PEAK_HEROES = 15;
// Sent as my_rank or self_rank when the asker has no place; real places start at 1, so a test for
// place > 0 tells them apart.
constexpr long long NOT_ON_BOARD = -1;

// These values are the rank_type of the request, so they cannot be renumbered freely. 10004, 10005
// and 10013 lie inside the accepted range without a name here and end in the default case of
// boardOf.
enum Board : long long {
    ARENA_LADDER = 10001,
    PEAK_POWER = 10002,
    PEAK_SCORE = 10003,
    TEAM_POWER = 10006,
    ALL_POWER = 10007,
    STARS = 10008,
    GUILD_ACTIVITY = 10009,
    GUILD_POWER = 10010,
    FIRST_BOSS = 10011,
    SECOND_BOSS = 10012,
    FESTIVAL_DAMAGE = 10014,
    FESTIVAL_CURE = 10015,
};

// The false turns exceptions off: malformed text gives a discarded value, for which is_object() is
// false. Callers therefore test is_object() before reading a field.
nlohmann::json parsed(const std::string& text) {
    return nlohmann::json::parse(text, nullptr, false);
}

// Integer division drops the part of the id that counts within the region, so all ids of one
// region give the same number.
long long regionOf(long long playerId) {
    return playerId / player_ids::REGION_DIGITS;
}

// One place on a board before it is cut to size. The id is a player's, a robot's or a guild's, and
// reply compares it with the asker's id of the same sort; value is the sort key, entry the JSON
// sent to the client.
struct Line {
    long long id = 0;
    long long value = 0;
    nlohmann::json entry;
};

// Most first; equal values keep the order they were gathered in (lower ids first).
void rank(std::vector<Line>& lines) {
    // The sort has to be stable: with a plain sort, equal values could change places from one
    // request to the next. Values 500, 700, 500 for ids 1, 2, 3 give the order 2, 1, 3.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const Line& a, const Line& b) { return a.value > b.value; });
}

nlohmann::json cardOf(const DevPlayer& p) {
    return {{"player_name", p.text("player_name")},
            {"level", p.get("lev", 1)},
            {"avatar_id", p.get("avatar_id")},
            {"avatar_frame_id", p.get("avatar_frame_id")}};
}

// The players of a region, the session player's by default.
std::vector<long long> regionPlayers(DevCall& call, std::optional<long long> of = std::nullopt) {
    // powerPlace passes a region because the player it asks about need not be from the session
    // player's region.
    const long long region = of ? *of : regionOf(call.player().id());
    std::vector<long long> out;
    auto st = call.store().prepare(
        "SELECT player_id FROM players WHERE player_id BETWEEN ? AND ? ORDER BY player_id");
    // BETWEEN includes both ends, so first and last must be the lowest and highest ids of the
    // region.
    st.bind(1, player_ids::first(region)).bind(2, player_ids::last(region));
    while (st.step()) out.push_back(st.integer(0));
    return out;
}

// A stored hero with its score; power stays 0 when the hero could not be scored.
struct PoweredHero {
    nlohmann::json record;
    long long power = 0;
};

// The player's heroes, strongest first, with the battle library's score of each.
std::vector<PoweredHero> heroesOf(DevCall& call, long long playerId) {
    std::vector<PoweredHero> out;
    // Without battle tables the heroes are still returned, all with power 0 and so in partner_id
    // order.
    const battle::tables_ptr tables = battleTables(call.tables().dir());
    auto st = call.store().prepare("SELECT record FROM heroes WHERE player_id = ? ORDER BY partner_id");
    st.bind(1, playerId);
    while (st.step()) {
        PoweredHero h{parsed(st.text(0)), 0};
        // An unreadable record is dropped here, so code that uses the result can read fields from
        // record without checking it again.
        if (!h.record.is_object()) continue;
        if (tables) try {
                // The score is rounded down before it is summed: two heroes of 100.6 add up to
                // 200, not 201.
                h.power =
                    static_cast<long long>(std::floor(battle::pawn_model(*tables, h.record).getAttrScore()));
            } catch (const std::exception&) {
                // A hero the tables cannot build adds nothing.
            }
        out.push_back(std::move(h));
    }
    // Callers that take only the first few heroes rely on this order. Ties stay in partner_id
    // order, so the same team is picked each time.
    std::stable_sort(out.begin(), out.end(),
                     [](const PoweredHero& a, const PoweredHero& b) { return a.power > b.power; });
    return out;
}

// Expects the heroes strongest first, as heroesOf returns them. Powers 900, 700 and 400 with most
// = 2 give 1600; SIZE_MAX takes them all.
long long powerOfBest(const std::vector<PoweredHero>& heroes, std::size_t most) {
    long long sum = 0;
    for (std::size_t k = 0; k < heroes.size() && k < most; ++k) sum += heroes[k].power;
    return sum;
}

// The stored field is "lev" but the client is sent "level"; a missing star, color or level counts
// as 1.
nlohmann::json heroLine(const nlohmann::json& hero) {
    return {{"table_id", hero.value("table_id", 0LL)},
            {"star", hero.value("star", 1LL)},
            {"color", hero.value("color", 1LL)},
            {"level", hero.value("lev", 1LL)}};
}

// Takes the first five heroes, which are the strongest only because heroesOf has sorted them.
// Fewer heroes give a shorter list, none an empty one.
nlohmann::json teamLine(const std::vector<PoweredHero>& heroes) {
    nlohmann::json out = nlohmann::json::array();
    for (std::size_t k = 0; k < heroes.size() && k < TEAM; ++k) out.push_back(heroLine(heroes[k].record));
    return out;
}

// A board of the region's players by a value of each; players the value leaves out give nothing.
template <typename ValueOf>
std::vector<Line> playerBoard(DevCall& call, ValueOf valueOf,
                              std::optional<long long> region = std::nullopt) {
    std::vector<Line> lines;
    for (long long id : regionPlayers(call, region)) {
        std::optional<long long> value = valueOf(id);
        // An empty optional leaves the player off the board, while a value of 0 still earns a
        // line. Testing this before the load spares reading players who are left out.
        if (!value) continue;
        auto p = DevPlayer::load(call.store(), id);
        if (!p) continue;
        nlohmann::json entry = cardOf(*p);
        entry["info_val"] = *value;
        lines.push_back({id, *value, std::move(entry)});
    }
    rank(lines);
    return lines;
}

// The reply: the first places and the player's own line.
nlohmann::json reply(const std::vector<Line>& lines, long long me,
                     nlohmann::json own = nlohmann::json::object()) {
    // Only the list is cut to BOARD_SIZE. The own place is looked up in all the lines, so lines
    // must arrive uncut and already in order: a player in 73rd place gets my_rank 73 although the
    // list stops at 50.
    nlohmann::json list = nlohmann::json::array();
    for (std::size_t k = 0; k < lines.size() && k < BOARD_SIZE; ++k) list.push_back(lines[k].entry);
    own["my_rank"] = NOT_ON_BOARD;
    for (std::size_t k = 0; k < lines.size(); ++k)
        if (lines[k].id == me) {
            own["my_rank"] = static_cast<long long>(k) + 1;
            // A my_score that the caller has already put into own is kept.
            if (!own.contains("my_score")) own["my_score"] = lines[k].value;
        }
    return {{"rank_list", list}, {"my_rank", own}};
}

nlohmann::json arenaLadder(DevCall& call) {
    const long long me = call.player().id();
    const long long region = regionOf(me);
    std::vector<Line> lines;
    // The left join marks robots: a row with a robot record belongs to a robot, a null record
    // means that player_id is a player to be loaded from the store.
    auto st = call.store().prepare(
        "SELECT r.rank, r.player_id, b.record FROM arena_ranks r LEFT JOIN arena_robots b ON b.region = "
        "r.region "
        "AND b.robot_id = r.player_id WHERE r.region = ? ORDER BY r.rank");
    st.bind(1, region);
    while (st.step()) {
        const long long place = st.integer(0), id = st.integer(1);
        nlohmann::json entry;
        if (!st.isNull(2)) {
            const nlohmann::json robot = parsed(st.text(2));
            if (!robot.is_object()) continue;
            entry = {{"player_name", robot.value("player_name", "")},
                     {"level", robot.value("level", 1LL)},
                     {"avatar_id", robot.value("avatar_id", 0LL)},
                     {"avatar_frame_id", robot.value("avatar_frame_id", 0LL)}};
            nlohmann::json team = nlohmann::json::array();
            for (const auto& hero : robot.value("heroes", nlohmann::json::array()))
                if (team.size() < TEAM) team.push_back(heroLine(hero));
            entry["heros_info"] = team;
        } else {
            auto p = DevPlayer::load(call.store(), id);
            if (!p) continue;
            entry = cardOf(*p);
            entry["heros_info"] = teamLine(heroesOf(call, id));
        }
        // The value is the stored rank and not a position in the list. If the row of rank 3 is
        // skipped as unreadable, the entries show 1, 2, 4.
        entry["info_val"] = place;
        lines.push_back({id, place, std::move(entry)});
        // The limit counts gathered lines and not rows read, so skipped rows do not shorten the
        // board while the ladder has more.
        if (lines.size() >= BOARD_SIZE) break;
    }
    // The list is in ladder order already: the player's place is the ladder's.
    nlohmann::json own = {{"my_rank", NOT_ON_BOARD}, {"self_formation", teamLine(heroesOf(call, me))}};
    // The player may stand below the part of the ladder read above, so the place needs its own
    // query. For rank 120, both my_rank and my_score become 120; without a row my_rank stays -1
    // and my_score is absent.
    auto mine = call.store().prepare("SELECT rank FROM arena_ranks WHERE region = ? AND player_id = ?");
    mine.bind(1, region).bind(2, me);
    if (mine.step()) own["my_rank"] = own["my_score"] = mine.integer(0);
    nlohmann::json list = nlohmann::json::array();
    for (const Line& line : lines) list.push_back(line.entry);
    return {{"rank_list", list}, {"my_rank", own}};
}

// Gives nothing both for a player without a row and for an unreadable record; the two peak boards
// use that to leave the player out.
std::optional<nlohmann::json> peakRecordOf(DevCall& call, long long playerId) {
    auto st = call.store().prepare("SELECT record FROM peak_players WHERE player_id = ?");
    st.bind(1, playerId);
    if (!st.step()) return std::nullopt;
    nlohmann::json record = parsed(st.text(0));
    if (!record.is_object()) return std::nullopt;
    return record;
}

// Stands in for a score missing from an existing record, for players and robots alike. A player
// with no record gets no line at all.
constexpr long long PEAK_START_SCORE = 1000;

nlohmann::json peakScores(DevCall& call) {
    const long long me = call.player().id();
    std::vector<Line> lines = playerBoard(call, [&](long long id) -> std::optional<long long> {
        auto record = peakRecordOf(call, id);
        if (!record) return std::nullopt;
        return record->value("score", PEAK_START_SCORE);
    });
    auto st =
        call.store().prepare("SELECT robot_id, record FROM peak_robots WHERE region = ? ORDER BY robot_id");
    st.bind(1, regionOf(me));
    while (st.step()) {
        const nlohmann::json robot = parsed(st.text(1));
        if (!robot.is_object()) continue;
        const long long score = robot.value("score", PEAK_START_SCORE);
        lines.push_back({st.integer(0),
                         score,
                         {{"player_name", robot.value("player_name", "")},
                          {"level", robot.value("level", 1LL)},
                          {"avatar_id", robot.value("avatar_id", 0LL)},
                          {"avatar_frame_id", robot.value("avatar_frame_id", 0LL)},
                          {"info_val", score}}});
    }
    // playerBoard has sorted the players already, but the robots were appended after them, so the
    // whole list is sorted again. Since the sort is stable, a player and a robot both at 1000
    // place the player first.
    rank(lines);
    return reply(lines, me);
}

// A guild with the sums its boards need. power stays 0 unless regionGuilds was asked for it;
// members is counted either way.
struct GuildLine {
    long long id = 0;
    std::string name;
    long long icon = 0;
    long long huoyue = 0;
    long long power = 0;
    long long members = 0;
};

std::vector<GuildLine> regionGuilds(DevCall& call, bool withPower) {
    std::vector<GuildLine> out;
    auto st = call.store().prepare(
        "SELECT guild_id, name, icon, huoyue FROM guilds WHERE region = ? ORDER BY guild_id");
    st.bind(1, regionOf(call.player().id()));
    while (st.step()) out.push_back({st.integer(0), st.text(1), st.integer(2), st.integer(3), 0, 0});
    for (GuildLine& g : out) {
        auto m = call.store().prepare("SELECT player_id, robot FROM guild_members WHERE guild_id = ?");
        m.bind(1, g.id);
        while (m.step()) {
            ++g.members;
            // Power is optional because it means scoring the heroes of each member who is a
            // player; boards by activity skip that work.
            if (!withPower) continue;
            // A robot member carries its strength as total_force in the robot column. A null there
            // means a player, whose heroes are all scored and summed.
            if (!m.isNull(1)) {
                const nlohmann::json robot = parsed(m.text(1));
                if (robot.is_object()) g.power += robot.value("total_force", 0LL);
            } else {
                g.power += powerOfBest(heroesOf(call, m.integer(0)), SIZE_MAX);
            }
        }
    }
    return out;
}

nlohmann::json guildBoard(DevCall& call, bool byPower) {
    // The lines here are guilds, so the guild's id and not the player's is what reply must look
    // for.
    const long long guild = call.player().get("guild_id");
    std::vector<Line> lines;
    nlohmann::json own = nlohmann::json::object();
    for (const GuildLine& g : regionGuilds(call, byPower)) {
        const long long value = byPower ? g.power : g.huoyue;
        lines.push_back({g.id, value, {{"name", g.name}, {"icon", g.icon}, {"info_val", value}}});
        // self_guild_info appears only when the player's guild is among the region's guilds.
        if (g.id == guild) own["self_guild_info"] = {{"name", g.name}, {"icon", g.icon}};
    }
    rank(lines);
    return reply(lines, guild, own);
}

nlohmann::json bossBoard(DevCall& call, long long index) {
    const long long me = call.player().id();
    std::vector<Line> lines;
    // The order is taken as bossDamageBoard returns it, with no call to rank. Players who fail to
    // load are skipped, which moves those after them up one place.
    for (const auto& [id, damage] : bossDamageBoard(call.store(), DevRules::dayOf(call.now()), index)) {
        auto p = DevPlayer::load(call.store(), id);
        if (!p) continue;
        nlohmann::json entry = cardOf(*p);
        entry["my_score"] = damage;
        lines.push_back({id, damage, std::move(entry)});
    }
    nlohmann::json out = reply(lines, me);
    // Not on the board yet: no damage, which the screens show as 0.
    if (!out["my_rank"].contains("my_score")) out["my_rank"]["my_score"] = 0;
    return out;
}

nlohmann::json festivalBoard(DevCall& call, const char* column) {
    const long long me = call.player().id();
    std::vector<Line> lines = playerBoard(call, [&](long long id) -> std::optional<long long> {
        // A column name cannot be bound as a parameter, so it is joined into the statement. It
        // must stay a fixed name from the code, as the "damage" and "cure" of boardOf are, and
        // never come from a request.
        auto st = call.store().prepare(std::string("SELECT ") + column +
                                       " FROM new_year_players WHERE player_id = ?");
        st.bind(1, id);
        // Nobody is listed for nothing: no row and a value of 0 both leave the player out.
        if (!st.step() || st.integer(0) <= 0) return std::nullopt;
        return st.integer(0);
    });
    // The entries carry the value twice, as info_val from playerBoard and as my_score here.
    for (Line& line : lines) line.entry["my_score"] = line.value;
    return reply(lines, me);
}

nlohmann::json boardOf(DevCall& call, long long board) {
    const long long me = call.player().id();
    switch (board) {
        case ARENA_LADDER:
            return arenaLadder(call);
        case PEAK_POWER:
            return reply(playerBoard(call,
                                     [&](long long id) -> std::optional<long long> {
                                         // Only players with a readable peak record are ranked,
                                         // though the power is that of their 15 strongest heroes
                                         // overall and not of a chosen formation.
                                         if (!peakRecordOf(call, id)) return std::nullopt;
                                         return powerOfBest(heroesOf(call, id), PEAK_HEROES);
                                     }),
                         me);
        case PEAK_SCORE:
            return peakScores(call);
        case TEAM_POWER:
            return reply(
                playerBoard(
                    call, [&](long long id) { return std::optional(powerOfBest(heroesOf(call, id), TEAM)); }),
                me);
        case ALL_POWER:
            return reply(playerBoard(call,
                                     [&](long long id) {
                                         return std::optional(powerOfBest(heroesOf(call, id), SIZE_MAX));
                                     }),
                         me);
        case STARS:
            return reply(playerBoard(call,
                                     [&](long long id) {
                                         long long stars = 0;
                                         for (const PoweredHero& h : heroesOf(call, id))
                                             stars += h.record.value("star", 0LL);
                                         return std::optional(stars);
                                     }),
                         me);
        case GUILD_ACTIVITY:
            return guildBoard(call, false);
        case GUILD_POWER:
            return guildBoard(call, true);
        case FIRST_BOSS:
            return bossBoard(call, 1);
        case SECOND_BOSS:
            return bossBoard(call, 2);
        case FESTIVAL_DAMAGE:
            return festivalBoard(call, "damage");
        case FESTIVAL_CURE:
            return festivalBoard(call, "cure");
        default:
            // The region ladder of the cross-region arena, the illusion and the guild war keep no
            // board here.
            return {{"rank_list", nlohmann::json::array()}, {"my_rank", {{"my_rank", NOT_ON_BOARD}}}};
    }
}

// Without a board: the blocks the arena model gathers its rank groups from.
nlohmann::json allBoards(DevCall& call) {
    // Each block is a board worked out separately. The two power boards and the stars each run
    // heroesOf for the region's players, so this reply costs far more than a single board.
    const nlohmann::json ladder = arenaLadder(call);
    const nlohmann::json peak = peakScores(call);
    const nlohmann::json all = boardOf(call, ALL_POWER), team = boardOf(call, TEAM_POWER),
                         stars = boardOf(call, STARS);
    // Reshapes a board's own line as rank and score. Without a place it gives an empty object,
    // which is why the peak block below reads its rank with a default of 0.
    auto mine = [](const nlohmann::json& board) {
        const nlohmann::json& own = board["my_rank"];
        const long long place = own.value("my_rank", NOT_ON_BOARD);
        if (place <= 0) return nlohmann::json::object();
        return nlohmann::json{{"rank", place}, {"score", own.value("my_score", 0LL)}};
    };
    nlohmann::json bosses = nlohmann::json::array();
    const long long day = DevRules::dayOf(call.now());
    const DevTable& table = call.tables().table("world_boss");
    for (const std::string& row : table.ids()) {
        // Turns the day number into a weekday with Monday as 1, and must agree with weekdayOf in
        // the record handlers. Day 0 gives 3 % 7 + 1 = 4, a Thursday; day 4 gives 7 % 7 + 1 = 1, a
        // Monday.
        if (static_cast<long long>(table.number(row, "week").value_or(0)) != (day + 3) % 7 + 1) continue;
        // day_num is the boss index that the day's damage is stored under, so it selects the right
        // damage board.
        const long long index = static_cast<long long>(table.number(row, "day_num").value_or(0));
        const nlohmann::json board = bossBoard(call, index);
        const long long place = board["my_rank"].value("my_rank", NOT_ON_BOARD);
        // The id is the table row plus 10000, so row "3" becomes 10003. This block reports a
        // player without a place as 0, not as -1.
        bosses.push_back({{"boss_id", 10000 + std::stoll(row)},
                          {"infos", board["rank_list"]},
                          {"my_rank", place > 0 ? place : 0},
                          {"my_hurt", board["my_rank"].value("my_score", 0LL)}});
    }
    // On the ladder my_score is the place itself, so rank and score are equal here.
    nlohmann::json realtime = mine(ladder);
    return {
        {"arena_rank", {{"realtime", ladder["rank_list"]}, {"my_realtime", realtime}}},
        {"top_rank", {{"infos", peak["rank_list"]}, {"my_rank", {{"rank", mine(peak).value("rank", 0LL)}}}}},
        {"force_rank",
         {{"total_list", all["rank_list"]},
          {"medium_list", team["rank_list"]},
          {"star_list", stars["rank_list"]},
          {"my_rank", {{"total", mine(all)}, {"medium", mine(team)}, {"star", mine(stars)}}}}},
        {"boss_rank", bosses}};
}

nlohmann::json loadRank(DevCall& call) {
    // The range check also lets through the numbers between the named boards; boardOf answers
    // those with an empty list.
    const std::optional<long long> board = call.optionalWhole("rank_type", {FIRST_BOARD, LAST_BOARD});
    return board ? boardOf(call, *board) : allBoards(call);
}

// The region's guilds by activity: each with its emblem, members and activity; the player's guild's
// place and activity.
nlohmann::json guildRank(DevCall& call) {
    const long long guild = call.player().get("guild_id");
    std::vector<GuildLine> guilds = regionGuilds(call, false);
    // Sorted here and not through rank, because the reply needs the member count, which a Line
    // does not hold. Equal activity keeps guild_id order.
    std::stable_sort(guilds.begin(), guilds.end(),
                     [](const GuildLine& a, const GuildLine& b) { return a.huoyue > b.huoyue; });
    nlohmann::json list = nlohmann::json::array();
    long long self = NOT_ON_BOARD, activity = 0;
    for (std::size_t k = 0; k < guilds.size(); ++k) {
        const GuildLine& g = guilds[k];
        if (k < BOARD_SIZE)
            list.push_back({{"guild_id", g.id},
                            {"name", g.name},
                            {"icon", g.icon},
                            {"member_nums", g.members},
                            {"huoyue", g.huoyue}});
        // A guild_id of 0 means no guild, which leaves self_rank at -1 and the activity at 0. The
        // search runs past the 50 listed guilds, so the 60th still learns its place.
        if (guild != 0 && g.id == guild) {
            self = static_cast<long long>(k) + 1;
            activity = g.huoyue;
        }
    }
    return {{"rank_list", list}, {"self_rank", self}, {"self_three_huoyue", activity}};
}

}  // namespace

// The player's place by the power of all heroes within the player's own region, counted from 1. It
// returns 0, not NOT_ON_BOARD, for a player without a line. The whole region is scored for this
// one number.
long long powerPlace(DevCall& call, long long playerId) {
    const std::vector<Line> lines = playerBoard(
        call, [&](long long id) { return std::optional(powerOfBest(heroesOf(call, id), SIZE_MAX)); },
        regionOf(playerId));
    for (std::size_t k = 0; k < lines.size(); ++k)
        if (lines[k].id == playerId) return static_cast<long long>(k) + 1;
    return 0;
}

// No schema is registered here, so the tables these boards query have to be created by other
// registrations before a request arrives.
void registerRankHandlers(DevRegistry& r) {
    r.handle(mid::LOAD_ARENA_RANK, loadRank);
    r.handle(mid::GUILD_RANK, guildRank);
}

}  // namespace ozu::dev
