// The activities that follow what the player pays and spends: the growth fund, the daily roll,
// the recharge, daily online and consumption tiers. Each run of a timed activity (its span's start)
// counts and claims afresh; the fund is bought once and its steps are claimed once for good.
#include <algorithm>
#include <string>
#include <vector>

#include "app/core/enums/activities.h"
#include "app/net/message_ids.h"
#include "devserver/dev_activities.h"
#include "devserver/dev_call.h"
#include "devserver/dev_items.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_rules.h"
#include "devserver/dev_store.h"
#include "devserver/dev_tables.h"

namespace ozu::dev {

namespace {

// Answers the details, claim and purchase requests of the paid activities out of two per-player
// ledgers: amounts tallied and awards taken. notePaidCharge and the after-request hook add to the
// tallies; paidDetails and claimPaid look up the activity's span and branch to the activity's own
// function, which compares tally with threshold. What the key columns hold depends on the
// activity, so writer and reader must agree: `day` can be a game day, a streak day, a pack's
// charge id or WHOLE_RUN, and `run_start` in the claims is a game day for the roll and the daily
// tiers.
const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS activity_tallies(player_id INTEGER NOT NULL, activity_id INTEGER NOT NULL,
    run_start INTEGER NOT NULL, day INTEGER NOT NULL, amount INTEGER NOT NULL,
    PRIMARY KEY(player_id, activity_id, run_start, day));
CREATE TABLE IF NOT EXISTS activity_run_claims(player_id INTEGER NOT NULL, activity_id INTEGER NOT NULL,
    run_start INTEGER NOT NULL, award_id INTEGER NOT NULL, PRIMARY KEY(player_id, activity_id, run_start, award_id));
CREATE TABLE IF NOT EXISTS fund_buys(player_id INTEGER PRIMARY KEY, bought_at INTEGER NOT NULL);
)sql";

// Turns the enum into the number that the SQL keys and the comparisons here work with; being
// constexpr, it can initialise the constants below.
constexpr long long id(Activities a) {
    return static_cast<long long>(a);
}

constexpr long long FUND = id(Activities::GrowthFund);
constexpr long long ROLL = id(Activities::SpringDial);
constexpr long long CHARGE = id(Activities::Charge);
constexpr long long SERVER_CHARGE = id(Activities::ServerCharge);
constexpr long long DAY_CHARGE = id(Activities::DailyChargeNew);
constexpr long long CHRISTMAS_BAGS = id(Activities::ChrismasGiftActivity);
// The festival bags the Christmas run sells, in tab order.
constexpr long long CHRISTMAS_BAG_IDS[] = {90002001, 90002002, 90002003};
constexpr long long ONLINE = id(Activities::ChristmasLogin);
constexpr long long CONSUME = id(Activities::Consume);
constexpr long long STREAK = id(Activities::DailyCharge);
constexpr long long OFFER = id(Activities::TimeLimitAct980);
// The streak's boxes: one for each counted day, then the final prize.
constexpr long long STREAK_BOXES = 5;
// Shares the award numbering of the boxes in the claims table, so it has to stay one past
// STREAK_BOXES.
constexpr long long STREAK_PRIZE = 6;

// The tally of a whole run, beside the tallies of its days.
constexpr long long WHOLE_RUN = -1;
// The VIP level the fund asks for.
constexpr long long FUND_VIP = 2;
// Bounds both the box a player may name and the scan for the box already taken; a week day's item
// and count lists need this many entries for each box to be claimable.
constexpr int ROLL_BOXES = 6;
// Only streakDay divides by this; the other day numbers here come from DevRules::dayOf.
constexpr long long DAY_SECONDS = 86400;

long long today(DevCall& call) {
    return DevRules::dayOf(call.now());
}

// Monday 1 to Sunday 7 of the game day (the first game day, 1970-01-01, was a Thursday).
long long weekDay(long long day) {
    // The inner sum keeps negative days in 0 to 6, and adding 3 puts day 0 on Thursday: 0 gives 3
    // + 1 = 4, day 4 gives 7 % 7 + 1 = 1, a Monday, and day -1 gives 9 % 7 + 1 = 3, a Wednesday.
    return ((day % 7 + 7) % 7 + 3) % 7 + 1;
}

// Reads one exact key and gives 0 when nothing was tallied under it. It does no summing, so a
// whole-run figure exists only where tally was called with WHOLE_RUN.
long long tallied(DevCall& call, long long activity, long long runStart, long long day) {
    auto st = call.store().prepare(
        "SELECT amount FROM activity_tallies WHERE player_id = ? AND activity_id = ? AND run_start = ? AND "
        "day = ?");
    st.bind(1, call.player().id()).bind(2, activity).bind(3, runStart).bind(4, day);
    return st.step() ? st.integer(0) : 0;
}

// Adds to the row of this key, or creates it with the amount: 300 and then 200 under the same key
// leave 500. The conflict target must match the table's primary key.
void tally(DevCall& call, long long activity, long long runStart, long long day, long long amount) {
    auto st = call.store().prepare(
        "INSERT INTO activity_tallies(player_id, activity_id, run_start, day, amount) VALUES(?, ?, ?, ?, ?) "
        "ON CONFLICT(player_id, activity_id, run_start, day) DO UPDATE SET amount = amount + "
        "excluded.amount");
    st.bind(1, call.player().id()).bind(2, activity).bind(3, runStart).bind(4, day).bind(5, amount);
    st.run();
}

// `runStart` must be the value markRunClaimed was given: the game day for ROLL and DAY_CHARGE, the
// span's start for the other activities that use this table.
bool runClaimed(DevCall& call, long long activity, long long runStart, long long award) {
    auto st = call.store().prepare(
        "SELECT 1 FROM activity_run_claims WHERE player_id = ? AND activity_id = ? AND run_start = ? AND "
        "award_id = ?");
    st.bind(1, call.player().id()).bind(2, activity).bind(3, runStart).bind(4, award);
    return st.step();
}

// A plain INSERT, so the primary key rejects a second row for the same award; the claim functions
// ask runClaimed first and refuse by code.
void markRunClaimed(DevCall& call, long long activity, long long runStart, long long award) {
    auto st = call.store().prepare(
        "INSERT INTO activity_run_claims(player_id, activity_id, run_start, award_id) VALUES(?, ?, ?, ?)");
    st.bind(1, call.player().id()).bind(2, activity).bind(3, runStart).bind(4, award);
    st.run();
}

// The row carries no run, so one purchase holds for later runs of the fund too.
bool fundBought(DevCall& call) {
    auto st = call.store().prepare("SELECT 1 FROM fund_buys WHERE player_id = ?");
    st.bind(1, call.player().id());
    return st.step();
}

// The fund's steps are claimed for good, so they share the plain claims' table with award ids.
bool fundClaimed(DevCall& call, long long step) {
    auto st = call.store().prepare(
        "SELECT 1 FROM activity_claims WHERE player_id = ? AND activity_id = ? AND award_id = ?");
    st.bind(1, call.player().id()).bind(2, FUND).bind(3, step);
    return st.step();
}

// A missing or empty number reads as 0, and a fraction is cut off by the cast.
long long cellOf(DevCall& call, const char* table, const std::string& row, const char* column) {
    return static_cast<long long>(call.tables().table(table).number(row, column).value_or(0));
}

// The tiers of a run as the server sets them: one threshold and one gift per row of the reward table.
struct Tiers {
    // Parallel lists: index i of both belongs to award i + 1.
    std::vector<long long> stalls, gifts;
};

// These two also add the run's hero to their gifts and report `charge_count`; the consumption and
// online tiers do neither.
bool chargeTiers(long long activity) {
    return activity == CHARGE || activity == SERVER_CHARGE;
}

// The table of a tier activity's rows.
const char* tierTable(long long activity) {
    // The last branch serves ONLINE, and would also catch an id that is no tier activity, so the
    // other activities must be sorted out before this is asked.
    return activity == CHARGE          ? "activity_charge"
           : activity == SERVER_CHARGE ? "activity_charge_new"
           : activity == CONSUME       ? "activity_consume"
                                       : "activity_christmas_signin";
}

// Reads the rows in table order, which fixes the award numbers. For ONLINE there is no amount to
// reach, so the threshold is the row's position: the third row gets 3 and belongs to run day 3.
Tiers tiersOf(DevCall& call, long long activity) {
    Tiers t;
    const char* table = tierTable(activity);
    long long day = 0;
    for (const std::string& row : call.tables().table(table).ids()) {
        ++day;
        t.stalls.push_back(chargeTiers(activity) ? cellOf(call, table, row, "recharge")
                           : activity == CONSUME ? cellOf(call, table, row, "consume")
                                                 : day);
        t.gifts.push_back(cellOf(call, table, row, "gift"));
    }
    return t;
}

nlohmann::json settingInfo(const Tiers& t) {
    return {{"stalls", t.stalls}, {"gift_ids", t.gifts}};
}

// One mark per award, joined by bars: three rows with the first and third taken give "1|0|1".
// Awards are numbered from 1 by position, so for the fund and the daily tiers, which are claimed
// by row id, the marks line up when the table's ids run 1, 2, 3 and so on. `runStart` is ignored
// for the fund.
std::string marks(DevCall& call, long long activity, long long runStart, std::size_t rows) {
    std::string out;
    for (std::size_t r = 1; r <= rows; ++r) {
        if (r > 1) out += "|";
        const long long award = static_cast<long long>(r);
        out += (activity == FUND ? fundClaimed(call, award) : runClaimed(call, activity, runStart, award))
                   ? "1"
                   : "0";
    }
    return out;
}

// The hero the recharge tiers of a run add to their gifts.
long long chargeHero(DevCall& call, long long activity) {
    // Only the first row's `default_partner` counts, whichever tier is claimed; an empty table
    // gives 0, meaning no hero.
    const DevTable& t = call.tables().table(tierTable(activity));
    return t.ids().empty() ? 0 : cellOf(call, tierTable(activity), t.ids().front(), "default_partner");
}

// The day of the run, from 1 on its first game day.
long long runDay(DevCall& call, const ActivitySpan& s) {
    // Counts game days, not spans of 24 hours: a run that started on game day 100 is on day 3 when
    // today is 102, whatever the hour it began.
    return today(call) - DevRules::dayOf(s.start) + 1;
}

nlohmann::json rollDetails(DevCall& call, const ActivitySpan& s) {
    const long long day = today(call);
    // Claims of the roll are kept under the game day in place of the run's start, which is what
    // lets a box be taken again tomorrow. At most one box a day gets marked, so the scan finds
    // that one or leaves 0.
    long long box = 0;
    for (long long b = 1; b <= ROLL_BOXES; ++b)
        if (runClaimed(call, ROLL, day, b)) box = b;
    nlohmann::json d = {{"is_awarded", box > 0 ? 1 : 0},
                        {"can_award", box == 0 && tallied(call, ROLL, s.start, day) > 0 ? 1 : 0},
                        {"box_id", box},
                        {"week_day", weekDay(day)}};
    return d;
}

// For awards numbered by position. The callers index lists with the result less 1 and rely on the
// refusal not returning here.
long long knownRow(DevCall& call, long long award, std::size_t rows) {
    if (award < 1 || award > static_cast<long long>(rows)) call.refuse(code::BAD_REQUEST);
    return award;
}

nlohmann::json claimFund(DevCall& call, long long step) {
    // Here the step is the row's own id, not its position. The checks all come before the grant,
    // and the claim is written after it.
    const DevTable& t = call.tables().table("activity_fund");
    if (!t.has(step)) call.refuse(code::BAD_REQUEST);
    if (!fundBought(call)) call.refuse(code::NOT_REACHED);
    if (fundClaimed(call, step)) call.refuse(code::ALREADY_CLAIMED);
    // A step opens at its level exactly: level 30 is enough for a row that asks for 30.
    if (cellOf(call, "activity_fund", std::to_string(step), "level") > call.player().get("lev"))
        call.refuse(code::LEVEL_TOO_LOW);
    nlohmann::json awards = grantGift(call, cellOf(call, "activity_fund", std::to_string(step), "gift"));
    auto st =
        call.store().prepare("INSERT INTO activity_claims(player_id, activity_id, award_id) VALUES(?, ?, ?)");
    st.bind(1, call.player().id()).bind(2, FUND).bind(3, step);
    st.run();
    return {{"awards", awards}};
}

// One box a day, on a day the player recharged while the roll runs: its item and count for the
// week day.
nlohmann::json claimRoll(DevCall& call, const ActivitySpan& s, long long box) {
    knownRow(call, box, ROLL_BOXES);
    // Uses the same figures the page is shown, so the claim and the displayed state follow one
    // rule. A box already taken is tested first, because `can_award` is 0 in that case as well.
    const nlohmann::json d = rollDetails(call, s);
    if (d["is_awarded"] == 1) call.refuse(code::ALREADY_CLAIMED);
    if (d["can_award"] != 1) call.refuse(code::NOT_REACHED);
    // The table's rows are keyed by week day, 1 to 7, and each holds lists with one entry per box:
    // on a Thursday, box 2 takes the second number of row "4" in both lists.
    const std::string row = std::to_string(d["week_day"].get<long long>());
    const DevTable& t = call.tables().table("activity_daily_rolling");
    const std::vector<long long> items = splitNumbers(t.text(row, "item_id").value_or(""));
    const std::vector<long long> counts = splitNumbers(t.text(row, "item_num").value_or(""));
    // A missing cell becomes an empty list and lists may differ in length, so both are measured
    // before being indexed.
    if (static_cast<std::size_t>(box) > items.size() || static_cast<std::size_t>(box) > counts.size())
        call.refuse(code::UNKNOWN);
    const long long item = items[static_cast<std::size_t>(box - 1)];
    const long long num = counts[static_cast<std::size_t>(box - 1)];
    addItem(call, item, num);
    // The game day goes in the run column, as rollDetails looks it up.
    markRunClaimed(call, ROLL, today(call), box);
    return {{"award", nlohmann::json::array({{{"table_id", item}, {"item_num", num}}})}};
}

// The day's tiers: what was charged today reaches a tier's amount; each tier once a day.
nlohmann::json dayChargeDetails(DevCall& call, const ActivitySpan& s) {
    const std::size_t rows = call.tables().table("activity_daily_charge_new").ids().size();
    // The two lookups are keyed differently: the amount under the run's start with today as the
    // day, the claims under today alone.
    return {{"charge_count", tallied(call, DAY_CHARGE, s.start, today(call))},
            {"is_awards", marks(call, DAY_CHARGE, today(call), rows)}};
}

// Takes the row's id as the award. A tier is reached when today's total is at least its amount,
// and one total can open several tiers: 500 charged today opens those at 100 and at 500.
nlohmann::json claimDayCharge(DevCall& call, const ActivitySpan& s, long long award) {
    const DevTable& t = call.tables().table("activity_daily_charge_new");
    if (!t.has(award)) call.refuse(code::BAD_REQUEST);
    if (runClaimed(call, DAY_CHARGE, today(call), award)) call.refuse(code::ALREADY_CLAIMED);
    if (tallied(call, DAY_CHARGE, s.start, today(call)) <
        cellOf(call, "activity_daily_charge_new", std::to_string(award), "recharge"))
        call.refuse(code::NOT_REACHED);
    nlohmann::json awards =
        grantGift(call, cellOf(call, "activity_daily_charge_new", std::to_string(award), "gift"));
    markRunClaimed(call, DAY_CHARGE, today(call), award);
    return {{"awards", awards}};
}

// Handles the recharge, consumption and online tiers, whose awards are numbered by position. The
// server-wide run is judged by the player's own tally as well; the number of paying players plays
// no part in the claim.
nlohmann::json claimTier(DevCall& call, long long activity, const ActivitySpan& s, long long award) {
    const Tiers t = tiersOf(call, activity);
    const std::size_t row = static_cast<std::size_t>(knownRow(call, award, t.stalls.size()) - 1);
    if (runClaimed(call, activity, s.start, award)) call.refuse(code::ALREADY_CLAIMED);
    if (activity == ONLINE) {
        const long long day = runDay(call, s);
        // An online gift can be taken on its own day only. On run day 3, award 2 is refused as
        // already claimed even if it was missed, and award 4 as not reached.
        if (t.stalls[row] < day) call.refuse(code::ALREADY_CLAIMED);
        if (t.stalls[row] > day) call.refuse(code::NOT_REACHED);
    } else if (tallied(call, activity, s.start, WHOLE_RUN) < t.stalls[row]) {
        call.refuse(code::NOT_REACHED);
    }
    nlohmann::json awards = grantGift(call, t.gifts[row]);
    if (chargeTiers(activity)) {
        // The run's hero comes last: as cards of it, else as its stones.
        const long long hero = chargeHero(call, activity);
        const char* table = tierTable(activity);
        // The hero is shared by the run, but how many cards or stones it brings is set by the
        // claimed tier's row.
        const std::string tier = call.tables().table(table).ids()[row];
        const long long cards = cellOf(call, table, tier, "gift_operation_card_nums");
        const long long stones = cellOf(call, table, tier, "gift_operation_stone_nums");
        // Stones are an item of their own, found through the hero's `honor_id`; without a hero the
        // lookup is skipped and 0 closes both branches below.
        const long long stone = hero > 0 ? cellOf(call, "partner", std::to_string(hero), "honor_id") : 0;
        // Cards win when a row names both; if neither count is above 0, the tier gives its gift
        // alone.
        if (hero > 0 && cards > 0) {
            awards.push_back(grantPrize(call, {{"table_id", hero}, {"item_num", cards}}));
        } else if (stone > 0 && stones > 0) {
            addItem(call, stone, stones);
            awards.push_back({{"table_id", stone}, {"item_num", stones}});
        }
    }
    markRunClaimed(call, activity, s.start, award);
    return {{"awards", awards}};
}

nlohmann::json buyFund(DevCall& call) {
    if (!activitySpan(call, FUND).open) call.refuse(code::ACTIVITY_CLOSED);
    if (fundBought(call)) call.refuse(code::OFFER_GONE);
    DevPlayer& p = call.player();
    if (p.get("vip") < FUND_VIP) call.refuse(code::VIP_TOO_LOW);
    const long long price = static_cast<long long>(call.tables().misc("fund_price").value_or(0));
    if (p.get("crystal") < price) call.refuse(code::NOT_ENOUGH_CRYSTAL);
    // The price leaves the `crystal` field, which the after-request hook compares, so buying the
    // fund counts as consumption while that run is open.
    p.add("crystal", -price);
    auto st = call.store().prepare("INSERT INTO fund_buys(player_id, bought_at) VALUES(?, ?)");
    st.bind(1, p.id()).bind(2, call.now());
    st.run();
    return nlohmann::json::object();
}

// What the Christmas run sold of each of its bags: the tally of the run under the bag's id.
nlohmann::json christmasDetails(DevCall& call, const ActivitySpan& s) {
    nlohmann::json ids = nlohmann::json::array(), infos = nlohmann::json::array();
    for (long long bag : CHRISTMAS_BAG_IDS) {
        ids.push_back(bag);
        // Here the bag's charge id stands in the `day` column, as notePaidCharge writes it.
        infos.push_back({{"charge_id", bag}, {"charge_count", tallied(call, CHRISTMAS_BAGS, s.start, bag)}});
    }
    return {{"charge_ids", ids}, {"charge_infos", infos}};
}

// ---- the five-day streak: a box for each day the player charged the daily amount ----------

long long streakPrice(DevCall& call) {
    return static_cast<long long>(call.tables().misc("activity_daily_charge_price").value_or(0));
}

// The streak's days are whole days from the run's start, as the page counts them: day 1 first.
long long streakDay(const ActivitySpan& s, long long at) {
    // Day 1 lasts from the start through second 86399 and second 86400 begins day 2. A moment
    // before the start gives 0, which no streak day uses.
    return at < s.start ? 0 : (at - s.start) / DAY_SECONDS + 1;
}

std::vector<long long> streakAmounts(DevCall& call, const ActivitySpan& s) {
    // An ended run counts up to its last day, the one its end closes.
    const long long last = streakDay(s, s.end > 0 && call.now() >= s.end ? s.end - 1 : call.now());
    std::vector<long long> out;
    // Days without a charge stay in the list as 0, so index i is always day i + 1; before the
    // run's start the list is empty.
    for (long long d = 1; d <= last; ++d) out.push_back(tallied(call, STREAK, s.start, d));
    return out;
}

long long countedDays(const std::vector<long long>& amounts, long long price) {
    // Days need not follow one another, and a day exactly at the price counts.
    return std::count_if(amounts.begin(), amounts.end(), [price](long long a) { return a >= price; });
}

nlohmann::json streakDetails(DevCall& call, const ActivitySpan& s) {
    nlohmann::json taken = nlohmann::json::array();
    for (long long b = 1; b <= STREAK_PRIZE; ++b)
        taken.push_back(runClaimed(call, STREAK, s.start, b) ? 1 : 0);
    return {{"charge_str", streakAmounts(call, s)}, {"award_str", taken}};
}

// Box n once n days reached the daily amount; the prize after five such days and the fifth box.
nlohmann::json claimStreak(DevCall& call, const ActivitySpan& s, long long box) {
    knownRow(call, box, STREAK_PRIZE);
    if (runClaimed(call, STREAK, s.start, box)) call.refuse(code::ALREADY_CLAIMED);
    const long long counted = countedDays(streakAmounts(call, s), streakPrice(call));
    // The prize also asks for the fifth box to have been taken, so five counted days alone refuse
    // box 6.
    const bool reached = box == STREAK_PRIZE
                             ? counted >= STREAK_BOXES && runClaimed(call, STREAK, s.start, STREAK_BOXES)
                             : counted >= box;
    if (!reached) call.refuse(code::NOT_REACHED);
    const DevTable& t = call.tables().table("activity_daily_charge");
    if (!t.has(box)) call.refuse(code::UNKNOWN);
    nlohmann::json awards =
        grantGift(call, cellOf(call, "activity_daily_charge", std::to_string(box), "gift"));
    markRunClaimed(call, STREAK, s.start, box);
    return {{"awards", awards}};
}

// ---- the time-limited hero offer: one hero pack a run, sold once -----------------------------

struct Offer {
    long long chargeId = 0, heroId = 0;
};

// Each run offers the pack of the row its first game day falls on, so runs take turns.
Offer runOffer(DevCall& call, const ActivitySpan& s) {
    const DevTable& t = call.tables().table("activity_time_limit_980");
    const std::vector<std::string>& rows = t.ids();
    if (rows.empty()) return {};
    const long long n = static_cast<long long>(rows.size());
    // Depends on the start day only, so the pack stays the same throughout a run. With 3 rows, a
    // run starting on day 100 takes index 1, the second row; the added n keeps a negative day in
    // range.
    const std::string& row = rows[static_cast<std::size_t>(((DevRules::dayOf(s.start) % n) + n) % n)];
    return {cellOf(call, "activity_time_limit_980", row, "charge_id"),
            cellOf(call, "activity_time_limit_980", row, "hero_id")};
}

nlohmann::json offerDetails(DevCall& call, const ActivitySpan& s) {
    const Offer o = runOffer(call, s);
    // Like the Christmas bags, the sale is tallied with the charge id in the `day` column.
    return {{"charge_id", o.chargeId},
            {"hero_id", o.heroId},
            {"charge_info",
             {{"charge_id", o.chargeId}, {"charge_count", tallied(call, OFFER, s.start, o.chargeId)}}}};
}

}  // namespace

// Keeps the ended streak claimable while an earned box or the prize is still untaken; claimPaid
// asks it when the span is closed. It turns false once the last earned one is marked.
bool paidLingers(DevCall& call, long long activity) {
    if (activity != STREAK) return false;
    const ActivitySpan s = activitySpan(call, STREAK);
    if (s.open || s.end <= 0 || call.now() <= s.end) return false;
    // Only a run the schedule opened, and only while a box it earned stays shut.
    auto st = call.store().prepare("SELECT is_open FROM activity_opens WHERE activity_id = ?");
    st.bind(1, STREAK);
    if (!st.step() || st.integer(0) != 1) return false;
    // The span still has the ended run's start, so tallies and claims of that run are found;
    // streakAmounts stops at its last day.
    const long long counted = countedDays(streakAmounts(call, s), streakPrice(call));
    // With 3 counted days only boxes 1 to 3 can hold the streak open; counts above five are
    // capped, as there are no more day boxes.
    for (long long b = 1; b <= std::min(counted, STREAK_BOXES); ++b)
        if (!runClaimed(call, STREAK, s.start, b)) return true;
    // Reached only when the earned boxes are all taken, so the fifth box, which the prize
    // requires, is already marked here.
    return counted >= STREAK_BOXES && !runClaimed(call, STREAK, s.start, STREAK_PRIZE);
}

// On sale means the run is open and this player has not yet bought the pack in it. The offer is
// looked at first: if its id matches, its answer is final and the Christmas bags are not
// consulted.
bool runningBagOnSale(DevCall& call, long long chargeId) {
    if (const ActivitySpan o = activitySpan(call, OFFER); o.open && runOffer(call, o).chargeId == chargeId)
        return tallied(call, OFFER, o.start, chargeId) == 0;
    const ActivitySpan s = activitySpan(call, CHRISTMAS_BAGS);
    if (!s.open) return false;
    for (long long bag : CHRISTMAS_BAG_IDS)
        if (bag == chargeId) return tallied(call, CHRISTMAS_BAGS, s.start, bag) == 0;
    return false;
}

// A new activity has to be added here as well as to the branches of paidDetails and claimPaid,
// where an unlisted id falls through to the tiers.
bool paidActivity(long long activity) {
    return activity == FUND || activity == ROLL || chargeTiers(activity) || activity == ONLINE ||
           activity == CHRISTMAS_BAGS || activity == DAY_CHARGE || activity == CONSUME ||
           activity == STREAK || activity == OFFER;
}

// The server's players who have charged during the server-wide run: its marks light by them.
long long payingPlayers(DevCall& call, long long runStart) {
    // Only WHOLE_RUN rows are counted, which notePaidCharge writes for this activity when crystals
    // were charged.
    auto st = call.store().prepare(
        "SELECT COUNT(DISTINCT player_id) FROM activity_tallies WHERE activity_id = ? AND run_start = ? AND "
        "day = ? AND amount > 0");
    st.bind(1, SERVER_CHARGE).bind(2, runStart).bind(3, WHOLE_RUN);
    return st.step() ? st.integer(0) : 0;
}

nlohmann::json paidDetails(DevCall& call, long long activity) {
    const ActivitySpan s = activitySpan(call, activity);
    if (activity == FUND) {
        const std::size_t rows = call.tables().table("activity_fund").ids().size();
        // The fund's claims belong to no run, so the 0 passed as the run's start is never looked
        // at.
        return {{"is_buy", fundBought(call) ? 1 : 0}, {"is_awards", marks(call, FUND, 0, rows)}};
    }
    if (activity == ROLL) return rollDetails(call, s);
    if (activity == DAY_CHARGE) return dayChargeDetails(call, s);
    if (activity == CHRISTMAS_BAGS) return christmasDetails(call, s);
    if (activity == STREAK) return streakDetails(call, s);
    if (activity == OFFER) return offerDetails(call, s);
    // What remains are the tier activities: both recharge runs, consumption and online days.
    const Tiers t = tiersOf(call, activity);
    nlohmann::json d = {{"setting_info", settingInfo(t)}};
    if (activity == ONLINE) {
        // The online marks go out as an array of numbers, unlike the bar-joined text of the other
        // tiers.
        nlohmann::json taken = nlohmann::json::array();
        for (std::size_t r = 1; r <= t.stalls.size(); ++r)
            taken.push_back(runClaimed(call, activity, s.start, static_cast<long long>(r)) ? 1 : 0);
        d["day_count"] = runDay(call, s);
        d["award_str"] = taken;
        return d;
    }
    d[chargeTiers(activity) ? "charge_count" : "consume_count"] = tallied(call, activity, s.start, WHOLE_RUN);
    d["is_awards"] = marks(call, activity, s.start, t.stalls.size());
    if (chargeTiers(activity)) d["hero_id"] = chargeHero(call, activity);
    if (activity == SERVER_CHARGE) d["player_num"] = payingPlayers(call, s.start);
    return d;
}

nlohmann::json claimPaid(DevCall& call, long long activity, long long award) {
    const ActivitySpan s = activitySpan(call, activity);
    // Applies to the fund as well: its steps are kept for good, but they can be claimed only while
    // its span is open. The streak alone has the grace after its end.
    if (!s.open && !paidLingers(call, activity)) call.refuse(code::ACTIVITY_CLOSED);
    if (activity == FUND) return claimFund(call, award);
    if (activity == ROLL) return claimRoll(call, s, award);
    if (activity == DAY_CHARGE) return claimDayCharge(call, s, award);
    // The bags are bought, never claimed.
    if (activity == CHRISTMAS_BAGS || activity == OFFER) call.refuse(code::BAD_REQUEST);
    if (activity == STREAK) return claimStreak(call, s, award);
    return claimTier(call, activity, s, award);
}

// Books one payment in two independent parts: the pack sold, then the crystals. The same crystals
// count in full for each open run, so 300 can add 300 to the recharge run, the daily tiers and the
// streak at once.
void notePaidCharge(DevCall& call, long long chargeId, long long crystals) {
    // Must be asked before the tally, since the tally is what takes the pack off sale. A repeated
    // purchase in the same run is therefore not added to the pack's count.
    if (runningBagOnSale(call, chargeId)) {
        const ActivitySpan o = activitySpan(call, OFFER);
        // Repeats the order of runningBagOnSale, offer first, so the sale is booked to the run
        // that put the pack on sale.
        const bool offer = o.open && runOffer(call, o).chargeId == chargeId;
        const long long bagRun = offer ? OFFER : CHRISTMAS_BAGS;
        tally(call, bagRun, activitySpan(call, bagRun).start, chargeId, 1);
    }
    // Comes after the pack's tally, so a pack that brings no crystals is still marked as sold.
    if (crystals <= 0) return;
    for (long long activity : {CHARGE, SERVER_CHARGE, ROLL, DAY_CHARGE, STREAK}) {
        const ActivitySpan s = activitySpan(call, activity);
        if (!s.open) continue;
        const bool daily = activity == ROLL || activity == DAY_CHARGE;
        // The day slot must be the one the reader asks for: streakDay for the streak, the game day
        // for the roll and the daily tiers, WHOLE_RUN for both recharge runs.
        tally(call, activity, s.start,
              activity == STREAK ? streakDay(s, call.now())
              : daily            ? today(call)
                                 : WHOLE_RUN,
              crystals);
    }
}

// Only the fund's purchase gets a message of its own here; details and claims go through
// paidDetails and claimPaid.
void registerPaidActivityHandlers(DevRegistry& r) {
    r.schema(SCHEMA);
    r.handle(mid::BUY_FUND, buyFund);
    // Crystals a request took count towards the running consumption tiers.
    r.afterRequest([](DevCall& call) {
        // A net figure for the request: starting with 500 and ending with 300 counts 200, and
        // crystals gained in the same request lower the count. No change or a gain adds nothing.
        const long long spent = call.startCrystal() - call.player().get("crystal");
        if (spent <= 0) return;
        const ActivitySpan s = activitySpan(call, CONSUME);
        if (s.open) tally(call, CONSUME, s.start, WHOLE_RUN, spent);
    });
}

}  // namespace ozu::dev
