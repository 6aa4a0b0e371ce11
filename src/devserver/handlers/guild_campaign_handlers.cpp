// The guild campaign: each guild opens the chapters of team_dungeon_select with its activity points
// and its members fight the chapter's copies one at a time, the monsters keeping what earlier
// fights left of them.
//
// Tables (keyed by guild_id and player_id):
//   guild_chapters       a guild's run of a chapter: open, the run's start and end, won once
//                        (`have_win`) and this run won (`is_win`).
//   guild_copies         a copy of an opened chapter: open, its waves (`monsters`, JSON: per wave
//                        the monsters with their table id, colour, stars, level, `hp` left, `full`
//                        hit points and rebirth used) and the reservation: the holder, its stage (1
//                        choosing heroes from `last_fight_time`, 2 fighting from `start_fight_time`)
//                        and the team the holder fights with.
//   guild_chapter_fights each member's fights and best single damage in the guild's run of a chapter.
//   guild_copy_records   every server's best single damage of each player on a copy, with the team.
//   guild_copy_kills     the first fight that cleared a copy, of any guild.
//   guild_chapter_clears each guild's fastest run of a chapter.
// A chapter's percent is the mean of its copies' (a copy's: the share of its monsters' hit points
// gone), so a chapter is exactly 1 once every copy is.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/net/message_ids.h"
#include "devserver/dev_battle.h"
#include "devserver/dev_call.h"
#include "devserver/dev_guild_hire.h"
#include "devserver/dev_guilds.h"
#include "devserver/dev_heroes.h"
#include "devserver/dev_items.h"
#include "devserver/dev_player.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "devserver/dev_tables.h"

namespace ozu::dev {

// Named apart: the handler files share one scope in a unity batch.
namespace guild_campaign {

// The composite primary keys are the conflict targets of the upserts below, so a key and its ON
// CONFLICT clause have to change together. IF NOT EXISTS leaves an existing table as it is: a
// column added here does not reach a store that already has the table.
const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS guild_chapters(guild_id INTEGER NOT NULL, chapter_id INTEGER NOT NULL,
    is_open INTEGER NOT NULL DEFAULT 0, start_time INTEGER NOT NULL DEFAULT 0,
    end_time INTEGER NOT NULL DEFAULT 0, have_win INTEGER NOT NULL DEFAULT 0,
    is_win INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(guild_id, chapter_id));
CREATE TABLE IF NOT EXISTS guild_copies(guild_id INTEGER NOT NULL, copy_id INTEGER NOT NULL,
    chapter_id INTEGER NOT NULL, is_open INTEGER NOT NULL DEFAULT 0, monsters TEXT NOT NULL,
    holder INTEGER NOT NULL DEFAULT 0, stage INTEGER NOT NULL DEFAULT 0,
    last_fight_time INTEGER NOT NULL DEFAULT 0, start_fight_time INTEGER NOT NULL DEFAULT 0,
    formation TEXT NOT NULL DEFAULT '', PRIMARY KEY(guild_id, copy_id));
CREATE TABLE IF NOT EXISTS guild_chapter_fights(guild_id INTEGER NOT NULL, chapter_id INTEGER NOT NULL,
    player_id INTEGER NOT NULL, challenge_times INTEGER NOT NULL DEFAULT 0,
    best_damage INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(guild_id, chapter_id, player_id));
CREATE TABLE IF NOT EXISTS guild_copy_records(copy_id INTEGER NOT NULL, player_id INTEGER NOT NULL,
    guild_id INTEGER NOT NULL, damage INTEGER NOT NULL, time INTEGER NOT NULL, partners TEXT NOT NULL,
    PRIMARY KEY(copy_id, player_id));
CREATE TABLE IF NOT EXISTS guild_copy_kills(copy_id INTEGER PRIMARY KEY, guild_id INTEGER NOT NULL,
    player_id INTEGER NOT NULL, time INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS guild_chapter_clears(chapter_id INTEGER NOT NULL, guild_id INTEGER NOT NULL,
    cost_time INTEGER NOT NULL, PRIMARY KEY(chapter_id, guild_id));
)sql";

// Refusals (rows of the message table).
constexpr long long NOT_AN_OFFICER = 34005;
// Covers a reset of a chapter that was not opened, as well as a fight in a closed chapter or on a
// closed copy.
constexpr long long NOT_OPEN = 34014;
constexpr long long NO_CHAPTER_FIGHTS_LEFT = 34015;
constexpr long long COPY_BEATEN = 34016;
// Also the answer to a member whose own reservation has lapsed or has already turned into a fight,
// since startFight wants a live reservation in stage 1.
constexpr long long COPY_HELD = 34017;
// Given as well for a listed chapter whose first copy has a negative open_lv.
constexpr long long NOT_A_GUILD_CHAPTER = 34030;
constexpr long long CHAPTER_OPEN_ALREADY = 34031;
constexpr long long PREVIOUS_NOT_WON = 34032;
constexpr long long NOT_ENOUGH_HUOYUE = 34033;
// The result came from someone who is not the stored holder of a running fight, for instance after
// a reset wiped the reservation.
constexpr long long NO_COPY_FIGHT = 34034;
constexpr long long JOINED_AFTER_START = 34035;
// A chapter's period; the clearing bonus counts only inside it.
constexpr long long CHAPTER_PERIOD = 604800;
// In seconds, like FIGHT_LIMIT, and compared with a strict less-than: at exactly 60 the
// reservation is gone.
constexpr long long PREPARE_LIMIT = 60;
// Frees the copy for others, but does not by itself void the result: copyFightResult still takes a
// late one while the row names the same holder.
constexpr long long FIGHT_LIMIT = 180;
// How many records the all-server list shows.
constexpr int ALL_SERVER_ROWS = 10;

// Counts per member and run of a chapter, not per day: startRun deletes the counters, so a reset
// gives the fights back. Without a table value the limit is 2.
long long chapterFightLimit(const DevCall& call) {
    return static_cast<long long>(call.tables().misc("team_dungeon_times").value_or(2));
}

// The copies of a chapter in route order; "0" marks a chapter without any.
std::vector<long long> copiesOf(const DevCall& call, long long chapter) {
    // The table's order is kept because it is the route: startRun opens the first id and
    // copyCleared opens the id after the one just cleared.
    std::vector<long long> ids;
    for (long long id :
         splitNumbers(call.tables().table("chapter").text(std::to_string(chapter), "team").value_or("")))
        if (id > 0) ids.push_back(id);
    return ids;
}

// Asking for at least one copy is what lets chargeForRun take copies.front() without a test of its
// own.
bool isGuildChapter(const DevCall& call, long long chapter) {
    return call.tables().table("team_dungeon_select").has(chapter) && !copiesOf(call, chapter).empty();
}

// 0 means the copy has no chapter in the stage table; copyOfCall and allServerRank refuse on it.
long long copyChapter(const DevCall& call, long long copy) {
    return static_cast<long long>(call.tables().table("team_campaign").number(copy, "chapter").value_or(0));
}

// The waves of a copy as its battle row and stage row give them, every monster at full health.
nlohmann::json freshMonsters(const DevCall& call, long long copy) {
    const DevTable& stages = call.tables().table("team_campaign");
    const DevTable& battles = call.tables().table("battle");
    // A stage row without a fight_id uses the battle row with the copy's own id.
    const long long fight = static_cast<long long>(stages.number(copy, "fight_id").value_or(copy));
    nlohmann::json waves = nlohmann::json::array();
    for (int w = 1; w <= 3; ++w) {
        const std::string n = std::to_string(w);
        const std::vector<long long> ids =
            splitNumbers(battles.text(std::to_string(fight), "monster_" + n).value_or(""));
        // The first empty wave ends the list, so a wave's place in the array is its number minus
        // one. applyReport depends on that when it maps a reported index back to a wave.
        if (ids.empty()) break;
        const std::vector<long long> stars =
            splitNumbers(stages.text(std::to_string(copy), "monster_star_" + n).value_or(""));
        const std::vector<long long> colours =
            splitNumbers(stages.text(std::to_string(copy), "monster_quality_" + n).value_or(""));
        const std::vector<long long> levels =
            splitNumbers(stages.text(std::to_string(copy), "monster_level_" + n).value_or(""));
        // The star, colour and level lists may be shorter than the monster list. With three
        // monsters and two stars, the third monster gets the fallback, 1.
        auto at = [](const std::vector<long long>& list, std::size_t k, long long fallback) {
            return k < list.size() ? list[k] : fallback;
        };
        nlohmann::json wave = nlohmann::json::array();
        for (std::size_t k = 0; k < ids.size(); ++k) {
            // The full value is stored beside the remaining one, so percentages of a running
            // chapter are measured against what the monsters had when the copy was built, not
            // against the tables as they are now.
            const long long full = monsterFullHp(call, ids[k]);
            wave.push_back({{"table_id", ids[k]},
                            {"color", at(colours, k, 1)},
                            {"star", at(stars, k, 1)},
                            {"lev", at(levels, k, 1)},
                            {"hp", full},
                            {"full", full},
                            {"is_reborn", 0}});
        }
        waves.push_back(std::move(wave));
    }
    return waves;
}

// 0 untouched, 1 wounded, 2 dead.
long long healthOf(const nlohmann::json& monster) {
    // A monster without an hp field reads as 0 and so counts as dead.
    const long long hp = monster.value("hp", 0LL);
    if (hp <= 0) return 2;
    return hp < monster.value("full", 0LL) ? 1 : 0;
}

// Weighs by hit points over all the waves together, not by monsters or waves killed. Two monsters
// of 300 and 100, with 100 and 100 left, give 1 - 200/400 = 0.5.
double percentOf(const nlohmann::json& waves) {
    long long left = 0, full = 0;
    for (const auto& wave : waves)
        for (const auto& m : wave) {
            // Clamped so that a negative value cannot cancel the hit points another monster still
            // has.
            left += std::max(0LL, m.value("hp", 0LL));
            full += m.value("full", 0LL);
        }
    // Returns the literal 1.0 rather than a quotient, which is why the callers may test for a
    // cleared copy with ==. A list without monsters ends here too.
    if (left <= 0) return 1.0;
    return full > 0 ? 1.0 - static_cast<double>(left) / static_cast<double>(full) : 0.0;
}

// The wave to fight next, from 1: the first with a monster alive; the last once all are dead.
long long currentIndex(const nlohmann::json& waves) {
    for (std::size_t w = 0; w < waves.size(); ++w)
        for (const auto& m : waves[w])
            if (m.value("hp", 0LL) > 0) return static_cast<long long>(w) + 1;
    // Reached when nothing is alive: three dead waves give 3, and an empty list gives 1 so that
    // the index stays counted from 1.
    return std::max<long long>(1, static_cast<long long>(waves.size()));
}

// A row of guild_chapters in memory. haveWin outlives a reset while isWin speaks only of the
// current run, and chargeForRun unlocks the next chapter by haveWin.
struct Chapter {
    long long id = 0;
    // Whether the row was found. The other fields of an unfound chapter are the defaults: closed
    // and not won.
    bool stored = false;
    long long isOpen = 0, startTime = 0, endTime = 0, haveWin = 0, isWin = 0;
};

// A missing row is no error: the caller gets a closed chapter that carries its id, ready to be
// filled and passed to saveChapter.
Chapter loadChapter(DevStore& store, long long guild, long long chapter) {
    auto st = store.prepare(
        "SELECT is_open, start_time, end_time, have_win, is_win FROM guild_chapters WHERE guild_id = ? AND "
        "chapter_id = ?");
    st.bind(1, guild).bind(2, chapter);
    Chapter c;
    c.id = chapter;
    if (!st.step()) return c;
    c.stored = true;
    c.isOpen = st.integer(0);
    c.startTime = st.integer(1);
    c.endTime = st.integer(2);
    c.haveWin = st.integer(3);
    c.isWin = st.integer(4);
    return c;
}

// Writes every column, so a caller has to start from a loaded Chapter or fill in all the fields;
// one left at its default overwrites what the store held.
void saveChapter(DevStore& store, long long guild, const Chapter& c) {
    auto st = store.prepare(
        "INSERT INTO guild_chapters(guild_id, chapter_id, is_open, start_time, end_time, have_win, is_win) "
        "VALUES(?, ?, ?, ?, ?, ?, ?) ON CONFLICT(guild_id, chapter_id) DO UPDATE SET is_open = "
        "excluded.is_open, "
        "start_time = excluded.start_time, end_time = excluded.end_time, have_win = excluded.have_win, "
        "is_win = excluded.is_win");
    st.bind(1, guild).bind(2, c.id).bind(3, c.isOpen).bind(4, c.startTime).bind(5, c.endTime);
    st.bind(6, c.haveWin).bind(7, c.isWin);
    st.run();
}

// A copy with its monsters and its reservation together. Both live in one row, so saving one saves
// the other.
struct Copy {
    long long id = 0;
    long long chapter = 0;
    // False means the monsters were built from the tables and nothing was written. Such a copy
    // cannot be fought, and chapterPercent counts it as 0.
    bool stored = false;
    long long isOpen = 0;
    nlohmann::json monsters = nlohmann::json::array();
    // holder is 0 when nobody has reserved the copy. A nonzero holder may have lapsed, so ask
    // liveHolder who has it now. Stage 1 is timed by lastFightTime and stage 2 by startFightTime.
    long long holder = 0, stage = 0, lastFightTime = 0, startFightTime = 0;
    // The hero ids of the running fight, written by joinIds when it starts and split again when
    // its result arrives.
    std::string formation;
};

Copy loadCopy(DevCall& call, long long guild, long long copy) {
    auto st = call.store().prepare(
        "SELECT chapter_id, is_open, monsters, holder, stage, last_fight_time, start_fight_time, formation "
        "FROM "
        "guild_copies WHERE guild_id = ? AND copy_id = ?");
    st.bind(1, guild).bind(2, copy);
    Copy c;
    c.id = copy;
    // An unstored copy is shown at full health without creating a row; rows come from startRun, or
    // from copyCleared for the next copy.
    if (!st.step()) {
        c.chapter = copyChapter(call, copy);
        c.monsters = freshMonsters(call, copy);
        return c;
    }
    c.stored = true;
    c.chapter = st.integer(0);
    c.isOpen = st.integer(1);
    // Parsing with exceptions off gives a discarded value on bad text. That is not an array, so
    // the copy is rebuilt at full health instead of failing the request.
    c.monsters = nlohmann::json::parse(st.text(2), nullptr, false);
    if (!c.monsters.is_array()) c.monsters = freshMonsters(call, copy);
    c.holder = st.integer(3);
    c.stage = st.integer(4);
    c.lastFightTime = st.integer(5);
    c.startFightTime = st.integer(6);
    c.formation = st.text(7);
    return c;
}

// Replaces the whole row, reservation and monsters included. Change a freshly loaded Copy and save
// it before loading it again, or a stale one undoes the later write.
void saveCopy(DevStore& store, long long guild, const Copy& c) {
    auto st = store.prepare(
        "INSERT INTO guild_copies(guild_id, copy_id, chapter_id, is_open, monsters, holder, stage, "
        "last_fight_time, "
        "start_fight_time, formation) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT(guild_id, copy_id) DO "
        "UPDATE SET chapter_id = excluded.chapter_id, is_open = excluded.is_open, monsters = "
        "excluded.monsters, "
        "holder = excluded.holder, stage = excluded.stage, last_fight_time = excluded.last_fight_time, "
        "start_fight_time = excluded.start_fight_time, formation = excluded.formation");
    st.bind(1, guild).bind(2, c.id).bind(3, c.chapter).bind(4, c.isOpen).bind(5, c.monsters.dump());
    st.bind(6, c.holder)
        .bind(7, c.stage)
        .bind(8, c.lastFightTime)
        .bind(9, c.startFightTime)
        .bind(10, c.formation);
    st.run();
}

// The member holding the copy now: a reservation lapses 60 s after it began, a fight 180 s after
// it started.
long long liveHolder(const Copy& c, long long now) {
    // Only answers the question and changes nothing: a lapsed holder stays in the row until a new
    // reservation, a result or a new run replaces him. A copy reserved at 1000 is held at 1059 and
    // free at 1060.
    if (c.holder == 0) return 0;
    if (c.stage == 1 && now - c.lastFightTime < PREPARE_LIMIT) return c.holder;
    if (c.stage == 2 && now - c.startFightTime < FIGHT_LIMIT) return c.holder;
    return 0;
}

// A new run of the chapter: its first copy open, every monster whole, the members' fights gone.
void startRun(DevCall& call, long long guild, Chapter& c) {
    // haveWin is deliberately absent from the fields reset here: the value the caller loaded is
    // written back, so an earlier win still counts in the new run.
    c.isOpen = 1;
    c.startTime = call.now();
    c.endTime = 0;
    c.isWin = 0;
    saveChapter(call.store(), guild, c);
    bool first = true;
    for (long long id : copiesOf(call, c.id)) {
        // Starts from a default Copy instead of a loaded one, which also wipes holder, stage and
        // formation. A fight running during a reset therefore finds no holder when its result
        // comes in and is refused.
        Copy copy;
        copy.id = id;
        copy.chapter = c.id;
        copy.isOpen = first ? 1 : 0;
        copy.monsters = freshMonsters(call, id);
        saveCopy(call.store(), guild, copy);
        first = false;
    }
    // Clears both the attempts and the best damages, so the chapter's damage ranking starts empty
    // with each run. The records of guild_copy_records stay.
    auto st = call.store().prepare("DELETE FROM guild_chapter_fights WHERE guild_id = ? AND chapter_id = ?");
    st.bind(1, guild).bind(2, c.id);
    st.run();
}

struct MemberFights {
    long long times = 0;
    long long best = 0;
};

// A member without a row has fought nothing in this run and gets zeros.
MemberFights fightsOf(DevStore& store, long long guild, long long chapter, long long player) {
    auto st = store.prepare(
        "SELECT challenge_times, best_damage FROM guild_chapter_fights WHERE guild_id = ? AND chapter_id = ? "
        "AND player_id = ?");
    st.bind(1, guild).bind(2, chapter).bind(3, player);
    if (!st.step()) return {};
    return {st.integer(0), st.integer(1)};
}

// Both values are written, so load them with fightsOf first: startFight changes only the count and
// recordDamage only the best, and each must carry the other through.
void saveFights(DevStore& store, long long guild, long long chapter, long long player,
                const MemberFights& f) {
    auto st = store.prepare(
        "INSERT INTO guild_chapter_fights(guild_id, chapter_id, player_id, challenge_times, best_damage) "
        "VALUES(?, ?, ?, ?, ?) ON CONFLICT(guild_id, chapter_id, player_id) DO UPDATE SET challenge_times = "
        "excluded.challenge_times, best_damage = excluded.best_damage");
    st.bind(1, guild).bind(2, chapter).bind(3, player).bind(4, f.times).bind(5, f.best);
    st.run();
}

// An unweighted mean: a copy counts the same whatever its hit points. With five copies, two
// cleared and a third at 0.5, the chapter stands at 2.5 / 5 = 0.5.
double chapterPercent(DevCall& call, long long guild, long long chapter) {
    const std::vector<long long> copies = copiesOf(call, chapter);
    if (copies.empty()) return 0;
    double sum = 0;
    bool all = true;
    for (long long id : copies) {
        const Copy c = loadCopy(call, guild, id);
        const double p = c.stored ? percentOf(c.monsters) : 0.0;
        sum += p;
        all = all && p == 1.0;
    }
    // Every copy cleared is exactly 1, not a sum's rounding below it.
    return all ? 1.0 : sum / static_cast<double>(copies.size());
}

// Every guild chapter in table order, as the player of the call sees it.
nlohmann::json chapterList(DevCall& call, long long guild) {
    nlohmann::json list = nlohmann::json::array();
    for (const std::string& key : call.tables().table("team_dungeon_select").ids()) {
        // Keys that are not whole numbers are passed over, and so are chapters without copies.
        const std::optional<long long> chapter = wholeNumber(std::string_view(key));
        if (!chapter || !isGuildChapter(call, *chapter)) continue;
        const Chapter c = loadChapter(call.store(), guild, *chapter);
        // A chapter the guild has not opened is still listed, with zeros. Its percent is not
        // worked out, which spares loading each of its copies.
        list.push_back(
            {{"chapter_id", *chapter},
             {"is_open", c.isOpen},
             {"percent", c.isOpen ? chapterPercent(call, guild, *chapter) : 0.0},
             {"start_time", c.startTime},
             {"end_time", c.endTime},
             {"have_win", c.haveWin},
             {"is_win", c.isWin},
             {"challenge_times", fightsOf(call.store(), guild, *chapter, call.player().id()).times}});
    }
    return list;
}

// The chapter before this one in the table, 0 for the first.
long long previousChapter(const DevCall& call, long long chapter) {
    // Goes by the order ids() gives, not by arithmetic on the id: with rows 7, 9, 12 the chapter
    // before 12 is 9. A chapter that is not listed also gives 0.
    long long previous = 0;
    for (const std::string& key : call.tables().table("team_dungeon_select").ids()) {
        const std::optional<long long> id = wholeNumber(std::string_view(key));
        if (!id) continue;
        if (*id == chapter) return previous;
        previous = *id;
    }
    return 0;
}

// A guild without a row has 0 points, which then fails any chapter with a cost above 0.
long long guildHuoyue(DevStore& store, long long guild) {
    auto st = store.prepare("SELECT huoyue FROM guilds WHERE guild_id = ?");
    st.bind(1, guild);
    return st.step() ? st.integer(0) : 0;
}

// Opening and resetting: an officer's, for the chapter's cost in activity points.
nlohmann::json chargeForRun(DevCall& call, bool reset) {
    // Open and reset run the same checks and pay the same cost; the flag only decides which state
    // of the chapter is acceptable.
    const long long chapter = call.whole("chapter_id", range::ID);
    const GuildMembership me = requireGuildMember(call);
    if (me.job != GUILD_JOB_PRESIDENT && me.job != GUILD_JOB_VICE) call.refuse(NOT_AN_OFFICER);
    if (!isGuildChapter(call, chapter)) call.refuse(NOT_A_GUILD_CHAPTER);
    // A chapter whose copies no level opens yet cannot be opened.
    const std::vector<long long> copies = copiesOf(call, chapter);
    // The first copy speaks for the whole chapter; a missing open_lv counts as 0 and passes.
    if (call.tables().table("team_campaign").number(copies.front(), "open_lv").value_or(0) < 0)
        call.refuse(NOT_A_GUILD_CHAPTER);
    Chapter c = loadChapter(call.store(), me.guildId, chapter);
    // A reset does not ask whether the run was won, so an officer can abandon one half done.
    // Nothing here sets isOpen back to 0, so after its first opening a chapter is only ever reset.
    if (reset && c.isOpen != 1) call.refuse(NOT_OPEN);
    if (!reset && c.isOpen == 1) call.refuse(CHAPTER_OPEN_ALREADY);
    if (const long long previous = previousChapter(call, chapter); previous != 0) {
        const Chapter p = loadChapter(call.store(), me.guildId, previous);
        // Tests haveWin and not isWin: resetting the previous chapter for another run does not
        // lock this one again.
        if (p.isOpen != 1 || p.haveWin != 1) call.refuse(PREVIOUS_NOT_WON);
    }
    const auto cost = static_cast<long long>(
        call.tables().table("team_dungeon_select").number(chapter, "dungeon_open").value_or(0));
    const long long points = guildHuoyue(call.store(), me.guildId);
    if (points < cost) call.refuse(NOT_ENOUGH_HUOYUE);
    // Paid only after the last refusal of this function, and before startRun wipes the old run.
    // The new balance is computed from the points read just above.
    auto pay = call.store().prepare("UPDATE guilds SET huoyue = ? WHERE guild_id = ?");
    pay.bind(1, points - cost).bind(2, me.guildId);
    pay.run();
    startRun(call, me.guildId, c);
    // The list is built after startRun and so already shows the new run, at 0 percent and with no
    // fights used.
    return {{"guild_huoyue", points - cost}, {"chapter_list", chapterList(call, me.guildId)}};
}

nlohmann::json loadCampaignList(DevCall& call) {
    const GuildMembership me = requireGuildMember(call);
    return {{"list", chapterList(call, me.guildId)}};
}

nlohmann::json loadMap(DevCall& call) {
    const GuildMembership me = requireGuildMember(call);
    nlohmann::json copies = nlohmann::json::object();
    // Lists only copies with a row, which means those of chapters that have been opened; the
    // client gets them keyed by copy id as text.
    auto st = call.store().prepare("SELECT copy_id FROM guild_copies WHERE guild_id = ? ORDER BY copy_id");
    st.bind(1, me.guildId);
    std::vector<long long> ids;
    while (st.step()) ids.push_back(st.integer(0));
    // The ids were collected first, so the outer query is read to its end before loadCopy runs
    // queries of its own.
    for (long long id : ids) {
        const Copy c = loadCopy(call, me.guildId, id);
        copies[std::to_string(id)] = {{"is_open", c.isOpen}, {"percent", percentOf(c.monsters)}};
    }
    return {{"copy_list", copies}, {"chapter_list", chapterList(call, me.guildId)}};
}

// What the detail and the reservation say of the member who holds the copy.
void describeHolder(DevCall& call, const Copy& c, nlohmann::json& answer) {
    // Each field below hangs on the live holder and not on c.holder, because the row can still
    // name a member whose time has run out. His stage and times are then reported as 0.
    const long long holder = liveHolder(c, call.now());
    answer["current_fight_player"] = holder;
    answer["stage"] = holder ? c.stage : 0;
    answer["last_fight_time"] = holder ? c.lastFightTime : 0;
    answer["start_fight_time"] = holder ? c.startFightTime : 0;
    if (holder) {
        const nlohmann::json card = guildMemberCard(call, holder);
        answer["fight_info"] = {{"player_name", card.value("name", "")},
                                {"lev", card.value("lev", 1)},
                                {"avatar_id", card.value("avatar_id", 0)}};
    } else {
        // The key is sent even when nobody holds the copy, so the answer keeps one shape.
        answer["fight_info"] = nlohmann::json::object();
    }
}

// The display form of the waves: health is reduced to healthOf's three states, and hp is added
// only for wounded or dead monsters. The battle gets enemyStatus instead, which sends hp for each
// monster.
nlohmann::json shownWaves(const nlohmann::json& monsters) {
    nlohmann::json waves = nlohmann::json::array();
    for (const auto& wave : monsters) {
        nlohmann::json shown = nlohmann::json::array();
        for (const auto& m : wave) {
            nlohmann::json r = {{"table_id", m.value("table_id", 0LL)},
                                {"color", m.value("color", 1LL)},
                                {"star", m.value("star", 1LL)},
                                {"lev", m.value("lev", 1LL)},
                                {"health", healthOf(m)}};
            // Untouched monsters carry no hit points: the screens show them whole.
            if (healthOf(m) != 0) r["hp"] = std::max(0LL, m.value("hp", 0LL));
            shown.push_back(std::move(r));
        }
        waves.push_back(std::move(shown));
    }
    return waves;
}

// The copy of the call, of the player's guild.
Copy copyOfCall(DevCall& call, const GuildMembership& me) {
    const long long copy = call.whole("copy_id", range::ID);
    // loadCopy would build a Copy for an unknown id just as for a known one, so the id has to be
    // refused before it is called.
    if (copyChapter(call, copy) == 0) call.refuse(code::BAD_REQUEST);
    return loadCopy(call, me.guildId, copy);
}

nlohmann::json loadMapDetail(DevCall& call) {
    // A fight notice's fields may come along; only the copy counts.
    call.optionalWhole("chapter_id", range::ID_OR_NONE);
    call.optionalWhole("player_id", range::ID_OR_NONE);
    const GuildMembership me = requireGuildMember(call);
    const Copy c = copyOfCall(call, me);
    // is_win asks for a stored row as well, so a copy the guild has not reached is not reported as
    // won merely because its table row yields no monsters.
    nlohmann::json answer = {{"copy_id", c.id},
                             {"current_index", currentIndex(c.monsters)},
                             {"monster_status", shownWaves(c.monsters)},
                             {"is_open", c.isOpen},
                             {"is_win", c.stored && percentOf(c.monsters) == 1.0 ? 1 : 0}};
    describeHolder(call, c, answer);
    return answer;
}

// Call it after the copy is saved: the notice carries only ids, so a member who reacts by asking
// for the detail must find the new state in the store. The acting player gets his news from the
// answer, and robots are left out.
void noticeOthers(DevCall& call, long long guild, const Copy& c) {
    for (long long id : guildMemberIds(call.store(), guild))
        if (id != call.player().id() && !isGuildRobot(call.store(), id))
            call.push(id, mid::GUILD_FIGHT_NOTICE,
                      {{"copy_id", c.id}, {"chapter_id", c.chapter}, {"player_id", call.player().id()}});
}

// A copy a member may fight: its chapter open in a run he was in the guild for, the copy open and
// not cleared.
Chapter fightableChapter(DevCall& call, const GuildMembership& me, const Copy& c) {
    const Chapter chapter = loadChapter(call.store(), me.guildId, c.chapter);
    if (chapter.isOpen != 1) call.refuse(NOT_OPEN);
    // Joining in the very second the run began is still accepted. Someone who joined later can
    // fight once a reset has given the chapter a newer start time.
    if (me.joinTime > chapter.startTime) call.refuse(JOINED_AFTER_START);
    // A copy behind the one being fought has a row but is_open 0, so it is refused here until
    // copyCleared opens it.
    if (!c.stored || c.isOpen != 1) call.refuse(NOT_OPEN);
    if (percentOf(c.monsters) == 1.0) call.refuse(COPY_BEATEN);
    return chapter;
}

// The first member to ask holds the copy; anyone else hears who does.
nlohmann::json prepare(DevCall& call) {
    const GuildMembership me = requireGuildMember(call);
    Copy c = copyOfCall(call, me);
    // Called for its refusals; the chapter it returns is not needed. They come before the
    // reservation, so a member who may not fight cannot block the copy.
    fightableChapter(call, me, c);
    // A member without a fight left would only keep the copy from those who have one.
    if (fightsOf(call.store(), me.guildId, c.chapter, call.player().id()).times >= chapterFightLimit(call))
        call.refuse(NO_CHAPTER_FIGHTS_LEFT);
    // The holder asking again keeps his reservation as it runs: it never outlasts its limit.
    if (liveHolder(c, call.now()) == 0) {
        // Runs only when nobody holds the copy, which includes a lapsed holder: the start time and
        // team he left behind are cleared with him. A reservation made at 1000 and asked for again
        // at 1050 skips this block and still lapses at 1060.
        c.holder = call.player().id();
        c.stage = 1;
        c.lastFightTime = call.now();
        c.startFightTime = 0;
        c.formation.clear();
        saveCopy(call.store(), me.guildId, c);
        noticeOthers(call, me.guildId, c);
    }
    nlohmann::json answer = {{"copy_id", c.id}};
    // The answer has the same form for the new holder and for a member who came too late;
    // current_fight_player tells them apart.
    describeHolder(call, c, answer);
    return answer;
}

// The waves as the battle starts from them, wounds and used rebirths included, so a fight goes on
// where the previous one ended. Dead monsters stay in the list with hp 0, which keeps positions
// and waves aligned.
nlohmann::json enemyStatus(const nlohmann::json& monsters) {
    nlohmann::json waves = nlohmann::json::array();
    for (const auto& wave : monsters) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& m : wave)
            list.push_back({{"table_id", m.value("table_id", 0LL)},
                            {"partner_id", 0},
                            {"health", healthOf(m)},
                            {"hp", std::max(0LL, m.value("hp", 0LL))},
                            {"mp", 0},
                            {"is_reborn", m.value("is_reborn", 0LL)}});
        waves.push_back(std::move(list));
    }
    return waves;
}

// 0 when the stage has no box; possibleDrops then returns an empty list.
long long copyDropbox(const DevCall& call, long long copy) {
    return static_cast<long long>(call.tables().table("team_campaign").number(copy, "dropbox").value_or(0));
}

// One of every item the box can drop.
nlohmann::json possibleDrops(const DevCall& call, long long box) {
    nlohmann::json items = nlohmann::json::array();
    const DevTable& drops = call.tables().table("campaign_dropbox");
    for (const std::string& id : drops.ids()) {
        if (box <= 0 || static_cast<long long>(drops.number(id, "dropbox_id").value_or(0)) != box) continue;
        const auto item = static_cast<long long>(drops.number(id, "item_id").value_or(0));
        // A row without an item, or with a rate of 0 or less, is left out: the bag should not need
        // room for something listed but impossible.
        if (item > 0 && drops.number(id, "increase_rate").value_or(0) > 0)
            items.push_back({{"item_id", item}, {"item_num", 1}});
    }
    return items;
}

// The separator is put before each id except the first: 12, 7, 30 become 12|7|30, and no ids give
// an empty text.
std::string joinIds(const std::vector<long long>& ids) {
    std::string text;
    for (long long id : ids) text += (text.empty() ? "" : "|") + std::to_string(id);
    return text;
}

// The holder's fight: under the chapter's limit, with the copy's energy; the attempt is used here,
// so a fight left unfinished is not given back.
nlohmann::json startFight(DevCall& call) {
    const GuildMembership me = requireGuildMember(call);
    Copy c = copyOfCall(call, me);
    const long long chapterId = call.whole("chapter_id", range::ID);
    const std::vector<long long> team = call.idList("formation", TEAM_SIZE);
    const std::optional<GuildHire> hire = guildHire(call);
    if (chapterId != c.chapter) call.refuse(code::BAD_REQUEST);
    fightableChapter(call, me, c);
    // The stage test keeps a fight from being started twice. Its holder is still live in stage 2,
    // and without the test a repeated request would use another attempt and more energy.
    if (liveHolder(c, call.now()) != call.player().id() || c.stage != 1) call.refuse(COPY_HELD);
    // Every hero of the team is the player's own, each once, beside a guild mate's hired hero.
    if (hire) checkHireTeam(call, team, *hire);
    teamDamageBound(call, team, hire ? hire->hero : nlohmann::json());
    MemberFights fights = fightsOf(call.store(), me.guildId, c.chapter, call.player().id());
    // prepare tested this too, but up to a minute may have passed, in which the member can have
    // fought on another copy of the same chapter.
    if (fights.times >= chapterFightLimit(call)) call.refuse(NO_CHAPTER_FIGHTS_LEFT);
    // What the result may drop must find room before the fight is spent, as a stage's fight does.
    refuseUnlessFits(call, possibleDrops(call, copyDropbox(call, c.id)));
    const auto cost =
        static_cast<long long>(call.tables().table("team_campaign").number(c.id, "energy_cost").value_or(0));
    DevPlayer& p = call.player();
    // The last check made in this function before it writes: energy, attempt and copy change only
    // below, so a refusal up to here costs the player nothing.
    if (p.get("energy") < cost) call.refuse(code::NOT_ENOUGH_ENERGY);
    p.add("energy", -cost);
    ++fights.times;
    saveFights(call.store(), me.guildId, c.chapter, p.id(), fights);
    c.stage = 2;
    // The fight gets its own clock. Started 50 seconds into the reservation, it still has the full
    // 180 seconds.
    c.startFightTime = call.now();
    // The team is fixed at the start: copyFightResult measures the damage and writes the record
    // from this text, and takes no team from the result message.
    c.formation = joinIds(team);
    saveCopy(call.store(), me.guildId, c);
    if (hire) takeGuildHire(call, *hire);
    holdFightHire(call, mid::GUILD_START_FIGHT, hire);
    noticeOthers(call, me.guildId, c);
    return {{"enemy_status", enemyStatus(c.monsters)}, {"current_index", currentIndex(c.monsters)}};
}

// What the fight left of each wave: the reported hit points, each between 0 and what the store
// holds; monsters of one table id in a wave are paired lowest with lowest. The damage dealt.
long long applyReport(DevCall& call, Copy& c) {
    // Works on the caller's Copy in memory and stores nothing. A refusal halfway leaves that
    // object partly changed, which does no harm because the caller saves it only after its own
    // check of the damage.
    const nlohmann::json& report = call.list("monster_status");
    struct Reported {
        long long hp;
        long long reborn;
    };
    // Reports by wave and then by table id, the same grouping the stored monsters get below.
    std::vector<std::map<long long, std::vector<Reported>>> byWave(c.monsters.size());
    for (const auto& entry : report) {
        if (!entry.is_object()) call.refuse(code::BAD_REQUEST);
        const long long wave = call.wholeOf(entry.value("index", nlohmann::json()), range::INDEX);
        const long long hero = call.wholeOf(entry.value("hero_id", nlohmann::json()), range::ID);
        const long long hp = call.wholeOf(entry.value("hp", nlohmann::json()), {0, range::INT32.hi});
        // An absent flag counts as 0, while wave, hero and hp have no such default.
        const long long reborn = call.wholeOf(entry.value("is_reborn", nlohmann::json(0)), range::FLAG);
        // The wave becomes a vector subscript on the next line, so the range has to be settled
        // first.
        if (wave < 1 || wave > static_cast<long long>(c.monsters.size())) call.refuse(code::BAD_REQUEST);
        byWave[static_cast<std::size_t>(wave - 1)][hero].push_back({hp, reborn});
    }
    long long damage = 0;
    for (std::size_t w = 0; w < c.monsters.size(); ++w) {
        std::map<long long, std::vector<nlohmann::json*>> stored;
        // Holds pointers into the copy's own JSON, so the writes below land in it directly. They
        // stay valid only while no monster is added to or removed from the wave.
        for (auto& m : c.monsters[w]) stored[m.value("table_id", 0LL)].push_back(&m);
        for (auto& [hero, reports] : byWave[w]) {
            auto it = stored.find(hero);
            // Refuses a table id the wave does not contain, and more reports of one id than it has
            // monsters. Monsters that go unreported keep their hit points and add no damage.
            if (it == stored.end() || reports.size() > it->second.size()) call.refuse(code::BAD_REQUEST);
            std::vector<nlohmann::json*>& monsters = it->second;
            // Sorts the pointers, not the monsters, so the order within the wave stays as stored.
            std::sort(monsters.begin(), monsters.end(), [](const nlohmann::json* a, const nlohmann::json* b) {
                return a->value("hp", 0LL) < b->value("hp", 0LL);
            });
            std::sort(reports.begin(), reports.end(),
                      [](const Reported& a, const Reported& b) { return a.hp < b.hp; });
            // The highest reports meet the highest monsters: a report listing fewer monsters
            // leaves the lowest as they were.
            const std::size_t skip = monsters.size() - reports.size();
            for (std::size_t k = 0; k < reports.size(); ++k) {
                nlohmann::json& m = *monsters[skip + k];
                const long long before = m.value("hp", 0LL);
                // Hit points can only fall from one fight to the next. As both sides are sorted,
                // this refuses only when no pairing of the reports with the monsters would avoid a
                // rise.
                if (reports[k].hp > before) call.refuse(code::BAD_REQUEST);
                damage += before - reports[k].hp;
                m["hp"] = reports[k].hp;
                // The flag is only ever set: a report of 0 does not give a used rebirth back.
                if (reports[k].reborn) m["is_reborn"] = 1;
            }
        }
    }
    return damage;
}

// Copies what the record shows of each hero at this moment, so raising or losing a hero later does
// not change the team listed with an old record.
nlohmann::json partnersOf(DevCall& call, const std::vector<long long>& team) {
    nlohmann::json partners = nlohmann::json::array();
    for (long long id : team) {
        const nlohmann::json hero = ownHero(call, id);
        partners.push_back({{"table_id", hero.value("table_id", 0LL)},
                            {"color", hero.value("color", 1LL)},
                            {"star", hero.value("star", 1LL)}});
    }
    return partners;
}

void recordDamage(DevCall& call, long long guild, const Copy& c, long long damage,
                  const std::vector<long long>& team) {
    // Loaded first so that the attempt counted by startFight is written back with the new best.
    MemberFights fights = fightsOf(call.store(), guild, c.chapter, call.player().id());
    fights.best = std::max(fights.best, damage);
    saveFights(call.store(), guild, c.chapter, call.player().id(), fights);
    auto had =
        call.store().prepare("SELECT damage FROM guild_copy_records WHERE copy_id = ? AND player_id = ?");
    had.bind(1, c.id).bind(2, call.player().id());
    // An equal result keeps the older record and its time, which matters because allServerRank
    // places the earlier of two equal damages first.
    if (had.step() && had.integer(0) >= damage) return;
    auto st = call.store().prepare(
        "INSERT OR REPLACE INTO guild_copy_records(copy_id, player_id, guild_id, damage, time, partners) "
        "VALUES(?, ?, ?, ?, ?, ?)");
    // The table is keyed by copy and player without the guild, so a better result in a new guild
    // moves the player's one record to that guild.
    st.bind(1, c.id).bind(2, call.player().id()).bind(3, guild).bind(4, damage).bind(5, call.now());
    st.bind(6, partnersOf(call, team).dump());
    st.run();
}

// A cleared copy opens the next; the last one wins the run.
nlohmann::json copyCleared(DevCall& call, long long guild, const Copy& c) {
    nlohmann::json rankAward = {{"crystal", 0}, {"guild_coin", 0}};
    // copy_id is the primary key, so OR IGNORE drops each later clear and the first one stands,
    // through resets and across guilds.
    auto kill = call.store().prepare(
        "INSERT OR IGNORE INTO guild_copy_kills(copy_id, guild_id, player_id, time) VALUES(?, ?, ?, ?)");
    kill.bind(1, c.id).bind(2, guild).bind(3, call.player().id()).bind(4, call.now());
    kill.run();
    const std::vector<long long> copies = copiesOf(call, c.chapter);
    auto at = std::find(copies.begin(), copies.end(), c.id);
    // With copies 11, 12, 13, clearing 12 opens 13 and returns with no award; clearing 13 has no
    // successor and goes on to win the run.
    if (at != copies.end() && at + 1 != copies.end()) {
        // Loaded and saved whole, so only is_open changes and the monsters startRun stored are
        // kept.
        Copy next = loadCopy(call, guild, *(at + 1));
        next.isOpen = 1;
        saveCopy(call.store(), guild, next);
        return rankAward;
    }
    Chapter chapter = loadChapter(call.store(), guild, c.chapter);
    chapter.isWin = 1;
    chapter.haveWin = 1;
    chapter.endTime = call.now();
    saveChapter(call.store(), guild, chapter);
    // Measured from the opening or reset that began this run, in the same seconds as
    // CHAPTER_PERIOD.
    const long long cost = chapter.endTime - chapter.startTime;
    auto clear = call.store().prepare(
        "INSERT INTO guild_chapter_clears(chapter_id, guild_id, cost_time) VALUES(?, ?, ?) ON "
        "CONFLICT(chapter_id, "
        "guild_id) DO UPDATE SET cost_time = min(cost_time, excluded.cost_time)");
    // The upsert keeps the smaller time: after a clear in 90000 seconds, one in 70000 replaces it
    // and one in 95000 does not.
    clear.bind(1, c.chapter).bind(2, guild).bind(3, cost);
    clear.run();
    // A run of exactly the period still earns the coins. A slower one is won and recorded all the
    // same.
    if (cost <= CHAPTER_PERIOD) {
        const auto coins = static_cast<long long>(
            call.tables().table("team_dungeon_select").number(c.chapter, "addition_reward").value_or(0));
        rankAward["guild_coin"] = coins;
    }
    return rankAward;
}

// The holder's result: the monsters keep what it left of them, within what they had.
nlohmann::json copyFightResult(DevCall& call) {
    // Stars, total damage and wave index are checked for range and then dropped. What counts is
    // the damage applyReport works out from the stored hit points.
    call.whole("star", {0, 3});
    call.whole("total_damage", {0, range::INT32.hi});
    call.optionalWhole("current_index", range::INDEX);
    const GuildMembership me = requireGuildMember(call);
    Copy c = copyOfCall(call, me);
    if (call.whole("chapter_id", range::ID) != c.chapter) call.refuse(code::BAD_REQUEST);
    // Another member may have taken the copy once the fight's time ran out.
    if (c.holder != call.player().id() || c.stage != 2) call.refuse(NO_COPY_FIGHT);
    const std::vector<long long> team = splitNumbers(c.formation);
    // Has to be read before applyReport, which changes the monsters in place.
    const double before = percentOf(c.monsters);
    const long long damage = applyReport(call, c);
    // Compared after the report is applied but before anything is saved, so damage above what the
    // team can do leaves the stored monsters as they were. The held hire is needed for the bound
    // and is dropped only afterwards.
    if (damage > teamDamageBound(call, team, heldFightHire(call, mid::GUILD_START_FIGHT)))
        call.refuse(code::BAD_REQUEST);
    dropFightHire(call, mid::GUILD_START_FIGHT);
    const double after = percentOf(c.monsters);
    const nlohmann::json rolled = rollDropbox(call, copyDropbox(call, c.id));
    // Frees the copy for the next member at once. The two times stay in the row, but
    // describeHolder shows them as 0 without a holder.
    c.holder = 0;
    c.stage = 0;
    c.formation.clear();
    // Saved before copyCleared and before the chapter list is built, since chapterPercent reads
    // the copies from the store.
    saveCopy(call.store(), me.guildId, c);
    recordDamage(call, me.guildId, c, damage, team);
    nlohmann::json rankAward = {{"crystal", 0}, {"guild_coin", 0}};
    // True only for the fight that takes the last hit points, so the next copy is opened and the
    // run won once.
    if (after == 1.0 && before < 1.0) rankAward = copyCleared(call, me.guildId, c);
    DevPlayer& p = call.player();
    // A flat sum from the chapter's row, the same for any damage above 0; a fight that did none
    // earns no mana.
    const auto mana =
        damage > 0
            ? static_cast<long long>(
                  call.tables().table("team_dungeon_select").number(c.chapter, "coin_reward").value_or(0))
            : 0;
    p.add("mana", mana);
    p.add("guild_coin", rankAward["guild_coin"].get<long long>());
    // The fight was spent: a bag filled since its start keeps what it can and the damage counts.
    nlohmann::json drops = nlohmann::json::array();
    // addUpToStack returns how many were really added. The answer lists that number and leaves out
    // an item of which nothing fitted.
    for (const auto& item : rolled)
        if (const long long added =
                addUpToStack(call, item.value("item_id", 0LL), item.value("item_num", 0LL)))
            drops.push_back({{"item_id", item.value("item_id", 0LL)}, {"item_num", added}});
    noticeOthers(call, me.guildId, c);
    return {{"copy_info", {{"copy_id", c.id}, {"percent", after}}},
            {"chapter_list", chapterList(call, me.guildId)},
            {"normal_drop", drops},
            {"coin_award", mana},
            {"rank_award", rankAward},
            {"damage", damage}};
}

nlohmann::json chapterDamageRank(DevCall& call) {
    const long long chapter = call.whole("chapter_id", range::ID);
    const GuildMembership me = requireGuildMember(call);
    // Shows the current run only, as startRun deletes these rows. Members who have fought without
    // doing damage are left out, and equal damages are ordered by player id.
    auto st = call.store().prepare(
        "SELECT player_id, best_damage FROM guild_chapter_fights WHERE guild_id = ? AND chapter_id = ? AND "
        "best_damage > 0 ORDER BY best_damage DESC, player_id");
    st.bind(1, me.guildId).bind(2, chapter);
    std::vector<std::pair<long long, long long>> rows;
    while (st.step()) rows.emplace_back(st.integer(0), st.integer(1));
    nlohmann::json list = nlohmann::json::array();
    long long rank = 0;
    for (const auto& [player, damage] : rows) {
        const nlohmann::json card = guildMemberCard(call, player);
        // Ranks simply count up, so two members with equal damage still get different places.
        list.push_back({{"rank", ++rank},
                        {"damage", damage},
                        {"player_name", card.value("name", "")},
                        {"avatar_id", card.value("avatar_id", 0)},
                        {"avatar_frame_id", card.value("avatar_frame_id", 0)}});
    }
    return {{"rank_list", list}};
}

// Every server's records of a copy: the guild that cleared its chapter fastest, the first to clear
// the copy, and the highest single damages.
nlohmann::json allServerRank(DevCall& call) {
    // Called only to refuse players without a guild; the lists below are not limited to the
    // caller's guild.
    requireGuildMember(call);
    const long long copy = call.whole("copy_id", range::ID);
    const long long chapter = copyChapter(call, copy);
    if (chapter == 0) call.refuse(code::BAD_REQUEST);
    nlohmann::json answer = nlohmann::json::object();
    auto fast = call.store().prepare(
        "SELECT guild_id, cost_time FROM guild_chapter_clears WHERE chapter_id = ? ORDER BY cost_time, "
        "guild_id "
        "LIMIT 1");
    fast.bind(1, chapter);
    if (fast.step()) {
        const long long guild = fast.integer(0);
        const nlohmann::json badge = guildBadge(call.store(), guild);
        // The key is left out when the guild has no badge to show, and equally when no guild has
        // cleared the chapter.
        if (badge.is_object())
            answer["fast_boss_killer"] = {{"name", badge["name"]},
                                          {"guild_id", guild},
                                          {"icon", badge["icon"]},
                                          {"cost_time", fast.integer(1)}};
    }
    auto kill =
        call.store().prepare("SELECT guild_id, player_id, time FROM guild_copy_kills WHERE copy_id = ?");
    kill.bind(1, copy);
    if (kill.step()) {
        const nlohmann::json card = guildMemberCard(call, kill.integer(1));
        const nlohmann::json badge = guildBadge(call.store(), kill.integer(0));
        // Here the player is the point, so a guild without a badge only empties the guild name and
        // the entry stays.
        answer["boss_killer"] = {{"player_name", card.value("name", "")},
                                 {"guild_name", badge.is_object() ? badge["name"] : nlohmann::json("")},
                                 {"lev", card.value("lev", 1)},
                                 {"time", kill.integer(2)},
                                 {"avatar_id", card.value("avatar_id", 0)},
                                 {"avatar_frame_id", card.value("avatar_frame_id", 0)}};
    }
    auto best = call.store().prepare(
        "SELECT player_id, guild_id, damage, partners FROM guild_copy_records WHERE copy_id = ? ORDER BY "
        "damage "
        "DESC, time, player_id LIMIT ?");
    // Equal damages go to the earlier record and then to the lower player id, so the cut at ten
    // rows gives the same players each time.
    best.bind(1, copy).bind(2, static_cast<long long>(ALL_SERVER_ROWS));
    struct Row {
        long long player, guild, damage;
        std::string partners;
    };
    std::vector<Row> rows;
    while (best.step()) rows.push_back({best.integer(0), best.integer(1), best.integer(2), best.text(3)});
    nlohmann::json list = nlohmann::json::array();
    long long rank = 0;
    for (const Row& r : rows) {
        const nlohmann::json card = guildMemberCard(call, r.player);
        const nlohmann::json badge = guildBadge(call.store(), r.guild);
        nlohmann::json partners = nlohmann::json::parse(r.partners, nullptr, false);
        // Partners are JSON text from recordDamage or seed; text that does not parse to an array
        // is shown as an empty team.
        list.push_back({{"rank", ++rank},
                        {"damage", r.damage},
                        {"player_name", card.value("name", "")},
                        {"guild_name", badge.is_object() ? badge["name"] : nlohmann::json("")},
                        {"lev", card.value("lev", 1)},
                        {"avatar_id", card.value("avatar_id", 0)},
                        {"avatar_frame_id", card.value("avatar_frame_id", 0)},
                        {"partners", partners.is_array() ? partners : nlohmann::json::array()}});
    }
    answer["rank_list"] = list;
    return answer;
}

void seed(DevCall& call, long long guildId, std::size_t seeded) {
    // The first seeded guild has won chapter 7 once and stands in its second run, two copies down
    // and the third hurt; the third has won it in two and a half days and is on its fifth copy.
    if (seeded == 1) return;
    const std::vector<long long> members = guildMemberIds(call.store(), guildId);
    const std::vector<long long> copies = copiesOf(call, 7);
    // Five copies are needed because the third guild has four beaten and a fifth in progress, and
    // six members because the fights are dealt out modulo 6.
    if (copies.size() < 5 || members.size() < 6) return;
    const long long now = call.now();
    const long long runAgo = seeded == 0 ? 2 * 86400 + 5 * 3600 : 3 * 86400;
    const long long clearTime =
        seeded == 0 ? 3 * 86400 + 4 * 3600 + 25 * 60 + 17 : 2 * 86400 + 11 * 3600 + 3 * 60;
    Chapter c;
    c.id = 7;
    c.haveWin = 1;
    // startRun stamps the present time, so the start is moved back and saved a second time.
    // haveWin is set before the call because startRun writes it as it finds it.
    startRun(call, guildId, c);
    c.startTime = now - runAgo;
    saveChapter(call.store(), guildId, c);
    auto clear = call.store().prepare(
        "INSERT OR REPLACE INTO guild_chapter_clears(chapter_id, guild_id, cost_time) VALUES(7, ?, ?)");
    // Past clears of 275117 and 212580 seconds, both inside the chapter period; the third guild
    // holds the faster one.
    clear.bind(1, guildId).bind(2, clearTime);
    clear.run();
    const std::size_t beaten = seeded == 0 ? 2 : 4;
    // Partners of the records: heroes of the hero table, five a team.
    std::vector<long long> heroes;
    for (const std::string& id : call.tables().table("partner").ids())
        if (const std::optional<long long> h = wholeNumber(std::string_view(id)); h && heroes.size() < 40)
            heroes.push_back(*h);
    // Runs one past the beaten copies: for the first guild, 0 and 1 are cleared and 2 is the one
    // being fought.
    for (std::size_t k = 0; k <= beaten && k < copies.size(); ++k) {
        Copy copy = loadCopy(call, guildId, copies[k]);
        copy.isOpen = 1;
        long long dealt = 0;
        const bool cleared = k < beaten;
        for (std::size_t w = 0; w < copy.monsters.size(); ++w)
            for (auto& m : copy.monsters[w]) {
                const long long full = m.value("full", 0LL);
                // The copy being fought: its first wave down, the second halved.
                const long long left = cleared ? 0 : w == 0 ? 0 : w == 1 ? full / 2 : full;
                // With three waves of 1000 hit points a cleared copy adds up to 3000, and the one
                // being fought to 1000 + 500 = 1500.
                dealt += full - left;
                m["hp"] = left;
            }
        saveCopy(call.store(), guildId, copy);
        // Each of the first members fought it once; the first to clear it holds the kill.
        for (std::size_t f = 0; f < 3; ++f) {
            // Copy 0 goes to members 0 to 2, copy 1 to members 3 to 5 and copy 2 to the first
            // three again.
            const long long player = members[(k * 3 + f) % 6];
            const long long damage =
                dealt / 3 + static_cast<long long>(f) * 1733 + static_cast<long long>(seeded) * 911;
            MemberFights fights = fightsOf(call.store(), guildId, 7, player);
            // The first three members of the third guild appear on three copies, so the count is
            // capped to keep it within what a real run allows.
            fights.times = std::min<long long>(fights.times + 1, chapterFightLimit(call));
            fights.best = std::max(fights.best, damage);
            saveFights(call.store(), guildId, 7, player, fights);
            nlohmann::json partners = nlohmann::json::array();
            // Teams of up to five whose offsets vary with copy, member and guild. The remainder
            // keeps the index inside the hero list, and an empty list gives an empty team.
            for (std::size_t h = 0; h < 5 && !heroes.empty(); ++h)
                partners.push_back({{"table_id", heroes[(k * 7 + f * 5 + h + seeded * 3) % heroes.size()]},
                                    {"color", 4 + static_cast<long long>((h + f) % 3)},
                                    {"star", 3 + static_cast<long long>((h + k) % 3)}});
            auto record = call.store().prepare(
                "INSERT OR REPLACE INTO guild_copy_records(copy_id, player_id, guild_id, damage, time, "
                "partners) "
                "VALUES(?, ?, ?, ?, ?, ?)");
            record.bind(1, copies[k]).bind(2, player).bind(3, guildId).bind(4, damage);
            // Copies lie 20000 seconds apart from the run's start. The fifth is at 80000, well
            // inside the third guild's three days, so no record lies in the future.
            record.bind(5, now - runAgo + static_cast<long long>(k) * 20000).bind(6, partners.dump());
            record.run();
        }
        if (cleared) {
            auto kill = call.store().prepare(
                "INSERT OR IGNORE INTO guild_copy_kills(copy_id, guild_id, player_id, time) VALUES(?, ?, ?, "
                "?)");
            // The member with f = 2, whose damage is the highest of the three. As the insert
            // ignores an existing row, whichever guild is seeded first keeps the kill.
            kill.bind(1, copies[k]).bind(2, guildId).bind(3, members[(k * 3 + 2) % 6]);
            kill.bind(4, now - runAgo + static_cast<long long>(k) * 20000 + 3600);
            kill.run();
        }
    }
}

}  // namespace guild_campaign

void seedGuildCampaign(DevCall& call, long long guildId, std::size_t seeded) {
    guild_campaign::seed(call, guildId, seeded);
}

// A fight passes through three of these messages in order: prepare reserves the copy, start spends
// the attempt and result releases it. Each finds the previous step in the guild_copies row, not in
// memory, so none can be skipped.
void registerGuildCampaignHandlers(DevRegistry& r) {
    namespace gc = guild_campaign;
    r.schema(gc::SCHEMA);
    r.handle(mid::LOAD_GUILD_CAMPAIGN_LIST, gc::loadCampaignList);
    r.handle(mid::LOAD_GUILD_MAP, gc::loadMap);
    r.handle(mid::LOAD_GUILD_MAP_DETAIL, gc::loadMapDetail);
    r.handle(mid::OPEN_CHAPTER, [](DevCall& call) { return gc::chargeForRun(call, false); });
    r.handle(mid::RESET_CHAPTER, [](DevCall& call) { return gc::chargeForRun(call, true); });
    r.handle(mid::GUILD_FIGHT_PREPARE, gc::prepare);
    // The same message id is the key under which a hired hero is held for the fight, so startFight
    // and copyFightResult must go on naming it alike.
    r.handle(mid::GUILD_START_FIGHT, gc::startFight);
    r.handle(mid::GUILD_FIGHT_RESULT, gc::copyFightResult);
    r.handle(mid::GUILD_CHAPTER_DAMAGE_RANK, gc::chapterDamageRank);
    r.handle(mid::GUILF_ALL_SERVER_DAMAGE_RANK, gc::allServerRank);
}

}  // namespace ozu::dev
