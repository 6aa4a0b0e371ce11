// The new-year monster: a damage boss all players wear down while the festival runs, a cure boss
// the heroes heal, each player's fights and the day of the festival the player stands on.
//
// The festival runs while the store's `activity_opens` opens its activity. Days 1 to 4 fight the
// damage boss (none once it has fallen), the fifth day on the cure boss. The damage boss's strength
// is the last progress box's `rate_hp`, so the boxes open at their fifths of it. Each boss has its
// own ranking, by the best single fight: harm dealt, or healing above the cure boss's start.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/core/enums/activities.h"
#include "app/net/message_ids.h"
#include "devserver/dev_activities.h"
#include "devserver/dev_battle.h"
#include "devserver/dev_call.h"
#include "devserver/dev_heroes.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_store.h"
#include "devserver/dev_tables.h"

namespace ozu::dev {

namespace {

const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS new_year_bosses(boss_index INTEGER PRIMARY KEY, hp INTEGER NOT NULL,
    total_hp INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS new_year_players(player_id INTEGER PRIMARY KEY, story_flag INTEGER NOT NULL,
    day_count INTEGER NOT NULL, damage INTEGER NOT NULL, best_damage INTEGER NOT NULL,
    cure INTEGER NOT NULL, best_cure INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS new_year_sessions(player_id INTEGER PRIMARY KEY, boss_index INTEGER NOT NULL,
    campaign_id INTEGER NOT NULL, healing INTEGER NOT NULL);
)sql";

constexpr long long FESTIVAL = static_cast<long long>(Activities::NewYearMonster);
constexpr long long FESTIVAL_CLOSED = 38200;
constexpr long long NO_FESTIVAL_FIGHT = 38201;
constexpr long long WRONG_FESTIVAL_BOSS = 38202;
constexpr long long DAMAGE_BOSS_FALLEN = 38210;
// The day from which the second boss is fought, whatever is left of the first.
constexpr long long SECOND_BOSS_DAY = 5;
constexpr long long DAMAGE_BOSS = 1;
constexpr long long HEALING_BATTLE = 10;
// The HP the healing battle's boss starts with; only healing above it counts.
constexpr long long CURE_BOSS_START_HP = 10000000;

struct Festival {
    long long storyFlag = 0;
    long long dayCount = 1;
    long long damage = 0, bestDamage = 0;
    long long cure = 0, bestCure = 0;
};

void refuseWhileClosed(DevCall& call) {
    if (!activitySpan(call, FESTIVAL).open) call.refuse(FESTIVAL_CLOSED);
}

// The player's festival record. A dated festival counts its days from its start; one opened
// without dates keeps the day the store holds.
Festival festivalOf(DevCall& call) {
    Festival f;
    auto st = call.store().prepare(
        "SELECT story_flag, day_count, damage, best_damage, cure, best_cure FROM new_year_players WHERE "
        "player_id = ?");
    st.bind(1, call.player().id());
    if (st.step())
        f = {st.integer(0), st.integer(1), st.integer(2), st.integer(3), st.integer(4), st.integer(5)};
    const ActivitySpan span = activitySpan(call, FESTIVAL);
    if (span.start > 0 && call.now() >= span.start) f.dayCount = (call.now() - span.start) / 86400 + 1;
    return f;
}

void saveFestival(DevCall& call, const Festival& f) {
    auto st = call.store().prepare(
        "INSERT OR REPLACE INTO new_year_players(player_id, story_flag, day_count, damage, best_damage, "
        "cure, "
        "best_cure) VALUES(?, ?, ?, ?, ?, ?, ?)");
    st.bind(1, call.player().id())
        .bind(2, f.storyFlag)
        .bind(3, f.dayCount)
        .bind(4, f.damage)
        .bind(5, f.bestDamage)
        .bind(6, f.cure)
        .bind(7, f.bestCure);
    st.run();
}

long long bossStrength(DevCall& call) {
    const DevTable& boxes = call.tables().table("nianshou_rate_award");
    long long most = 0;
    for (const std::string& id : boxes.ids())
        most = std::max(most, static_cast<long long>(boxes.number(id, "rate_hp").value_or(0)));
    return most;
}

std::pair<long long, long long> bossHp(DevCall& call, long long index) {
    auto st = call.store().prepare("SELECT hp, total_hp FROM new_year_bosses WHERE boss_index = ?");
    st.bind(1, index);
    if (st.step()) return {st.integer(0), st.integer(1)};
    const long long total = bossStrength(call);
    auto add = call.store().prepare("INSERT INTO new_year_bosses(boss_index, hp, total_hp) VALUES(?, ?, ?)");
    add.bind(1, index).bind(2, total).bind(3, total);
    add.run();
    return {total, total};
}

// The stage of the player's festival day, by the day alone: a fallen damage boss leaves days 1 to 4
// without a fight rather than moving the cure boss forward.
long long stageOf(const Festival& f) {
    return f.dayCount < SECOND_BOSS_DAY ? 1 : 2;
}

long long bossCampaign(DevCall& call, long long index) {
    const char* key = index == 1 ? "nianshou_fuben_boss1_campaign" : "nianshou_fuben_boss2_campaign";
    return static_cast<long long>(call.tables().misc(key).value_or(0));
}

// The day's stage and its stage id, with the damage boss's HP whatever the stage: the hub's
// progress and award boxes follow the damage boss.
nlohmann::json bossInfo(DevCall& call, long long stage) {
    auto [hp, total] = bossHp(call, DAMAGE_BOSS);
    return {{"boss_index", stage},
            {"campaign_id", bossCampaign(call, stage)},
            {"current_hp", hp},
            {"total_hp", total}};
}

// The player's place among everyone's best fights of one kind, from 1; -1 without a fight of it.
nlohmann::json rankOf(DevCall& call, const char* column, long long score) {
    if (score <= 0) return {{"my_rank", -1}, {"my_score", 0}};
    auto st =
        call.store().prepare(std::string("SELECT COUNT(*) FROM new_year_players WHERE ") + column + " > ?");
    st.bind(1, score);
    const long long above = st.step() ? st.integer(0) : 0;
    return {{"my_rank", above + 1}, {"my_score", score}};
}

// The damage ranking, then the cure ranking.
nlohmann::json rankInfo(DevCall& call, const Festival& f) {
    return nlohmann::json::array(
        {rankOf(call, "best_damage", f.bestDamage), rankOf(call, "best_cure", f.bestCure)});
}

// The most healing a cure fight can count: what the boss can gain above its start before it reaches
// its HP limit, the monster table's `hp` of the battle's first monster.
long long cureBound(DevCall& call, long long campaign) {
    const DevTables& tables = call.tables();
    const auto fight =
        static_cast<long long>(tables.table("campaign").number(campaign, "fight_id").value_or(0));
    const auto boss = static_cast<long long>(tables.table("battle").number(fight, "monster_1").value_or(0));
    const auto limit = static_cast<long long>(tables.table("monster").number(boss, "hp").value_or(0));
    return std::max(0LL, limit - CURE_BOSS_START_HP);
}

nlohmann::json selfInfo(const Festival& f) {
    return {{"story_flag", f.storyFlag},   {"day_count", f.dayCount}, {"damage", f.damage},
            {"best_damage", f.bestDamage}, {"cure", f.cure},          {"best_cure", f.bestCure}};
}

// The battle mode the stage's fight runs in.
long long battleModeOf(DevCall& call, long long campaign) {
    const auto fight =
        static_cast<long long>(call.tables().table("campaign").number(campaign, "fight_id").value_or(0));
    return static_cast<long long>(call.tables().table("battle").number(fight, "campaign_type").value_or(0));
}

void checkTeam(DevCall& call, const std::vector<long long>& team) {
    if (team.empty()) call.refuse(code::BAD_REQUEST);
    for (std::size_t i = 0; i < team.size(); ++i) {
        if (std::find(team.begin(), team.begin() + static_cast<long>(i), team[i]) !=
            team.begin() + static_cast<long>(i))
            call.refuse(code::BAD_REQUEST);
        auto st = call.store().prepare("SELECT 1 FROM heroes WHERE player_id = ? AND partner_id = ?");
        st.bind(1, call.player().id()).bind(2, team[i]);
        if (!st.step()) call.refuse(code::NO_SUCH_HERO);
    }
}

nlohmann::json monsterInfo(DevCall& call) {
    refuseWhileClosed(call);
    const Festival f = festivalOf(call);
    saveFestival(call, f);
    return {{"boss_info", bossInfo(call, stageOf(f))},
            {"self_info", selfInfo(f)},
            {"rank_info", rankInfo(call, f)}};
}

// A fight against the boss of the day's stage; the team window sends nothing, so a stage id or a
// team, when given, is checked rather than needed. The battle buffs are the festival's three, none
// bought.
nlohmann::json newYearStartFight(DevCall& call) {
    refuseWhileClosed(call);
    const Festival f = festivalOf(call);
    const long long index = stageOf(f);
    const long long campaign = bossCampaign(call, index);
    const std::optional<long long> asked = call.optionalWhole("campaign_id", range::ID);
    if (asked && *asked != campaign) call.refuse(WRONG_FESTIVAL_BOSS);
    if (index == DAMAGE_BOSS && bossHp(call, DAMAGE_BOSS).first <= 0) call.refuse(DAMAGE_BOSS_FALLEN);
    const auto openLv =
        static_cast<long long>(call.tables().table("campaign").number(campaign, "open_lv").value_or(0));
    if (call.player().get("lev") < openLv) call.refuse(code::LEVEL_TOO_LOW);
    if (call.params().contains("formation")) checkTeam(call, call.idList("formation", TEAM_SIZE));
    saveFestival(call, f);
    auto st = call.store().prepare(
        "INSERT OR REPLACE INTO new_year_sessions(player_id, boss_index, campaign_id, healing) VALUES(?, ?, "
        "?, "
        "?)");
    st.bind(1, call.player().id())
        .bind(2, index)
        .bind(3, campaign)
        .bind(4, battleModeOf(call, campaign) == HEALING_BATTLE ? 1 : 0);
    st.run();
    nlohmann::json auros = nlohmann::json::array();
    const DevTable& buffs = call.tables().table("nianshou_buff_buy");
    for (const std::string& id : buffs.ids())
        auros.push_back(
            {{"id", static_cast<long long>(buffs.number(id, "buff_id").value_or(0))}, {"level", 0}});
    return {{"boss_info", bossInfo(call, index)}, {"auros", auros}, {"self_info", selfInfo(f)}};
}

// The started fight's harm, never more than the damage boss has left, or its healing, never more
// than the cure boss can gain. Harm the reported team could not have dealt is refused. The first
// result closes the fight; a story seen once stays seen.
nlohmann::json newYearFightResult(DevCall& call) {
    const long long amount = std::max(0LL, call.whole("damage", range::INT32));
    const long long storyFlag = call.optionalWhole("story_flag", range::FLAG).value_or(0);
    auto session = call.store().prepare(
        "SELECT boss_index, campaign_id, healing FROM new_year_sessions WHERE player_id = ?");
    session.bind(1, call.player().id());
    if (!session.step()) call.refuse(NO_FESTIVAL_FIGHT);
    const long long index = session.integer(0);
    const long long campaign = session.integer(1);
    const bool healing = session.integer(2) == 1;
    if (!healing && amount > teamDamageBound(call, call.idList("formation", TEAM_SIZE)))
        call.refuse(code::BAD_REQUEST);
    auto close = call.store().prepare("DELETE FROM new_year_sessions WHERE player_id = ?");
    close.bind(1, call.player().id());
    close.run();
    Festival f = festivalOf(call);
    f.storyFlag = std::max(f.storyFlag, storyFlag);
    long long counted = amount;
    if (healing) {
        counted = std::min(amount, cureBound(call, campaign));
        f.cure += counted;
        f.bestCure = std::max(f.bestCure, counted);
    } else {
        const long long hp = bossHp(call, DAMAGE_BOSS).first;
        counted = std::min(amount, hp);
        auto st = call.store().prepare("UPDATE new_year_bosses SET hp = ? WHERE boss_index = ?");
        st.bind(1, hp - counted).bind(2, DAMAGE_BOSS);
        st.run();
        f.damage += counted;
        f.bestDamage = std::max(f.bestDamage, counted);
    }
    saveFestival(call, f);
    nlohmann::json self = selfInfo(f);
    self[healing ? "this_cure" : "this_damage"] = counted;
    return {{"boss_info", bossInfo(call, index)},
            {"self_info", self},
            {"award", nlohmann::json::array()},
            {"rank_info", rankInfo(call, f)}};
}

}  // namespace

void registerNewYearHandlers(DevRegistry& r) {
    r.schema(SCHEMA);
    r.handle(mid::NEW_YEAR_MONSTER_INFO, monsterInfo);
    r.handle(mid::NEW_YEAR_START_FIGHT, newYearStartFight);
    r.handle(mid::NEW_YEAR_FIGHT_RESULT, newYearFightResult);
}

}  // namespace ozu::dev
