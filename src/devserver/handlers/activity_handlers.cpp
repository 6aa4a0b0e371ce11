// The activities the server runs, each player's record of them, and the claims.
//
// Which activities run is the server's schedule: a row of `activity_opens` opens (or closes) an
// activity for a span. Without a row only the first-charge pair and the player's calendar run
// (dev_calendar.h); every other activity is closed.
#include <optional>
#include <string>

#include "app/core/enums/activities.h"
#include "app/net/message_ids.h"
#include "devserver/dev_activities.h"
#include "devserver/dev_calendar.h"
#include "devserver/dev_call.h"
#include "devserver/dev_heroes.h"
#include "devserver/dev_items.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_store.h"
#include "devserver/dev_tables.h"

namespace ozu::dev {

namespace {

// `activity_opens` is one schedule for the whole server, while the other two tables are kept per
// player. A row in `activity_claims` means that award is taken; activities with a single gift use
// award_id 0. `activity_charges` counts purchases, not crystals.
const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS activity_opens(activity_id INTEGER PRIMARY KEY, is_open INTEGER NOT NULL,
    start_time INTEGER NOT NULL, end_time INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS activity_claims(player_id INTEGER NOT NULL, activity_id INTEGER NOT NULL,
    award_id INTEGER NOT NULL, PRIMARY KEY(player_id, activity_id, award_id));
CREATE TABLE IF NOT EXISTS activity_charges(player_id INTEGER NOT NULL, activity_id INTEGER NOT NULL,
    charge_count INTEGER NOT NULL, PRIMARY KEY(player_id, activity_id));
)sql";

// Activity ids travel as plain numbers in requests, tables and SQL, so the enum is converted once
// here and every comparison below is between numbers.
constexpr long long id(Activities a) {
    return static_cast<long long>(a);
}

// The most ids one multiple load may name.
constexpr std::size_t MOST_IDS = 64;

}  // namespace

// A row in `activity_opens` overrides the built-in default, so a row with is_open 0 closes even
// the first-charge pair. Dates matter only when end_time is above 0; with end_time 0 the is_open
// flag decides alone. Both ends of the span count as inside: with start 100 and end 200, the
// activity runs at 100 and at 200 but not at 201.
ActivitySpan activitySpan(DevCall& call, long long activity) {
    auto st = call.store().prepare(
        "SELECT is_open, start_time, end_time FROM activity_opens WHERE activity_id = ?");
    st.bind(1, activity);
    if (st.step()) {
        ActivitySpan s{st.integer(0) == 1, st.integer(1), st.integer(2)};
        // A dated activity runs only inside its span.
        if (s.end > 0 && (call.now() < s.start || call.now() > s.end)) s.open = false;
        return s;
    }
    // The zeros say that the default has no dates, the same form an undated row takes.
    return {activity == id(Activities::FirstCharge) || activity == id(Activities::FirstStoreAward), 0, 0};
}

namespace {

// A claim is the mere presence of a row, so nothing has to be prepared for a player who has taken
// nothing yet.
bool claimed(DevCall& call, long long activity, long long award) {
    auto st = call.store().prepare(
        "SELECT 1 FROM activity_claims WHERE player_id = ? AND activity_id = ? AND award_id = ?");
    st.bind(1, call.player().id()).bind(2, activity).bind(3, award);
    return st.step();
}

// A plain INSERT: a second row for the same award would break the primary key, so callers must
// test `claimed` first.
void markClaimed(DevCall& call, long long activity, long long award) {
    auto st =
        call.store().prepare("INSERT INTO activity_claims(player_id, activity_id, award_id) VALUES(?, ?, ?)");
    st.bind(1, call.player().id()).bind(2, activity).bind(3, award);
    st.run();
}

// Grows only through `noteActivityCharge`, and only while the OneCharge activity is open, so
// charges paid outside its span are missing from it. No row reads as 0.
long long chargeCount(DevCall& call, long long activity) {
    auto st = call.store().prepare(
        "SELECT charge_count FROM activity_charges WHERE player_id = ? AND activity_id = ?");
    st.bind(1, call.player().id()).bind(2, activity);
    return st.step() ? st.integer(0) : 0;
}

// The threshold `getReward` holds the player's `charge` against for the FirstStoreAward gift.
long long accumulatedCharge(DevCall& call) {
    return static_cast<long long>(call.tables().misc("accumulated_charge").value_or(0));
}

// `record` calls this for an open activity only. The two first-charge activities read the same
// `charge` field but keep separate claims, since the activity id is part of the claim's key.
nlohmann::json details(DevCall& call, long long activity) {
    const long long charge = call.player().get("charge");
    // `can_award` looks at the charge alone and stays 1 after the gift is taken, so a reader needs
    // `is_awarded` as well to know whether something is left to take.
    if (activity == id(Activities::FirstCharge))
        return {{"is_awarded", claimed(call, activity, 0) ? 1 : 0}, {"can_award", charge > 0 ? 1 : 0}};
    if (activity == id(Activities::FirstStoreAward))
        return {{"charge", charge}, {"is_awarded", claimed(call, activity, 0) ? 1 : 0}};
    if (activity == id(Activities::LuckyCrystal) || activity == id(Activities::LuckyCrystal2))
        return luckyDetails(call, activity);
    if (paidActivity(activity)) return paidDetails(call, activity);
    if (activity == id(Activities::Sakura)) return sakuraDetails(call);
    if (activity == id(Activities::LvbuFestival)) return lvbuDetails(call);
    if (activity == id(Activities::OneCharge))
        return {{"charge_info", {{"charge_count", chargeCount(call, activity)}}}};
    // An activity with no record of its own still gets an object, so an open activity has a
    // `details` key in every case.
    return nlohmann::json::object();
}

// The player's record of an activity; a closed one carries no details.
nlohmann::json record(DevCall& call, long long activity) {
    // The calendar is asked first. An activity it knows takes its dates and days from the entry,
    // and `activitySpan` is not consulted for it.
    if (std::optional<CalendarEntry> e = calendarEntry(call, activity)) {
        nlohmann::json r = {{"table_id", activity},
                            {"is_open", e->open ? 1 : 0},
                            {"start_time", e->start},
                            {"end_time", e->end},
                            {"days", e->days}};
        if (e->open)
            r["details"] =
                paidActivity(activity) ? paidDetails(call, activity) : calendarDetails(call, activity, *e);
        return r;
    }
    const ActivitySpan s = activitySpan(call, activity);
    // -1 stands for an activity whose table row names no number of days.
    const long long days =
        static_cast<long long>(call.tables().table("activity").number(activity, "days").value_or(-1));
    nlohmann::json r = {{"table_id", activity},
                        {"is_open", s.open ? 1 : 0},
                        {"start_time", s.start},
                        {"end_time", s.end},
                        {"days", days}};
    if (s.open) r["details"] = details(call, activity);
    return r;
}

// Hands the id back so that the check can wrap the place where the id is read, before `record` is
// built from it.
long long knownActivity(DevCall& call, long long activity) {
    if (!call.tables().table("activity").has(activity)) call.refuse(code::BAD_REQUEST);
    return activity;
}

nlohmann::json loadSingle(DevCall& call) {
    return record(call, knownActivity(call, call.whole("activity_id", range::ID)));
}

// The answer is keyed by the id as text, so an id named twice gives one entry. One unknown id
// refuses the whole request, not just its own entry.
nlohmann::json loadMultiple(DevCall& call) {
    nlohmann::json out = nlohmann::json::object();
    for (const nlohmann::json& entry : call.list("activity_ids", MOST_IDS)) {
        const long long activity = knownActivity(call, call.wholeOf(entry, range::ID));
        out[std::to_string(activity)] = record(call, activity);
    }
    return out;
}

nlohmann::json loadAll(DevCall& call) {
    nlohmann::json list = nlohmann::json::array();
    for (const std::string& row : call.tables().table("activity").ids()) {
        const long long activity = std::stoll(row);
        // The calendar also lists what has not begun yet and what ended less than a day ago.
        const std::optional<CalendarEntry> e = calendarEntry(call, activity);
        nlohmann::json r = record(call, activity);
        // For a calendar activity `listed` decides, so it can appear in the list with is_open 0.
        // Any other activity appears only while open.
        if (e ? e->listed : r.value("is_open", 0) == 1) list.push_back(std::move(r));
    }
    // These two are added after the table's rows, and only while their span is open.
    for (long long festival : {KITE_FESTIVAL, LUCKY_PACKET_FESTIVAL})
        if (activitySpan(call, festival).open) list.push_back(record(call, festival));
    return {{"list", list}};
}

// The first charge's gift once any charge was paid; the accumulated gift once the charged amount
// reaches the setting. Each is taken once.
nlohmann::json getReward(DevCall& call) {
    const long long activity = knownActivity(call, call.whole("activity_id", range::ID));
    const long long award = call.optionalWhole("award_id", range::ID_OR_NONE).value_or(0);
    // The calendar, the paid activities and Sakura are handed the award id and leave here.
    // Everything below is for the first-charge pair, which has one gift each and so accepts no
    // award id but 0.
    if (calendarClaims(activity)) return claimCalendar(call, activity, award);
    if (paidActivity(activity)) return claimPaid(call, activity, award);
    if (activity == id(Activities::Sakura)) return claimSakura(call, award);
    const bool first = activity == id(Activities::FirstCharge);
    if (!first && activity != id(Activities::FirstStoreAward)) call.refuse(code::BAD_REQUEST);
    if (award != 0) call.refuse(code::BAD_REQUEST);
    if (!activitySpan(call, activity).open) call.refuse(code::NOT_REACHED);
    // Tested before the charge, so a player who already took the gift is told that and not that
    // the goal is unmet.
    if (claimed(call, activity, 0)) call.refuse(code::ALREADY_CLAIMED);
    const long long charge = call.player().get("charge");
    // The first gift needs any charge above 0; the second needs the full amount. With the setting
    // at 100, a charge of 99 is refused and 100 passes.
    if (first ? charge <= 0 : charge < accumulatedCharge(call)) call.refuse(code::NOT_REACHED);
    const long long gift = static_cast<long long>(
        call.tables().misc(first ? "first_charge_gift1" : "first_charge_gift2").value_or(0));
    // Every refusal above comes before this line, so a refused claim neither grants anything nor
    // leaves a claim behind.
    nlohmann::json awards = grantGift(call, gift);
    markClaimed(call, activity, 0);
    return {{"awards", awards}};
}

}  // namespace

// Gives one award and returns it in the form the client shows. An ordinary item is returned as it
// came, a hero the player lacks becomes a new hero, and a hero already owned is turned into stones
// of that hero. The returned entry can therefore name another table_id than the one passed in.
nlohmann::json grantPrize(DevCall& call, const nlohmann::json& award) {
    const DevTable& heroes = call.tables().table("battle_partner");
    const long long item = award.value("table_id", 0LL);
    // Ids of 0 or less are never heroes and go straight to `grantAwards`.
    if (item <= 0 || !heroes.has(item)) {
        grantAwards(call, nlohmann::json::array({award}));
        return award;
    }
    if (!ownsHeroOf(call, item)) {
        nlohmann::json hero = createHero(call, item);
        hero["is_partner"] = true;
        hero["item_num"] = 1;
        // The right side is copied before the key is added, so `partner_info` holds the hero with
        // the two fields above but not itself.
        hero["partner_info"] = hero;
        return hero;
    }
    // The stone is the hero's `honor_id`, and the amount depends on its star: a hero of star 3
    // gives the `summon_num` of row 3 in the star table.
    const long long stone =
        static_cast<long long>(call.tables().table("partner").number(item, "honor_id").value_or(0));
    const long long star = static_cast<long long>(heroes.number(item, "star").value_or(0));
    const long long num =
        static_cast<long long>(call.tables().table("star").number(star, "summon_num").value_or(0));
    // Without a stone or an amount there is nothing to give in the hero's place, so the request is
    // refused before anything is added.
    if (stone <= 0 || num <= 0) call.refuse(code::UNKNOWN);
    addItem(call, stone, num);
    return {{"table_id", stone}, {"item_num", num}, {"to_stone", true}, {"is_partner", false}};
}

// Awards are granted one by one in the gift's order, and the result lists what was really given,
// stones included, in that same order.
nlohmann::json grantGift(DevCall& call, long long giftId) {
    nlohmann::json out = nlohmann::json::array();
    for (const nlohmann::json& award : giftAwards(call, giftId)) out.push_back(grantPrize(call, award));
    return out;
}

// The paid activities are told of every charge; the early return below concerns only the OneCharge
// counter, so the call to `notePaidCharge` has to stay above it.
void noteActivityCharge(DevCall& call, long long chargeId, long long crystals) {
    notePaidCharge(call, chargeId, crystals);
    const long long activity = id(Activities::OneCharge);
    if (!activitySpan(call, activity).open) return;
    // The first charge inserts a row with 1, and each later one adds 1 to it.
    auto st = call.store().prepare(
        "INSERT INTO activity_charges(player_id, activity_id, charge_count) VALUES(?, ?, 1) "
        "ON CONFLICT(player_id, activity_id) DO UPDATE SET charge_count = charge_count + 1");
    st.bind(1, call.player().id()).bind(2, activity);
    st.run();
}

void registerActivityHandlers(DevRegistry& r) {
    r.schema(SCHEMA);
    r.handle(mid::LOAD_SINGLE_ACTIVITY, loadSingle);
    r.handle(mid::LOAD_MULT_ACTIVITY, loadMultiple);
    r.handle(mid::ACTIVITIES, loadAll);
    r.handle(mid::GET_ACTIVITY_REWARD, getReward);
    // The login answer carries the list, so the city's point is right from the start.
    r.startUp(mid::ACTIVITIES);
    registerCalendar(r);
}

}  // namespace ozu::dev
