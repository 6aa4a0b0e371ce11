// The new-year monster: a damage boss all players wear down while the festival runs, a cure boss
// the heroes heal, each player's fights and the day of the festival the player stands on.
//
// The festival runs while the store's `activity_opens` opens its activity. Days 1 to 4 fight the
// damage boss (none once it has fallen), the fifth day on the cure boss. The damage boss's strength
// is the last progress box's `rate_hp`, so the boxes open at their fifths of it. Each boss has its
// own ranking, by the best single fight: harm dealt, or healing above the cure boss's start.
// A player has two challenges a game day and may buy more within the VIP level's allowance; the
// boxes, the three fight buffs and the exchange rows are bought or claimed from the same store.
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
#include "devserver/dev_items.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_rules.h"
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
CREATE TABLE IF NOT EXISTS new_year_days(player_id INTEGER PRIMARY KEY, day INTEGER NOT NULL,
    fight_times INTEGER NOT NULL, buy_times INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS new_year_boxes(player_id INTEGER NOT NULL, box INTEGER NOT NULL,
    PRIMARY KEY(player_id, box));
CREATE TABLE IF NOT EXISTS new_year_buffs(player_id INTEGER NOT NULL, row_id INTEGER NOT NULL,
    level INTEGER NOT NULL, PRIMARY KEY(player_id, row_id));
CREATE TABLE IF NOT EXISTS new_year_exchanges(player_id INTEGER NOT NULL, row_id INTEGER NOT NULL,
    times INTEGER NOT NULL, PRIMARY KEY(player_id, row_id));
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
constexpr long long FESTIVAL_DAILY_FIGHTS = 2;
constexpr long long PROGRESS_BOXES = 5;
constexpr long long FESTIVAL_BUFFS = 3;
// The festival's own item: what a fight pays and the exchange takes.
constexpr long long FESTIVAL_ITEM = 90010001;
constexpr long long FESTIVAL_FIGHT_AWARD = 10;
constexpr long long FESTIVAL_CRYSTALS = -1;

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

// The day's challenges: a new game day starts with the daily allowance and nothing bought.
struct FestivalDay {
    long long fights = FESTIVAL_DAILY_FIGHTS;
    long long bought = 0;
};

FestivalDay festivalToday(DevCall& call) {
    auto st =
        call.store().prepare("SELECT day, fight_times, buy_times FROM new_year_days WHERE player_id = ?");
    st.bind(1, call.player().id());
    if (st.step() && st.integer(0) == DevRules::dayOf(call.now())) return {st.integer(1), st.integer(2)};
    return {};
}

void saveFestivalToday(DevCall& call, const FestivalDay& t) {
    auto st = call.store().prepare(
        "INSERT OR REPLACE INTO new_year_days(player_id, day, fight_times, buy_times) VALUES(?, ?, ?, ?)");
    st.bind(1, call.player().id()).bind(2, DevRules::dayOf(call.now())).bind(3, t.fights).bind(4, t.bought);
    st.run();
}

long long festivalCount(DevCall& call, const char* sql, long long row) {
    auto st = call.store().prepare(sql);
    st.bind(1, call.player().id()).bind(2, row);
    return st.step() ? st.integer(0) : 0;
}

long long buffLevel(DevCall& call, long long row) {
    return festivalCount(call, "SELECT level FROM new_year_buffs WHERE player_id = ? AND row_id = ?", row);
}

long long exchangesOf(DevCall& call, long long row) {
    return festivalCount(call, "SELECT times FROM new_year_exchanges WHERE player_id = ? AND row_id = ?",
                         row);
}

bool boxClaimed(DevCall& call, long long box) {
    return festivalCount(call, "SELECT 1 FROM new_year_boxes WHERE player_id = ? AND box = ?", box) == 1;
}

long long festivalCell(const DevTable& t, long long id, const char* column) {
    return static_cast<long long>(t.number(id, column).value_or(0));
}

// The share of the damage boss taken, a whole percent rounded up, worked in whole numbers so that
// 70 left of 100 is 30 and not 31; a boss without HP has none taken.
long long festivalProgress(long long hp, long long total) {
    if (total <= 0) return 0;
    const long long taken = std::clamp(total - hp, 0LL, total);
    return (taken * 100 + total - 1) / total;
}

nlohmann::json selfInfo(DevCall& call, const Festival& f) {
    const FestivalDay t = festivalToday(call);
    nlohmann::json boxes = nlohmann::json::array();
    for (long long box = 1; box <= PROGRESS_BOXES; ++box) boxes.push_back(boxClaimed(call, box) ? 1 : 0);
    nlohmann::json buffs = nlohmann::json::array();
    for (long long row = 1; row <= FESTIVAL_BUFFS; ++row) buffs.push_back(buffLevel(call, row));
    // Entry i - 1 for row i of the exchange table.
    nlohmann::json exchanges = nlohmann::json::array();
    const std::size_t rows = call.tables().table("nianshou_award_exchange").ids().size();
    for (std::size_t row = 1; row <= rows; ++row)
        exchanges.push_back(exchangesOf(call, static_cast<long long>(row)));
    return {{"story_flag", f.storyFlag},
            {"day_count", f.dayCount},
            {"damage", f.damage},
            {"best_damage", f.bestDamage},
            {"cure", f.cure},
            {"best_cure", f.bestCure},
            {"box_award", boxes},
            {"buffs", buffs},
            {"daily_fight_times", t.fights},
            {"daily_buy_times", t.bought},
            {"exchage_times", exchanges}};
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

// Answered after the festival too: the bag's festival item asks for the record before it learns
// that the festival has ended. Only a running festival keeps anything.
nlohmann::json monsterInfo(DevCall& call) {
    const Festival f = festivalOf(call);
    if (activitySpan(call, FESTIVAL).open) saveFestival(call, f);
    return {{"boss_info", bossInfo(call, stageOf(f))},
            {"self_info", selfInfo(call, f)},
            {"rank_info", rankInfo(call, f)}};
}

// The three fight buffs at the levels the player owns, as the battle's auras.
nlohmann::json aurasOf(DevCall& call) {
    nlohmann::json auros = nlohmann::json::array();
    const DevTable& buffs = call.tables().table("nianshou_buff_buy");
    for (long long row = 1; row <= FESTIVAL_BUFFS; ++row)
        auros.push_back({{"id", festivalCell(buffs, row, "buff_id")}, {"level", buffLevel(call, row)}});
    return auros;
}

// A fight against the boss of the day's stage; the team window sends nothing, so a stage id or a
// team, when given, is checked rather than needed. Each start spends one of the day's challenges.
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
    FestivalDay today = festivalToday(call);
    if (today.fights <= 0) call.refuse(code::NO_USES_LEFT);
    today.fights -= 1;
    saveFestivalToday(call, today);
    saveFestival(call, f);
    auto st = call.store().prepare(
        "INSERT OR REPLACE INTO new_year_sessions(player_id, boss_index, campaign_id, healing) VALUES(?, ?, "
        "?, ?)");
    st.bind(1, call.player().id())
        .bind(2, index)
        .bind(3, campaign)
        .bind(4, battleModeOf(call, campaign) == HEALING_BATTLE ? 1 : 0);
    st.run();
    return {{"boss_info", bossInfo(call, index)}, {"auros", aurasOf(call)}, {"self_info", selfInfo(call, f)}};
}

// The player to catch up with: the nearest best fight above the player's own in that ranking;
// nothing for the leader.
nlohmann::json rankTips(DevCall& call, const char* column, long long score) {
    auto st =
        call.store().prepare(std::string("SELECT player_id, ") + column + " FROM new_year_players WHERE " +
                             column + " > ? ORDER BY " + column + ", player_id LIMIT 1");
    st.bind(1, std::max(0LL, score));
    if (!st.step()) return nlohmann::json::object();
    const long long id = st.integer(0);
    const long long theirs = st.integer(1);
    auto p = DevPlayer::load(call.store(), id);
    if (!p) return nlohmann::json::object();
    const nlohmann::json place = rankOf(call, column, theirs);
    return {{"rank", place["my_rank"]},
            {"damage", theirs},
            {"player_name", p->text("player_name")},
            {"lev", p->get("lev", 1)},
            {"avatar_id", p->get("avatar_id")},
            {"avatar_frame_id", p->get("avatar_frame_id")}};
}

// The most harm the team could deal, raised by the damage buff the player owns.
long long buffedDamageBound(DevCall& call, const std::vector<long long>& team) {
    const long long bound = teamDamageBound(call, team);
    const long long percent =
        call.times(buffLevel(call, 1), festivalCell(call.tables().table("nianshou_buff_buy"), 1, "attr_num"));
    return call.times(bound, 100 + percent) / 100;
}

// The started fight's harm, never more than the damage boss has left, or its healing, never more
// than the cure boss can gain. Harm the reported team could not have dealt is refused. The first
// result closes the fight and pays the festival's item; a story seen once stays seen.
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
    if (!healing && amount > buffedDamageBound(call, call.idList("formation", TEAM_SIZE)))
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
    addItem(call, FESTIVAL_ITEM, FESTIVAL_FIGHT_AWARD);
    nlohmann::json self = selfInfo(call, f);
    self[healing ? "this_cure" : "this_damage"] = counted;
    const char* column = healing ? "best_cure" : "best_damage";
    const long long best = healing ? f.bestCure : f.bestDamage;
    return {{"boss_info", bossInfo(call, index)},
            {"self_info", self},
            {"award", nlohmann::json::array({{{"item", FESTIVAL_ITEM}, {"num", FESTIVAL_FIGHT_AWARD}}})},
            {"self_rank_info", rankOf(call, column, best)},
            {"rank_tips", rankTips(call, column, best)},
            {"rank_info", rankInfo(call, f)}};
}

// A progress box opens at its fifth of the damage boss's HP taken, once per player.
nlohmann::json claimProgressBox(DevCall& call) {
    const long long box = call.whole("id", Range{1, PROGRESS_BOXES});
    refuseWhileClosed(call);
    auto [hp, total] = bossHp(call, DAMAGE_BOSS);
    if (festivalProgress(hp, total) < 20 * box) call.refuse(code::NOT_REACHED);
    if (boxClaimed(call, box)) call.refuse(code::ALREADY_CLAIMED);
    const DevTable& boxes = call.tables().table("nianshou_rate_award");
    const std::vector<long long> items =
        splitNumbers(boxes.text(std::to_string(box), "item_id").value_or(""));
    const std::vector<long long> nums =
        splitNumbers(boxes.text(std::to_string(box), "item_num").value_or(""));
    if (items.empty() || items.size() != nums.size()) call.refuse(code::UNKNOWN);
    nlohmann::json awards = nlohmann::json::array();
    for (std::size_t i = 0; i < items.size(); ++i)
        awards.push_back({{"table_id", items[i]}, {"item_num", nums[i]}});
    grantAwards(call, awards);
    auto st = call.store().prepare("INSERT INTO new_year_boxes(player_id, box) VALUES(?, ?)");
    st.bind(1, call.player().id()).bind(2, box);
    st.run();
    return {{"awards", awards}, {"self_info", selfInfo(call, festivalOf(call))}};
}

// One more challenge today, up to the VIP level's allowance, at the day's next price; past the
// price list's end the last price holds.
nlohmann::json buyFestivalTimes(DevCall& call) {
    refuseWhileClosed(call);
    const Festival f = festivalOf(call);
    if (stageOf(f) == DAMAGE_BOSS && bossHp(call, DAMAGE_BOSS).first <= 0) call.refuse(DAMAGE_BOSS_FALLEN);
    DevPlayer& p = call.player();
    FestivalDay today = festivalToday(call);
    if (today.bought >= festivalCell(call.tables().table("vip"), p.get("vip"), "nianshou_times"))
        call.refuse(code::VIP_TOO_LOW);
    const std::vector<long long> prices =
        splitNumbers(call.tables().table("misc").text("nianshou_buy_times_gold", "value").value_or(""));
    if (prices.empty()) call.refuse(code::UNKNOWN);
    const long long price = prices[std::min(static_cast<std::size_t>(today.bought), prices.size() - 1)];
    if (p.get("crystal") < price) call.refuse(code::NOT_ENOUGH_CRYSTAL);
    p.add("crystal", -price);
    today.bought += 1;
    today.fights += 1;
    saveFestivalToday(call, today);
    return {{"crystal", p.get("crystal")}, {"self_info", selfInfo(call, f)}};
}

// Levels of the three fight buffs, each within its highest level beside what is owned; owned
// levels are never sold back.
nlohmann::json buyFestivalBuff(DevCall& call) {
    refuseWhileClosed(call);
    const nlohmann::json& asked = call.list("buffs", FESTIVAL_BUFFS);
    if (asked.size() != FESTIVAL_BUFFS) call.refuse(code::BAD_REQUEST);
    const DevTable& table = call.tables().table("nianshou_buff_buy");
    long long cost = 0, levels = 0;
    std::vector<long long> next;
    for (long long row = 1; row <= FESTIVAL_BUFFS; ++row) {
        const long long n = call.wholeOf(asked[static_cast<std::size_t>(row - 1)], Range{0, range::COUNT.hi});
        const long long level = buffLevel(call, row) + n;
        if (level > festivalCell(table, row, "buy_limit")) call.refuse(code::NO_USES_LEFT);
        cost = call.plus(cost, call.times(n, festivalCell(table, row, "gold_buy")));
        levels += n;
        next.push_back(level);
    }
    if (levels == 0) call.refuse(code::BAD_REQUEST);
    DevPlayer& p = call.player();
    if (p.get("crystal") < cost) call.refuse(code::NOT_ENOUGH_CRYSTAL);
    p.add("crystal", -cost);
    for (long long row = 1; row <= FESTIVAL_BUFFS; ++row) {
        auto st = call.store().prepare(
            "INSERT OR REPLACE INTO new_year_buffs(player_id, row_id, level) VALUES(?, ?, ?)");
        st.bind(1, p.id()).bind(2, row).bind(3, next[static_cast<std::size_t>(row - 1)]);
        st.run();
    }
    return {{"crystal", p.get("crystal")}, {"self_info", selfInfo(call, festivalOf(call))}};
}

// One trade of the festival's exchange: its price out of the bag, its goods in, within its limit.
nlohmann::json festivalExchange(DevCall& call) {
    const long long row = call.whole("id", range::ID);
    refuseWhileClosed(call);
    const DevTable& table = call.tables().table("nianshou_award_exchange");
    if (!table.number(row, "exchange_item_id")) call.refuse(code::BAD_REQUEST);
    const long long used = exchangesOf(call, row);
    if (used >= festivalCell(table, row, "exchange_num_limit")) call.refuse(code::NO_USES_LEFT);
    const long long paid = festivalCell(table, row, "exchange_item_id");
    const long long need = festivalCell(table, row, "exchange_item_num");
    if (itemCount(call, paid) < need) call.refuse(code::NOT_ENOUGH_ITEMS);
    const long long item = festivalCell(table, row, "award_item_id");
    const nlohmann::json awards = nlohmann::json::array(
        {item > 0
             ? nlohmann::json{{"table_id", item}, {"item_num", festivalCell(table, row, "award_item_num")}}
             : nlohmann::json{{"table_id", FESTIVAL_CRYSTALS},
                              {"item_num", festivalCell(table, row, "award_gold")}}});
    if (need > 0) takeItem(call, paid, need);
    grantAwards(call, awards);
    auto st = call.store().prepare(
        "INSERT OR REPLACE INTO new_year_exchanges(player_id, row_id, times) VALUES(?, ?, ?)");
    st.bind(1, call.player().id()).bind(2, row).bind(3, used + 1);
    st.run();
    return {{"awards", awards}, {"self_info", selfInfo(call, festivalOf(call))}};
}

}  // namespace

void registerNewYearHandlers(DevRegistry& r) {
    r.schema(SCHEMA);
    r.handle(mid::NEW_YEAR_MONSTER_INFO, monsterInfo);
    r.handle(mid::NEW_YEAR_START_FIGHT, newYearStartFight);
    r.handle(mid::NEW_YEAR_FIGHT_RESULT, newYearFightResult);
    r.handle(mid::NEW_YEAR_MONSTER_AWARD, claimProgressBox);
    r.handle(mid::NEW_YEAR_MONSTER_BUY_TIMES, buyFestivalTimes);
    r.handle(mid::NEW_YEAR_BUY_BUFF, buyFestivalBuff);
    r.handle(mid::NEW_YEAR_MONSTER_EXCHANGE, festivalExchange);
}

}  // namespace ozu::dev
