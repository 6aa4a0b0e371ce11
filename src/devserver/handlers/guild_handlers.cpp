// The guilds of each region: founding, finding, applying, joining and leaving, and the records
// the guild screens read. Later guild features (campaign, mercenaries, officers, the league chat,
// rank boards) add tables of their own keyed by guild_id and player_id, and columns here only
// with a default, so that a store made before them still opens.
//
// Tables:
//   guilds              one row per guild: its region, name (unique in the region), emblem and
//                       frame, notice (`des`), admission rule `apply_type` (0 reviewed, 1 at once,
//                       2 closed), lowest level `min_lev`, activity points `huoyue`, president
//                       and founding time.
//   guild_members       one row per member (a player is in one guild at most): job (0 member,
//                       1 president, 2 vice president), join time, `last_time` (last entry),
//                       seven-day and today's activity, total activity; a robot member also keeps
//                       its card (name, level, power, avatar) in `robot`, a player's card comes
//                       from his record and heroes.
//   guild_applications  the open applications to reviewed guilds, by player and guild.
//   guild_waits         each player's re-join wait: until when he may not join a guild again.
// The player record's `guild_id` follows the membership.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/net/message_ids.h"
#include "devserver/dev_battle_tables.h"
#include "devserver/dev_call.h"
#include "devserver/dev_guild_hire.h"
#include "devserver/dev_guilds.h"
#include "devserver/dev_mail.h"
#include "devserver/dev_player.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_rules.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "devserver/dev_tables.h"
#include "devserver/dev_text.h"
#include "lib/battle/model/pawn_model.h"

namespace ozu::dev {

namespace {

// Every statement carries IF NOT EXISTS, so the script can run again over a store that already
// holds these tables. Two keys enforce rules the handlers rely on: player_id alone is the key of
// guild_members, so a second membership fails to insert, while guild_applications is keyed by the
// pair, so a player can apply to several guilds but once to each.
const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS guilds(guild_id INTEGER PRIMARY KEY AUTOINCREMENT, region INTEGER NOT NULL,
    name TEXT NOT NULL, icon INTEGER NOT NULL, icon_frame INTEGER NOT NULL DEFAULT 0,
    des TEXT NOT NULL DEFAULT '', apply_type INTEGER NOT NULL DEFAULT 0, min_lev INTEGER NOT NULL DEFAULT 1,
    huoyue INTEGER NOT NULL DEFAULT 0, president INTEGER NOT NULL, created INTEGER NOT NULL,
    UNIQUE(region, name));
CREATE TABLE IF NOT EXISTS guild_members(player_id INTEGER PRIMARY KEY, guild_id INTEGER NOT NULL,
    job INTEGER NOT NULL DEFAULT 0, join_time INTEGER NOT NULL, last_time INTEGER NOT NULL,
    seven_huoyue INTEGER NOT NULL DEFAULT 0, today_huoyue INTEGER NOT NULL DEFAULT 0,
    huoyue_num INTEGER NOT NULL DEFAULT 0, robot TEXT);
CREATE INDEX IF NOT EXISTS guild_members_by_guild ON guild_members(guild_id);
CREATE TABLE IF NOT EXISTS guild_applications(player_id INTEGER NOT NULL, guild_id INTEGER NOT NULL,
    time INTEGER NOT NULL, PRIMARY KEY(player_id, guild_id));
CREATE TABLE IF NOT EXISTS guild_waits(player_id INTEGER PRIMARY KEY, until INTEGER NOT NULL);
)sql";

// The client's CantJoinGuild: the re-join wait, with its seconds left in `time`.
constexpr long long CANT_JOIN_GUILD = 3009;
// Codes handed to call.refuse. The handlers dereference optionals right after a refusal, so the
// whole file depends on refuse not returning to its caller.
constexpr long long NO_SUCH_GUILD = 34001;
constexpr long long IN_A_GUILD = 34002;
constexpr long long GUILD_FULL = 34003;
constexpr long long BELOW_GUILD_LEVEL = 34004;
constexpr long long NOT_ALLOWED = 34005;
constexpr long long ALREADY_APPLIED = 34007;
constexpr long long NO_APPLICATION = 34008;
constexpr long long GUILD_NAME_TAKEN = 34006;
constexpr long long PRESIDENT_CANNOT_LEAVE = 34009;
constexpr long long NOT_A_MEMBER = 34011;
constexpr long long NOTICE_LENGTH = 34020;
constexpr long long MAIL_LENGTH = 34021;
// How long a player who left waits before he may join a guild again (message 34010 says a day).
constexpr long long REJOIN_WAIT = 24 * 3600;
// Short names for the shared job values. appointJob stores the number the client sends without
// mapping it, so the values here and the client's 0, 1 and 2 have to stay the same.
constexpr long long JOB_MEMBER = GUILD_JOB_MEMBER;
constexpr long long JOB_PRESIDENT = GUILD_JOB_PRESIDENT;
constexpr long long JOB_VICE = GUILD_JOB_VICE;
// The first guild id; ids are never given twice.
constexpr long long FIRST_GUILD_ID = 10001;
// Robot members' ids lie below a region's first player id (region * 100000 + 25001).
constexpr long long ROBOT_BASE = 20001;
// The emblem of the guild the seeded veterans share.
constexpr long long VETERAN_GUILD_ICON = 10001005;

// The three guilds a region starts with, one for each admission rule.
struct SeededGuild {
    // Stored unchanged in apply_type, where applyTeam branches on it.
    long long applyType;
    // Both keys go through translate when the guild is made, so the stored name and notice are
    // plain text in the tables' language from then on.
    const char* nameKey;
    const char* desKey;  // nullptr: no notice
    long long icon;
    long long minLev;
    // Counts the president. Member ids run upward from the president's id and the guilds of a
    // region start 100 ids apart, so this must stay at 100 or below; it must also be at least 4,
    // because the member at offset 3 posts heroes for hire.
    int members;
    long long huoyue;
};
// The position in this array matters: it spaces the robots' ids, lowers their levels by one per
// guild and is passed on to the campaign and hire seeding. Reordering the rows changes what a new
// region gets.
constexpr SeededGuild SEEDED[] = {
    {0, "GUILD_ROBOT_NAME_1", "GUILD_ROBOT_DES_1", 10001003, 30, 12, 2680},
    {1, "GUILD_ROBOT_NAME_2", nullptr, 10001010, 20, 8, 940},
    {2, "GUILD_ROBOT_NAME_3", "GUILD_ROBOT_DES_3", 10001021, 40, 29, 5120},
};

// loadGuild fills this by position, so the order of the fields must match the columns of its
// SELECT. The founding time is stored in the table but not loaded.
struct Guild {
    long long id = 0;
    long long region = 0;
    std::string name;
    long long icon = 0;
    long long iconFrame = 0;
    std::string des;
    long long applyType = 0;
    long long minLev = 1;
    long long huoyue = 0;
    long long president = 0;
};

// Filled by position in loadMember, so a new field belongs at the same place here and in that
// SELECT. Code tells a robot from a player by testing whether robot is a JSON object.
struct Member {
    long long playerId = 0;
    long long guildId = 0;
    long long job = 0;
    long long joinTime = 0;
    long long lastTime = 0;
    long long sevenHuoyue = 0;
    long long todayHuoyue = 0;
    long long huoyueNum = 0;
    nlohmann::json robot;  // null for a player
};

// Taken from the caller's own record, so every lookup built on it is limited to the region he
// plays in.
long long region(DevCall& call) {
    return call.player().get("region");
}

// Looks in all regions. Where the id comes from a client, guildInReach adds the region check;
// where it comes from a membership row, none is needed.
std::optional<Guild> loadGuild(DevStore& store, long long id) {
    auto st = store.prepare(
        "SELECT guild_id, region, name, icon, icon_frame, des, apply_type, min_lev, huoyue, president FROM "
        "guilds "
        "WHERE guild_id = ?");
    st.bind(1, id);
    if (!st.step()) return std::nullopt;
    // Columns count from 0 here while bound parameters count from 1.
    return Guild{st.integer(0), st.integer(1), st.text(2),    st.integer(3), st.integer(4),
                 st.text(5),    st.integer(6), st.integer(7), st.integer(8), st.integer(9)};
}

// A guild of the player's region; another region's guilds are out of his reach.
std::optional<Guild> guildInReach(DevCall& call, long long id) {
    // A guild of another region and an id that does not exist give the same empty result, so
    // callers answer both alike.
    std::optional<Guild> g = loadGuild(call.store(), id);
    if (!g || g->region != region(call)) return std::nullopt;
    return g;
}

// Also serves as the test for being in a guild at all: an empty result means the player has no
// membership row. There can be no second row, since player_id is the primary key.
std::optional<Member> loadMember(DevStore& store, long long playerId) {
    auto st = store.prepare(
        "SELECT player_id, guild_id, job, join_time, last_time, seven_huoyue, today_huoyue, huoyue_num, "
        "robot "
        "FROM guild_members WHERE player_id = ?");
    st.bind(1, playerId);
    if (!st.step()) return std::nullopt;
    // The last value leaves robot as JSON null, which stands for a player until the column proves
    // otherwise.
    Member m{st.integer(0), st.integer(1), st.integer(2), st.integer(3), st.integer(4),
             st.integer(5), st.integer(6), st.integer(7), nullptr};
    // Parsing with exceptions off turns broken text into a discarded value instead of throwing.
    // That value is not an object, so such a member is then handled as a player.
    if (!st.isNull(8)) m.robot = nlohmann::json::parse(st.text(8), nullptr, false);
    return m;
}

// Oldest member first, with the lower id first when two joined in the same second. The ids are
// read to the end before each full row is loaded.
std::vector<Member> membersOf(DevStore& store, long long guildId) {
    auto st =
        store.prepare("SELECT player_id FROM guild_members WHERE guild_id = ? ORDER BY join_time, player_id");
    st.bind(1, guildId);
    std::vector<long long> ids;
    while (st.step()) ids.push_back(st.integer(0));
    std::vector<Member> out;
    for (long long id : ids)
        if (auto m = loadMember(store, id)) out.push_back(std::move(*m));
    return out;
}

// Robots count like players, both against the member limit and when a president wants to dissolve.
// A seeded guild of 29 robots has one place left under the fallback limit of 30.
long long memberCount(DevStore& store, long long guildId) {
    auto st = store.prepare("SELECT COUNT(*) FROM guild_members WHERE guild_id = ?");
    st.bind(1, guildId);
    // COUNT gives one row even for a guild without members, so the result of step needs no check.
    st.step();
    return st.integer(0);
}

// Writes the membership row only. The caller must first make sure the player is in no guild, since
// a second row breaks the primary key, and must afterwards clear his applications and set guild_id
// on his record. Activity starts at the column defaults of 0.
void addMember(DevStore& store, long long guildId, long long playerId, long long job, long long now,
               const nlohmann::json& robot = nullptr) {
    auto st = store.prepare(
        "INSERT INTO guild_members(player_id, guild_id, job, join_time, last_time, robot) VALUES(?, ?, ?, ?, "
        "?, ?)");
    st.bind(1, playerId).bind(2, guildId).bind(3, job).bind(4, now).bind(5, now);
    // A JSON null must become SQL NULL, because loadMember takes a NULL column as the mark of a
    // player; dumping it would store the text "null" instead.
    if (robot.is_null())
        st.bind(6, nullptr);
    else
        st.bind(6, robot.dump());
    st.run();
}

// Removes his applications to every guild, not just the one he joined. It is called wherever a
// player gains a membership, so that no officer is left with an application from somebody already
// placed.
void clearApplications(DevStore& store, long long playerId) {
    auto st = store.prepare("DELETE FROM guild_applications WHERE player_id = ?");
    st.bind(1, playerId);
    st.run();
}

// The sum of the battle library's scores of the player's heroes (what the hero screens show).
long long playerPower(DevCall& call, long long playerId) {
    // Without battle tables no hero can be scored, and the power is reported as 0 rather than
    // failing the whole member list.
    const battle::tables_ptr tables = battleTables(call.tables().dir());
    if (!tables) return 0;
    // Nothing is cached: each call builds a model for every hero of the player, and a member list
    // does so for each player in it.
    auto st = call.store().prepare("SELECT record FROM heroes WHERE player_id = ?");
    st.bind(1, playerId);
    long long power = 0;
    while (st.step()) {
        // Broken hero text does not throw here; it yields a discarded value that goes to the model
        // inside the try block.
        const nlohmann::json hero = nlohmann::json::parse(st.text(0), nullptr, false);
        try {
            battle::pawn_model model(*tables, hero);
            power += model.getAttrScore();
        } catch (const std::exception&) {
            // A hero the tables cannot build adds nothing.
        }
    }
    return power;
}

// A session row is taken as being online; its age or contents are not looked at.
bool online(DevStore& store, long long playerId) {
    auto st = store.prepare("SELECT 1 FROM sessions WHERE player_id = ?");
    st.bind(1, playerId);
    return st.step();
}

// The card has three possible sources: the JSON kept in a robot's membership row, the caller's
// record already in hand, or another player's record loaded from the store. The result has the
// same four keys in each case, which memberRecord merges into its row.
nlohmann::json cardOf(DevCall& call, const Member& m) {
    if (m.robot.is_object())
        return {{"name", m.robot.value("name", "")},
                {"lev", m.robot.value("lev", 1)},
                {"avatar_id", m.robot.value("avatar_id", 0)},
                {"avatar_frame_id", m.robot.value("avatar_frame_id", 0)}};
    // For the caller the record held by the call is used, so changes made earlier in this same
    // request show in his card.
    const std::optional<DevPlayer> p = m.playerId == call.player().id()
                                           ? std::optional<DevPlayer>(call.player())
                                           : DevPlayer::load(call.store(), m.playerId);
    // A player whose record cannot be loaded still gets a complete card, with an empty name, level
    // 1 and zero avatar and frame, so one missing record does not break a list.
    return {{"name", p ? p->text("player_name") : std::string()},
            {"lev", p ? p->get("lev", 1) : 1},
            {"avatar_id", p ? p->get("avatar_id") : 0},
            {"avatar_frame_id", p ? p->get("avatar_frame_id") : 0}};
}

// One row of a member list. A robot's power comes from its card and it counts as offline; a
// player's power is computed from his heroes and his online state from the sessions.
nlohmann::json memberRecord(DevCall& call, const Member& m) {
    nlohmann::json r = {{"player_id", m.playerId},
                        {"job", m.job},
                        {"seven_huoyue", m.sevenHuoyue},
                        {"last_time", m.lastTime},
                        {"copy_challenge_times", 0}};
    r.update(cardOf(call, m));
    // Robots return here, before the hero and session lookups, which only make sense for players.
    if (m.robot.is_object()) {
        r["total_force"] = m.robot.value("total_force", 0);
        r["is_online"] = 0;
        return r;
    }
    r["total_force"] = playerPower(call, m.playerId);
    r["is_online"] = online(call.store(), m.playerId) ? 1 : 0;
    return r;
}

// Reads the president's membership first, because that row tells whether he is a robot. Without
// one the name is empty; otherwise it follows the same three sources as cardOf.
std::string presidentName(DevCall& call, const Guild& g) {
    const std::optional<Member> m = loadMember(call.store(), g.president);
    if (!m) return {};
    if (m->robot.is_object()) return m->robot.value("name", "");
    if (g.president == call.player().id()) return call.player().text("player_name");
    const std::optional<DevPlayer> p = DevPlayer::load(call.store(), g.president);
    return p ? p->text("player_name") : std::string();
}

// The column min_lev goes out as min_allow_level and president as guild_leader. The leader's name
// is not stored with the guild but looked up on each call, so a renamed president shows at once.
nlohmann::json guildInfo(DevCall& call, const Guild& g) {
    return {{"guild_id", g.id},
            {"name", g.name},
            {"icon", g.icon},
            {"icon_frame", g.iconFrame},
            {"des", g.des},
            {"apply_type", g.applyType},
            {"min_allow_level", g.minLev},
            {"huoyue", g.huoyue},
            {"guild_leader", g.president},
            {"guild_leader_name", presidentName(call, g)}};
}

// The player's own guild as GET_SELF_GUILD, its start-up block and LOAD_TEAM_BY_ID's
// self_guild_info give it; a player in none gets a guild id of 0 and no member count.
nlohmann::json ownBlock(DevCall& call) {
    const std::optional<Member> m = loadMember(call.store(), call.player().id());
    // A membership whose guild row is gone is answered like no membership at all, instead of
    // failing.
    const std::optional<Guild> g = m ? loadGuild(call.store(), m->guildId) : std::nullopt;
    if (!g) return {{"guild_info", {{"guild_id", 0}}}};
    return {{"guild_info", guildInfo(call, *g)},
            {"self_info",
             {{"job", m->job},
              {"today_huoyue", m->todayHuoyue},
              {"huoyue_num", m->huoyueNum},
              {"join_time", m->joinTime}}},
            {"member_nums", memberCount(call.store(), g->id)}};
}

std::vector<std::string> robotNames(const DevTables& tables) {
    const DevTable& table = tables.table("random_name");
    std::vector<std::string> first, last;
    for (const std::string& id : table.ids()) {
        // Rows without text would give robots half a name, so they are left out of both lists.
        const std::string text = table.text(id, "text").value_or("");
        if (text.empty()) continue;
        // Type 1 is the first half of a name and type 2 the second; rows of another type are
        // ignored.
        const long long kind = static_cast<long long>(table.number(id, "name_type").value_or(0));
        if (kind == 1) first.push_back(text);
        if (kind == 2) last.push_back(text);
    }
    std::vector<std::string> names;
    // With either half missing no name can be built. The empty list also guards the modulo
    // operations below and in ensureGuilds, which would otherwise divide by zero.
    if (first.empty() || last.empty()) return names;
    // Every first name meets the last names in turn, so no two robots share a name.
    for (std::size_t k = 0; k < first.size() * last.size(); ++k)
        names.push_back(first[k % first.size()] + last[(k / first.size() + k) % last.size()]);
    return names;
}

// The region's seeded guilds, made the first time a player of the region is seen.
void ensureGuilds(DevCall& call) {
    // Runs at the start of nearly every guild request, so the usual case must end at the first
    // query.
    DevStore& store = call.store();
    const long long r = region(call);
    // One guild row of the region, whoever founded it, counts as proof that seeding is done.
    // Seeding must therefore come before any other code that founds a guild in the region.
    auto any = store.prepare("SELECT 1 FROM guilds WHERE region = ? LIMIT 1");
    any.bind(1, r);
    if (any.step()) return;
    auto first = store.prepare("SELECT COUNT(*) FROM guilds");
    first.step();
    // True only while the whole table is empty. The first region then gets ids 10001, 10002 and
    // 10003, and because AUTOINCREMENT goes on from the highest id used, later guilds of any
    // region follow after them.
    const bool fresh = first.integer(0) == 0;
    const std::vector<std::string> names = robotNames(call.tables());
    // std::stoll throws on an id that does not begin with a number, so the avatar table needs
    // numeric ids.
    const std::vector<long long> avatars = [&] {
        std::vector<long long> ids;
        for (const std::string& id : call.tables().table("avatar").ids()) ids.push_back(std::stoll(id));
        return ids;
    }();
    // Each region begins at a different place in the name list, and the position runs on through
    // its three guilds. Region 1 starts at entry 37 and its 12 + 8 + 29 robots take entries 37 to
    // 85, wrapping round if the list is shorter.
    std::size_t nameAt = static_cast<std::size_t>(r) * 37;
    for (std::size_t g = 0; g < std::size(SEEDED); ++g) {
        const SeededGuild& s = SEEDED[g];
        // In region 1 the three presidents get ids 120001, 120101 and 120201, all below the first
        // player id 125001. The id is fixed before the guild row is inserted because that row
        // already names its president.
        const long long president = r * 100000 + ROBOT_BASE + static_cast<long long>(g) * 100;
        auto add = store.prepare(
            "INSERT INTO guilds(guild_id, region, name, icon, des, apply_type, min_lev, huoyue, president, "
            "created) "
            "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // A null id takes the next one.
        if (fresh && g == 0)
            add.bind(1, FIRST_GUILD_ID);
        else
            add.bind(1, nullptr);
        // The frame is left to its column default of 0.
        add.bind(2, r)
            .bind(3, call.tables().translate(s.nameKey))
            .bind(4, s.icon)
            .bind(5, s.desKey ? call.tables().translate(s.desKey) : std::string())
            .bind(6, s.applyType)
            .bind(7, s.minLev)
            .bind(8, s.huoyue)
            .bind(9, president)
            .bind(10, call.now());
        add.run();
        // Must be read before the members are added, since their inserts would change the last id.
        const long long guildId = store.lastInsertId();
        for (int k = 0; k < s.members; ++k) {
            // The first robot leads, the next two are vice presidents and the rest are ordinary
            // members.
            const long long job = k == 0 ? JOB_PRESIDENT : k <= 2 ? JOB_VICE : JOB_MEMBER;
            // Levels fall by two per member but not below the guild's own entry level. In the
            // third guild, member 5 gets 62 - 10 - 2 = 50, while member 28 would get 4 and is
            // raised to 40.
            const long long lev = std::max<long long>(s.minLev, 62 - 2 * k - static_cast<long long>(g));
            // Everything a member list shows of a robot beyond its job and activity is kept in
            // this card. The power follows the level with a small bonus for rank: the first
            // guild's president gets 62 * 1800 + 12 * 137 = 113244.
            nlohmann::json card = {
                {"name", names.empty() ? std::string() : names[nameAt++ % names.size()]},
                {"lev", lev},
                {"total_force", lev * 1800 + (s.members - k) * 137},
                {"avatar_id", avatars.empty() ? 0 : avatars[static_cast<std::size_t>(k) % avatars.size()]},
                {"avatar_frame_id", 0}};
            // For k = 0 this is the president's id already written into the guild row, which is
            // what ties the two together.
            const long long id = president + k;
            // Join times are a day apart, the president's being the oldest: 12 days ago in a guild
            // of 12 and 1 day ago for its last member. Since membersOf sorts by join time, the
            // list comes out in order of rank.
            addMember(store, guildId, id, job, call.now() - (s.members - k) * 86400, card);
            // addMember sets the last entry to the join time and leaves the activity at 0, so a
            // second statement gives the robots a livelier history.
            auto activity = store.prepare(
                "UPDATE guild_members SET seven_huoyue = ?, today_huoyue = ?, huoyue_num = ?, last_time = ? "
                "WHERE player_id = ?");
            // Fixed formulas rather than random numbers, so every region is seeded alike. Member 3
            // gets 176 for the week, 33 for today, 423 in total and a last entry 7200 seconds, or
            // two hours, ago.
            activity.bind(1, (k * 53 + 17) % 420)
                .bind(2, (k * 11) % 100)
                .bind(3, 300 + k * 41)
                .bind(4, call.now() - k * 2400)
                .bind(5, id);
            activity.run();
        }
        seedGuildCampaign(call, guildId, g);
        // A plain member of each guild posts heroes for hire.
        seedGuildHire(call, president + 3, g);
    }
}

// Every guild request needs the guild function.
void needGuildFunction(DevCall& call) {
    // The level check comes before seeding, so a refused player causes no writes. Handlers read
    // their request fields before calling this, which means a malformed request is refused ahead
    // of a low level.
    if (!DevRules(call.tables()).isFuncOpen(call.player(), GUILD_FUNCTION_ID))
        call.refuse(code::LEVEL_TOO_LOW);
    ensureGuilds(call);
}

// Changes only the record held by the call and does not save it here. For any other player use
// setPlayerGuild, which loads and saves that player's record. An id of 0 means no guild.
void setRecordGuild(DevCall& call, long long guildId) {
    call.player().set("guild_id", guildId);
}

// The guild a member is in; a refusal for a player in none.
Guild ownGuild(DevCall& call) {
    // Two refusals tell the cases apart: no membership row, or a membership that points to a guild
    // no longer there.
    const std::optional<Member> m = loadMember(call.store(), call.player().id());
    if (!m) call.refuse(NOT_A_MEMBER);
    const std::optional<Guild> g = loadGuild(call.store(), m->guildId);
    if (!g) call.refuse(NO_SUCH_GUILD);
    return *g;
}

// Builds the full picture the chat needs: the guild's fields, a row for each member, and the
// caller's own block.
nlohmann::json loadTeamById(DevCall& call) {
    // Asked by the chat of every player, so it answers below the guild's level too: in no guild
    // unless he is in one.
    ensureGuilds(call);
    const long long self = call.player().id();
    nlohmann::json answer = {{"guild_id", 0}};
    // The last entry is written before the member list is built, so the caller's own row in the
    // answer already shows this visit.
    if (const std::optional<Member> m = loadMember(call.store(), self)) {
        // The member's last entry.
        auto seen = call.store().prepare("UPDATE guild_members SET last_time = ? WHERE player_id = ?");
        seen.bind(1, call.now()).bind(2, self);
        seen.run();
        if (const std::optional<Guild> g = loadGuild(call.store(), m->guildId)) {
            // This assignment replaces the whole answer, including the placeholder id of 0, which
            // stays only when no guild was found.
            answer = {{"guild_id", g->id},
                      {"icon", g->icon},
                      {"name", g->name},
                      {"des", g->des},
                      {"apply_type", g->applyType},
                      {"icon_frame", g->iconFrame},
                      {"min_allow_level", g->minLev},
                      {"huoyue", g->huoyue}};
            nlohmann::json members = nlohmann::json::array();
            for (const Member& each : membersOf(call.store(), g->id))
                members.push_back(memberRecord(call, each));
            answer["members"] = std::move(members);
        }
    }
    // Has to come after the block above, whose assignment would throw away a key set earlier.
    answer["self_guild_info"] = ownBlock(call);
    return answer;
}

// Without a guild id the own guild; with one, that guild of the player's region, or an answer
// without a member count when there is none.
nlohmann::json getSelfGuild(DevCall& call) {
    // Asking by id leaves out self_info even when the id is the caller's own guild; that part
    // comes only with the request that names no guild.
    const std::optional<long long> id = call.optionalWhole("guild_id", range::ID);
    needGuildFunction(call);
    if (!id) return ownBlock(call);
    const std::optional<Guild> g = guildInReach(call, *id);
    if (!g) return {{"guild_info", {{"guild_id", 0}}}};
    return {{"guild_info", guildInfo(call, *g)}, {"member_nums", memberCount(call.store(), g->id)}};
}

// Lists every guild of the region in order of founding, full and closed ones included; whether he
// may join one is decided when he applies.
nlohmann::json loadAllTeams(DevCall& call) {
    needGuildFunction(call);
    auto st = call.store().prepare("SELECT guild_id FROM guilds WHERE region = ? ORDER BY guild_id");
    st.bind(1, region(call));
    std::vector<long long> ids;
    while (st.step()) ids.push_back(st.integer(0));
    nlohmann::json list = nlohmann::json::array();
    for (long long id : ids) {
        const std::optional<Guild> g = loadGuild(call.store(), id);
        if (!g) continue;
        list.push_back({{"guild_id", g->id},
                        {"name", g->name},
                        {"icon", g->icon},
                        {"des", g->des},
                        {"min_allow_level", g->minLev},
                        {"member_num", memberCount(call.store(), g->id)},
                        {"apply_type", g->applyType}});
    }
    return {{"list", std::move(list)}};
}

// Gives ids and times only, oldest first; names and emblems are not part of this answer.
nlohmann::json applyList(DevCall& call) {
    needGuildFunction(call);
    auto st = call.store().prepare(
        "SELECT guild_id, time FROM guild_applications WHERE player_id = ? ORDER BY time, guild_id");
    st.bind(1, call.player().id());
    nlohmann::json list = nlohmann::json::array();
    while (st.step()) list.push_back({{"guild_id", st.integer(0)}, {"time", st.integer(1)}});
    return {{"list", std::move(list)}};
}

// Checks go from the player to the guild, and nothing is written until all of them have passed:
// already in a guild, still waiting, guild not found, guild closed, level too low, guild full.
// What follows depends on the guild's rule: joining at once, or an application for its officers.
nlohmann::json applyTeam(DevCall& call) {
    const long long id = call.whole("guild_id", range::ID);
    needGuildFunction(call);
    DevPlayer& p = call.player();
    if (loadMember(call.store(), p.id())) call.refuse(IN_A_GUILD);
    auto wait = call.store().prepare("SELECT until FROM guild_waits WHERE player_id = ?");
    wait.bind(1, p.id());
    // A wait that is over is ignored rather than deleted. Someone who left at second 1000 has
    // until = 87400: at 87399 he is refused with 1 second left, and at 87400 he may join.
    if (wait.step() && wait.integer(0) > call.now())
        call.refuse(CANT_JOIN_GUILD, {{"time", wait.integer(0) - call.now()}});
    const std::optional<Guild> g = guildInReach(call, id);
    if (!g) call.refuse(NO_SUCH_GUILD);
    if (g->applyType == 2) call.refuse(NOT_ALLOWED);
    if (p.get("lev", 1) < g->minLev) call.refuse(BELOW_GUILD_LEVEL);
    // The fallback of 30 applies when the table has no such row. The same limit is read in
    // acceptApply and shareVeteransGuild, so a change of the fallback belongs in all three.
    const auto cap = static_cast<long long>(call.tables().misc("guild_people_limit").value_or(30));
    // A full guild takes no applications either, not only no members.
    if (memberCount(call.store(), g->id) >= cap) call.refuse(GUILD_FULL);
    // Three writes belong together here: the membership row, the removal of his open applications
    // and the guild_id on his record. Leaving one out would let the store and the record disagree.
    if (g->applyType == 1) {
        addMember(call.store(), g->id, p.id(), JOB_MEMBER, call.now());
        clearApplications(call.store(), p.id());
        setRecordGuild(call, g->id);
        return {{"guild_id", g->id}, {"joined", 1}};
    }
    // Looked up first so that a repeated application gets its own refusal instead of failing on
    // the table's primary key. Applications to other guilds do not matter here.
    auto had = call.store().prepare("SELECT 1 FROM guild_applications WHERE player_id = ? AND guild_id = ?");
    had.bind(1, p.id()).bind(2, g->id);
    if (had.step()) call.refuse(ALREADY_APPLIED);
    auto add =
        call.store().prepare("INSERT INTO guild_applications(player_id, guild_id, time) VALUES(?, ?, ?)");
    add.bind(1, p.id()).bind(2, g->id).bind(3, call.now());
    add.run();
    return {{"guild_id", g->id}, {"joined", 0}};
}

// Deletes first and then asks how many rows went, which saves a separate lookup. The guild itself
// is not checked, as an unknown id simply matches no application.
nlohmann::json cancelApply(DevCall& call) {
    const long long id = call.whole("guild_id", range::ID);
    needGuildFunction(call);
    auto del = call.store().prepare("DELETE FROM guild_applications WHERE player_id = ? AND guild_id = ?");
    del.bind(1, call.player().id()).bind(2, id);
    del.run();
    // SQLite's changes() reports on the latest write of the connection, so no other write may come
    // between the delete and this query.
    auto changed = call.store().prepare("SELECT changes()");
    changed.step();
    if (changed.integer(0) == 0) call.refuse(NO_APPLICATION);
    return {{"guild_id", id}};
}

// Display length in halves: a character of three bytes in UTF-8 counts two, any other one.
std::optional<long long> displayHalves(const std::string& text) {
    // Empty for text that is not valid UTF-8 or holds a control character; callers treat that as a
    // failed length check. An empty text is valid and gives 0.
    const std::optional<std::vector<char32_t>> points = decodeUtf8(text);
    if (!points) return std::nullopt;
    long long halves = 0;
    for (char32_t cp : *points) {
        if (isControl(cp)) return std::nullopt;
        // U+0800 to U+FFFF is exactly the range UTF-8 writes in three bytes, which includes the
        // common Chinese characters. Two of those make 4 halves, "ab" makes 2, and an accented
        // letter of two bytes or an emoji of four bytes counts 1.
        halves += cp >= 0x800 && cp <= 0xFFFF ? 2 : 1;
    }
    return halves;
}

// A guild name of display length 1 to the founding limit, not blank.
void needGuildName(DevCall& call, const std::string& name) {
    // The limit counts wide characters, hence the doubling below: the fallback of 6 allows six
    // Chinese characters or twelve Latin letters.
    const auto limit = static_cast<long long>(call.tables().misc("guild_create_name_limit").value_or(6));
    const std::optional<long long> halves = displayHalves(name);
    // The empty result is tested first because the next conditions dereference it. The last
    // condition catches names made of nothing but ASCII spaces, which have a length and would pass
    // otherwise.
    if (!halves || *halves == 0 || *halves > 2 * limit || name.find_first_not_of(' ') == std::string::npos)
        call.refuse(code::NAME_INVALID);
}

// Asks the same question as the table's UNIQUE(region, name), but early enough to answer with a
// refusal instead of a failed write. A founder passes 0, which no guild has as its id; a renaming
// guild passes its own id.
bool nameTaken(DevCall& call, const std::string& name, long long exceptGuild) {
    auto taken = call.store().prepare("SELECT 1 FROM guilds WHERE region = ? AND name = ? AND guild_id <> ?");
    taken.bind(1, region(call)).bind(2, name).bind(3, exceptGuild);
    return taken.step();
}

// The choice of emblems comes from the misc table, so a new one needs no change here. Seeded
// guilds and the veterans' guild are written directly and do not go through this check.
void needEmblem(DevCall& call, long long icon) {
    const std::vector<long long> emblems =
        splitNumbers(call.tables().table("misc").text("guild_avatar", "value").value_or(""));
    if (std::find(emblems.begin(), emblems.end(), icon) == emblems.end()) call.refuse(code::BAD_REQUEST);
}

nlohmann::json createTeam(DevCall& call) {
    const std::string name = call.text("name");
    const long long icon = call.whole("icon", range::ID);
    // Called for its range check only: the result is dropped and the frame is stored as 0.
    call.optionalWhole("icon_frame", {0, 0});
    needGuildFunction(call);
    DevPlayer& p = call.player();
    if (loadMember(call.store(), p.id())) call.refuse(IN_A_GUILD);
    needGuildName(call, name);
    needEmblem(call, icon);
    if (nameTaken(call, name, 0)) call.refuse(GUILD_NAME_TAKEN);
    // A missing table row makes founding free rather than impossible.
    const auto price = static_cast<long long>(call.tables().misc("guild_create_diamond").value_or(0));
    if (p.get("crystal") < price) call.refuse(code::NOT_ENOUGH_CRYSTAL);
    // The crystals go only after the last check, so no refusal above can cost the player anything.
    p.add("crystal", -price);
    const auto lowest = static_cast<long long>(call.tables().misc("guild_level_min").value_or(1));
    // A new guild starts as one with reviewed applications, no notice, no activity and the lowest
    // level the tables allow; settingTeam and updateDes change these later.
    auto add = call.store().prepare(
        "INSERT INTO guilds(region, name, icon, icon_frame, des, apply_type, min_lev, huoyue, president, "
        "created) "
        "VALUES(?, ?, ?, 0, '', 0, ?, 0, ?, ?)");
    add.bind(1, region(call)).bind(2, name).bind(3, icon).bind(4, lowest).bind(5, p.id()).bind(6, call.now());
    add.run();
    // Read before addMember inserts another row and changes the last id.
    const long long id = call.store().lastInsertId();
    // The president is recorded twice, as the job here and as the president column of the guild,
    // and the two must agree: officerOf looks at the job, leaveTeam at the column.
    addMember(call.store(), id, p.id(), JOB_PRESIDENT, call.now());
    clearApplications(call.store(), p.id());
    setRecordGuild(call, id);
    return {{"guild_id", id}};
}

// Declared ahead because memberGone uses it before its definition.
void setPlayerGuild(DevCall& call, long long playerId, long long guildId);

// A player out of his guild: his posted heroes come back with what they earned, his guild-room
// sockets close, and one who left or was expelled waits before joining again.
void memberGone(DevCall& call, long long playerId, bool waits) {
    // The guild's president column is left alone, so a caller must not pass a president unless the
    // guild itself is deleted next. leaveTeam and kickTeam rule that case out and dissolveTeam
    // deletes the guild.
    auto del = call.store().prepare("DELETE FROM guild_members WHERE player_id = ?");
    del.bind(1, playerId);
    del.run();
    if (waits) {
        // There is one wait per player, so a new one replaces whatever an earlier departure left.
        auto wait = call.store().prepare("INSERT OR REPLACE INTO guild_waits(player_id, until) VALUES(?, ?)");
        wait.bind(1, playerId).bind(2, call.now() + REJOIN_WAIT);
        wait.run();
    }
    endGuildHirePosts(call, playerId);
    // A guild id of 0 clears the record. For a robot this does nothing, as it has no record to
    // load.
    setPlayerGuild(call, playerId, 0);
    call.closeGuildRoom(playerId);
}

nlohmann::json leaveTeam(DevCall& call) {
    needGuildFunction(call);
    const long long self = call.player().id();
    const Guild g = ownGuild(call);
    // A guild must not be left without a leader, so he first hands the presidency over through
    // appointJob, or dissolves the guild when he is its last member.
    if (g.president == self) call.refuse(PRESIDENT_CANNOT_LEAVE);
    memberGone(call, self, true);
    return nlohmann::json::object();
}

// The seeded veterans of a region share a guild once both are made: the one made second joins
// the other's guild, or the two found one with the first as its president.
void shareVeteransGuild(DevCall& call) {
    DevStore& store = call.store();
    const long long self = call.player().id();
    // Finds the other veteran through the two account names, in this region only. With several
    // matches the lowest player id is taken, so the choice is the same each time.
    auto other = store.prepare(
        "SELECT player_id FROM accounts WHERE sid IN ('dev', 'dev2') AND region = ? AND player_id <> ? "
        "ORDER BY player_id LIMIT 1");
    other.bind(1, region(call)).bind(2, self);
    // The first veteran of a region finds nobody and stays without a guild for now; the work
    // happens when the second is made.
    if (!other.step()) return;
    const long long mate = other.integer(0);
    long long guildId = 0;
    if (const std::optional<Member> m = loadMember(store, mate)) {
        guildId = m->guildId;
        const auto cap = static_cast<long long>(call.tables().misc("guild_people_limit").value_or(30));
        // When the other's guild is full this player simply stays out of it; nothing has been
        // written for him yet.
        if (memberCount(store, guildId) >= cap) return;
    } else {
        // Seeding has no one to ask for another name, so a taken one gets the last three digits of
        // the other veteran's id as a number: id 125042 adds 42 and id 125001 adds 1.
        std::string name = call.tables().translate("GUILD_VETERAN_NAME");
        auto taken = store.prepare("SELECT 1 FROM guilds WHERE region = ? AND name = ?");
        taken.bind(1, region(call)).bind(2, name);
        if (taken.step()) name += std::to_string(mate % 1000);
        const auto lowest = static_cast<long long>(call.tables().misc("guild_level_min").value_or(1));
        auto add = store.prepare(
            "INSERT INTO guilds(region, name, icon, icon_frame, des, apply_type, min_lev, huoyue, president, "
            "created) VALUES(?, ?, ?, 0, ?, 0, ?, 0, ?, ?)");
        add.bind(1, region(call))
            .bind(2, name)
            .bind(3, VETERAN_GUILD_ICON)
            .bind(4, call.tables().translate("GUILD_VETERAN_DES"))
            .bind(5, lowest)
            .bind(6, mate)
            .bind(7, call.now());
        add.run();
        guildId = store.lastInsertId();
        addMember(store, guildId, mate, JOB_PRESIDENT, call.now());
        // The other veteran is not the caller, so his record has to be loaded, changed and saved
        // here, while the caller's own is set through the call at the end.
        if (std::optional<DevPlayer> p = DevPlayer::load(store, mate)) {
            p->set("guild_id", guildId);
            p->save(store);
        }
    }
    // Both branches meet here: whether the guild was found or just made, the caller joins it as an
    // ordinary member.
    addMember(store, guildId, self, JOB_MEMBER, call.now());
    clearApplications(store, self);
    setRecordGuild(call, guildId);
}

// The caller's membership when his job is one of `jobs`; a refusal otherwise.
Member officerOf(DevCall& call, std::initializer_list<long long> jobs) {
    // Includes the function check and the seeding, so handlers that begin with officerOf do not
    // call needGuildFunction themselves.
    needGuildFunction(call);
    const std::optional<Member> m = loadMember(call.store(), call.player().id());
    // The guild row is looked up as well as the membership, so callers may load that guild again
    // without handling its absence.
    if (!m || !loadGuild(call.store(), m->guildId)) call.refuse(NOT_A_MEMBER);
    if (std::find(jobs.begin(), jobs.end(), m->job) == jobs.end()) call.refuse(NOT_ALLOWED);
    return *m;
}

// Handlers that change the membership answer with this list, and it is read afresh, so it must be
// called after their writes.
nlohmann::json memberList(DevCall& call, long long guildId) {
    nlohmann::json list = nlohmann::json::array();
    for (const Member& each : membersOf(call.store(), guildId)) list.push_back(memberRecord(call, each));
    return {{"list", std::move(list)}};
}

// Another member of the officer's guild.
Member fellowMember(DevCall& call, const Member& officer, long long memberId) {
    // Someone in no guild, someone in another guild and the officer himself all get the same
    // refusal. Leaving out the officer is what keeps a president from expelling or demoting
    // himself.
    const std::optional<Member> m = loadMember(call.store(), memberId);
    if (!m || m->guildId != officer.guildId || m->playerId == officer.playerId) call.refuse(NOT_A_MEMBER);
    return *m;
}

// Touches the membership row only. When the job is that of the president, the caller must also
// update the president column of the guild.
void setMemberJob(DevStore& store, long long playerId, long long job) {
    auto st = store.prepare("UPDATE guild_members SET job = ? WHERE player_id = ?");
    st.bind(1, job).bind(2, playerId);
    st.run();
}

// A player's record follows his membership; a robot has none.
void setPlayerGuild(DevCall& call, long long playerId, long long guildId) {
    // The caller's record is already in hand and is changed there; saving a second copy would
    // leave the one held by the call with the old guild id.
    if (playerId == call.player().id()) {
        setRecordGuild(call, guildId);
        return;
    }
    // No record, no write: this is how robots pass through without a special case.
    if (std::optional<DevPlayer> p = DevPlayer::load(call.store(), playerId)) {
        p->set("guild_id", guildId);
        p->save(call.store());
    }
}

// A president expels anyone but himself, a vice president only ordinary members.
nlohmann::json kickTeam(DevCall& call) {
    const long long memberId = call.whole("member_id", range::ID);
    const Member officer = officerOf(call, {JOB_PRESIDENT, JOB_VICE});
    const Member target = fellowMember(call, officer, memberId);
    // This also protects the president from his vice presidents, since his job is not that of an
    // ordinary member.
    if (officer.job == JOB_VICE && target.job != JOB_MEMBER) call.refuse(NOT_ALLOWED);
    memberGone(call, target.playerId, true);
    return memberList(call, officer.guildId);
}

// Job 2 appoints a vice president, 0 removes one, 1 hands the presidency over.
nlohmann::json appointJob(DevCall& call) {
    const long long job = call.whole("job", {0, 2});
    const long long memberId = call.whole("member_id", range::ID);
    const Member officer = officerOf(call, {JOB_PRESIDENT});
    const Member target = fellowMember(call, officer, memberId);
    // The number from the request goes into the row as it is; its range was limited to 0 to 2 when
    // it was read.
    setMemberJob(call.store(), target.playerId, job);
    // A handover takes three writes: the target's job above, the old president's step down to
    // ordinary member, and the guild's president column. Without the second the guild would have
    // two presidents by job; without the third leaveTeam would still hold back the old one.
    if (job == JOB_PRESIDENT) {
        setMemberJob(call.store(), officer.playerId, JOB_MEMBER);
        auto lead = call.store().prepare("UPDATE guilds SET president = ? WHERE guild_id = ?");
        lead.bind(1, target.playerId).bind(2, officer.guildId);
        lead.run();
    }
    return memberList(call, officer.guildId);
}

// Oldest application first. Accepting and refusing both answer with this list, so the officer sees
// what is left after his decision.
nlohmann::json applicants(DevCall& call, long long guildId) {
    auto st = call.store().prepare(
        "SELECT player_id FROM guild_applications WHERE guild_id = ? ORDER BY time, player_id");
    st.bind(1, guildId);
    std::vector<long long> ids;
    while (st.step()) ids.push_back(st.integer(0));
    nlohmann::json list = nlohmann::json::array();
    for (long long id : ids) {
        // Applicants have no membership row as a rule, and guildMemberCard then builds the card
        // from the player's record. It holds no id, which is why one is added below.
        nlohmann::json row = guildMemberCard(call, id);
        row["player_id"] = id;
        list.push_back(std::move(row));
    }
    return {{"list", std::move(list)}};
}

nlohmann::json loadApplicants(DevCall& call) {
    const Member officer = officerOf(call, {JOB_PRESIDENT, JOB_VICE});
    return applicants(call, officer.guildId);
}

// The application of that player to the officer's guild; a refusal when there is none.
void needApplication(DevCall& call, long long guildId, long long playerId) {
    // The guild id comes from the officer's own membership, so he can decide only on applications
    // made to his guild.
    auto st = call.store().prepare("SELECT 1 FROM guild_applications WHERE player_id = ? AND guild_id = ?");
    st.bind(1, playerId).bind(2, guildId);
    if (!st.step()) call.refuse(NO_APPLICATION);
}

nlohmann::json acceptApply(DevCall& call) {
    const long long applicant = call.whole("apply_player_id", range::ID);
    const Member officer = officerOf(call, {JOB_PRESIDENT, JOB_VICE});
    needApplication(call, officer.guildId, applicant);
    // Keeps addMember from running into the primary key if the applicant has found a guild in the
    // meantime.
    if (loadMember(call.store(), applicant)) call.refuse(IN_A_GUILD);
    // Checked again here because the guild may have filled up since the application was made.
    const auto cap = static_cast<long long>(call.tables().misc("guild_people_limit").value_or(30));
    if (memberCount(call.store(), officer.guildId) >= cap) call.refuse(GUILD_FULL);
    addMember(call.store(), officer.guildId, applicant, JOB_MEMBER, call.now());
    clearApplications(call.store(), applicant);
    // The applicant is somebody other than the caller, so his record is loaded and saved, unlike
    // the direct join in applyTeam.
    setPlayerGuild(call, applicant, officer.guildId);
    return applicants(call, officer.guildId);
}

nlohmann::json refuseApply(DevCall& call) {
    const long long applicant = call.whole("apply_player_id", range::ID);
    const Member officer = officerOf(call, {JOB_PRESIDENT, JOB_VICE});
    needApplication(call, officer.guildId, applicant);
    // Only the application to this guild goes; those to other guilds stay open, and no wait is
    // set, so he may apply here again.
    auto del = call.store().prepare("DELETE FROM guild_applications WHERE player_id = ? AND guild_id = ?");
    del.bind(1, applicant).bind(2, officer.guildId);
    del.run();
    return applicants(call, officer.guildId);
}

// Every setting at once; only a new name costs crystals.
nlohmann::json settingTeam(DevCall& call) {
    const long long icon = call.whole("icon", range::ID);
    call.optionalWhole("icon_frame", {0, 0});
    // The level bounds come from the tables and are needed before the request is read, because
    // they form the accepted range of min_allow_level.
    const auto lowest = static_cast<long long>(call.tables().misc("guild_level_min").value_or(1));
    const auto highest = static_cast<long long>(call.tables().misc("guild_level_max").value_or(90));
    const long long minLev = call.whole("min_allow_level", {lowest, highest});
    const long long applyType = call.whole("apply_type", {0, 2});
    const std::string name = call.text("name");
    const Member officer = officerOf(call, {JOB_PRESIDENT, JOB_VICE});
    // officerOf has just made sure that this guild exists, so the result is used below without a
    // check.
    const std::optional<Guild> g = loadGuild(call.store(), officer.guildId);
    needEmblem(call, icon);
    // An unchanged name skips the rules as well as the price, so a guild can keep the name it was
    // seeded with while its other settings change.
    if (name != g->name) {
        needGuildName(call, name);
        if (nameTaken(call, name, g->id)) call.refuse(GUILD_NAME_TAKEN);
        const auto price = static_cast<long long>(call.tables().misc("guild_modifyname_diamond").value_or(0));
        if (call.player().get("crystal") < price) call.refuse(code::NOT_ENOUGH_CRYSTAL);
        // Paid by the officer who makes the change, vice president or president. All refusals lie
        // above this line, so a failed request costs nothing.
        call.player().add("crystal", -price);
    }
    auto st = call.store().prepare(
        "UPDATE guilds SET icon = ?, icon_frame = 0, min_lev = ?, apply_type = ?, name = ? WHERE guild_id = "
        "?");
    st.bind(1, icon).bind(2, minLev).bind(3, applyType).bind(4, name).bind(5, g->id);
    st.run();
    // Loaded again so that the answer shows what the store now holds, not the values read before
    // the update.
    return {{"guild_info", guildInfo(call, *loadGuild(call.store(), g->id))}};
}

// Display length in halves within [2 * lower, 2 * upper]; a lower bound of 0 lets an empty text
// through.
bool withinDisplay(const std::string& text, long long lower, long long upper) {
    // Text that cannot be measured fails here too. With the notice's fallback limit of 60 the text
    // may reach 120 halves, that is 60 Chinese characters or 120 Latin letters.
    const std::optional<long long> halves = displayHalves(text);
    return halves && *halves >= 2 * lower && *halves <= 2 * upper;
}

nlohmann::json updateDes(DevCall& call) {
    const std::string des = call.text("des");
    const Member officer = officerOf(call, {JOB_PRESIDENT, JOB_VICE});
    const auto lower = static_cast<long long>(call.tables().misc("guild_bulletin_lower_bound").value_or(0));
    const auto upper = static_cast<long long>(call.tables().misc("guild_bulletin_limit").value_or(60));
    // Checked before the length, so that text with unusable characters gets the refusal for its
    // content rather than one about its length.
    if (!isSentText(des, false)) call.refuse(code::TEXT_INVALID);
    if (!withinDisplay(des, lower, upper)) call.refuse(NOTICE_LENGTH);
    auto st = call.store().prepare("UPDATE guilds SET des = ? WHERE guild_id = ?");
    st.bind(1, des).bind(2, officer.guildId);
    st.run();
    return {{"des", des}};
}

// The president's mail goes into the mailbox of every member who is a player.
nlohmann::json messageTeam(DevCall& call) {
    const std::string title = call.text("title");
    const std::string content = call.text("content");
    const Member president = officerOf(call, {JOB_PRESIDENT});
    const auto titleLimit = static_cast<long long>(call.tables().misc("guild_mail_title_limit").value_or(12));
    const auto bodyLimit = static_cast<long long>(call.tables().misc("guild_mail_body_limit").value_or(120));
    if (!isSentText(title, false) || !isSentText(content, false)) call.refuse(code::TEXT_INVALID);
    // The lower bound of 0 would let empty texts through, so title and content are tested for
    // emptiness separately.
    if (title.empty() || content.empty() || !withinDisplay(title, 0, titleLimit) ||
        !withinDisplay(content, 0, bodyLimit))
        call.refuse(MAIL_LENGTH);
    // One mail is built and posted to everyone, with the president's name as it is at the time of
    // sending.
    const nlohmann::json mail = {
        {"title", title}, {"content", content}, {"from", call.player().text("player_name")}};
    long long sent = 0;
    for (const Member& m : membersOf(call.store(), president.guildId)) {
        // Robots have no mailbox to read, so they are passed over and not counted. The president
        // is a member too and gets his own mail, so a guild of two players answers with sent = 2.
        if (m.robot.is_object()) continue;
        postMail(call, mail, m.playerId);
        ++sent;
    }
    return {{"sent", sent}};
}

// Only a president who is the last member dissolves; the guild's open applications end with it.
nlohmann::json dissolveTeam(DevCall& call) {
    const Member president = officerOf(call, {JOB_PRESIDENT});
    // Robots count here as well, so they have to be expelled before the last player can dissolve.
    if (memberCount(call.store(), president.guildId) > 1) call.refuse(NOT_ALLOWED);
    // No wait is set, so he may join or apply elsewhere at once. The member goes first and the
    // guild row last, so he is out of the guild before it disappears.
    memberGone(call, president.playerId, false);
    for (const char* sql :
         {"DELETE FROM guild_applications WHERE guild_id = ?", "DELETE FROM guilds WHERE guild_id = ?"}) {
        // Both statements take the guild id as their single parameter, which lets one loop run
        // them.
        auto st = call.store().prepare(sql);
        st.bind(1, president.guildId);
        st.run();
    }
    return nlohmann::json::object();
}

// The guild war and the tea talk are not run here: no player is enrolled and none has a wish.
nlohmann::json warRedPoint(DevCall&) {
    // A fixed answer that reads nothing, so it fits both the request and the start-up block, even
    // for a player without a guild.
    return {{"is_enroll", false}, {"step_id", 0}};
}

nlohmann::json teaTalkInfo(DevCall& call) {
    // Read only so that a malformed flag is refused; the answer does not depend on it.
    call.optionalWhole("is_self", range::FLAG);
    return {{"self_wish_info", nlohmann::json::object()},
            {"guild_wish_flag", 0},
            {"gift_list", nlohmann::json::array()},
            {"wish_list", nlohmann::json::array()}};
}

}  // namespace

// The entry point for other guild features: it makes the same checks as officerOf but accepts any
// job, and returns the few membership values they need.
GuildMembership requireGuildMember(DevCall& call) {
    needGuildFunction(call);
    const std::optional<Member> m = loadMember(call.store(), call.player().id());
    if (!m || !loadGuild(call.store(), m->guildId)) call.refuse(NOT_A_MEMBER);
    return {m->guildId, m->job, m->joinTime};
}

// Robots are included, oldest member first; callers who want players only can ask isGuildRobot.
std::vector<long long> guildMemberIds(DevStore& store, long long guildId) {
    std::vector<long long> ids;
    for (const Member& m : membersOf(store, guildId)) ids.push_back(m.playerId);
    return ids;
}

// False also for an id with no membership, so a robot that was expelled no longer counts as one.
bool isGuildRobot(DevStore& store, long long playerId) {
    const std::optional<Member> m = loadMember(store, playerId);
    return m && m->robot.is_object();
}

// Works for players outside any guild too: a blank member with just the id makes cardOf go to the
// player's record.
nlohmann::json guildMemberCard(DevCall& call, long long playerId) {
    if (const std::optional<Member> m = loadMember(call.store(), playerId)) return cardOf(call, *m);
    Member none;
    none.playerId = playerId;
    return cardOf(call, none);
}

// JSON null when the guild does not exist. The region is not checked, so badges of other regions'
// guilds can be shown.
nlohmann::json guildBadge(DevStore& store, long long guildId) {
    const std::optional<Guild> g = loadGuild(store, guildId);
    if (!g) return nullptr;
    return {{"name", g->name}, {"icon", g->icon}};
}

void registerGuildHandlers(DevRegistry& r) {
    // The schema is registered before the seed callback, whose queries need these tables.
    r.schema(SCHEMA);
    r.seed([](DevCall& call, bool veteran) {
        // Has to come before the veterans' guild: ensureGuilds stops at any guild row of the
        // region, so a guild founded first would leave the region without its seeded ones.
        ensureGuilds(call);
        if (veteran) shareVeteransGuild(call);
    });
    r.handle(mid::LOAD_TEAM_BY_ID, loadTeamById);
    r.handle(mid::GET_SELF_GUILD, getSelfGuild);
    // The login answer's block never refuses: a player below the guild's level stands in none.
    r.startUp(mid::GET_SELF_GUILD, [](DevCall& call) { return ownBlock(call); });
    r.handle(mid::LOAD_ALL_TEAMS, loadAllTeams);
    r.handle(mid::PLAYER_LOAD_APPLY_LIST_TEAM, applyList);
    r.handle(mid::APPLY_TEAM, applyTeam);
    r.handle(mid::CANCEL_APPLY_TEAM, cancelApply);
    r.handle(mid::CREATE_TEAM, createTeam);
    r.handle(mid::LEAVE_TEAM, leaveTeam);
    r.handle(mid::KICK_TEAM, kickTeam);
    r.handle(mid::APPOINT_JOB_TEAM, appointJob);
    r.handle(mid::LOAD_APPLY_LIST_TEAM, loadApplicants);
    r.handle(mid::ACCEPT_APPLY_TEAM, acceptApply);
    r.handle(mid::REFUSE_APPLY_TEAM, refuseApply);
    r.handle(mid::SETTING_TEAM, settingTeam);
    r.handle(mid::UPDATE_DES_TEAM, updateDes);
    r.handle(mid::MESSAGE_TEAM, messageTeam);
    r.handle(mid::DISSOLUTION_TEAM, dissolveTeam);
    r.handle(mid::GUILD_WAR_RED_POINT, warRedPoint);
    // The same functions serve as handler and start-up block here and for the tea talk below,
    // since their answers are the same for every player.
    r.startUp(mid::GUILD_WAR_RED_POINT, warRedPoint);
    r.handle(mid::GET_TEA_TALK_INFO, teaTalkInfo);
    r.startUp(mid::GET_TEA_TALK_INFO, teaTalkInfo);
}

}  // namespace ozu::dev
