/*
 * Decides when calendar activities run for a player, what their pages show and which rewards can
 * be claimed. calendarEntry supplies the span: a schedule stored by scheduleActivity wins,
 * otherwise the built-in activities count from the player's creation time. claimCalendar tests a
 * claim against that span, the tables and earlier claims, grants the gift and records it;
 * calendarDetails reads those records back. registerCalendar has to run first, for the schema, the
 * creation time and the saved level. The statements also need the tables activity_opens and
 * activity_claims, which CALENDAR_SCHEMA does not create.
 */
#include "devserver/dev_calendar.h"

#include <string>

#include "app/core/enums/activities.h"
#include "devserver/dev_activities.h"
#include "devserver/dev_call.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_rules.h"
#include "devserver/dev_store.h"
#include "devserver/dev_tables.h"

namespace ozu::dev {

namespace {

// activity_claim_days has one row per player and activity, so it knows only the day of the latest
// claim. activity_settings has no player in its key: its values are shared by the whole server.
const char* CALENDAR_SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS activity_calendar(activity_id INTEGER PRIMARY KEY, days INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS activity_claim_days(player_id INTEGER NOT NULL, activity_id INTEGER NOT NULL,
    day INTEGER NOT NULL, PRIMARY KEY(player_id, activity_id));
CREATE TABLE IF NOT EXISTS activity_settings(name TEXT PRIMARY KEY, value INTEGER NOT NULL);
)sql";

// In seconds, like now() and the stored spans; the newcomer's seven days are 604800 of them.
constexpr long long CALENDAR_DAY = 86400;
// The newcomer's seven days of the login rewards and the level targets.
constexpr long long NEWCOMER_DAYS = 7;
// The level the targets count: the player's level while their seven days run, kept at their end.
constexpr const char* PURPOSE_LEVEL_FIELD = "_purpose_lev";
constexpr const char* LIKES_SETTING = "fb_like_num";
// The information page (doubled drops and the like), which has no rewards.
constexpr long long PLAIN_PAGE = 1005;

constexpr long long calendarId(Activities a) {
    return static_cast<long long>(a);
}

// Reading can write: the first call for a player without the field stores the present time, and
// later calls return that same value.
long long createdOf(DevCall& call) {
    DevPlayer& p = call.player();
    // A player made before the calendar existed starts it now.
    if (!p.has(CREATED_FIELD)) p.set(CREATED_FIELD, call.now());
    return p.get(CREATED_FIELD);
}

bool calendarClaimed(DevCall& call, long long activity, long long award) {
    auto st = call.store().prepare(
        "SELECT 1 FROM activity_claims WHERE player_id = ? AND activity_id = ? AND award_id = ?");
    st.bind(1, call.player().id()).bind(2, activity).bind(3, award);
    return st.step();
}

long long calendarClaimCount(DevCall& call, long long activity) {
    auto st =
        call.store().prepare("SELECT COUNT(*) FROM activity_claims WHERE player_id = ? AND activity_id = ?");
    st.bind(1, call.player().id()).bind(2, activity);
    return st.step() ? st.integer(0) : 0;
}

// Adds a claim and replaces the activity's day. It does not look for an earlier claim itself, so
// the caller must have ruled one out.
void markCalendarClaim(DevCall& call, long long activity, long long award) {
    auto st =
        call.store().prepare("INSERT INTO activity_claims(player_id, activity_id, award_id) VALUES(?, ?, ?)");
    st.bind(1, call.player().id()).bind(2, activity).bind(3, award);
    st.run();
    auto day = call.store().prepare(
        "INSERT OR REPLACE INTO activity_claim_days(player_id, activity_id, day) VALUES(?, ?, ?)");
    day.bind(1, call.player().id()).bind(2, activity).bind(3, DevRules::dayOf(call.now()));
    day.run();
}

// Compares game days rather than elapsed hours, so a claim shortly before the day changes does not
// block one shortly after. Without any claim the answer is false.
bool claimedCalendarToday(DevCall& call, long long activity) {
    auto st =
        call.store().prepare("SELECT day FROM activity_claim_days WHERE player_id = ? AND activity_id = ?");
    st.bind(1, call.player().id()).bind(2, activity);
    return st.step() && st.integer(0) == DevRules::dayOf(call.now());
}

long long likeCount(DevStore& store) {
    auto st = store.prepare("SELECT value FROM activity_settings WHERE name = ?");
    st.bind(1, std::string(LIKES_SETTING));
    return st.step() ? st.integer(0) : 0;
}

// A missing cell reads as 0, so a row without a level or like count asks for none.
long long calendarTableNumber(DevCall& call, const char* table, long long row, const char* column) {
    return static_cast<long long>(call.tables().table(table).number(row, column).value_or(0));
}

// The due day of the seven-day login and whether its reward was taken: one day's reward each
// game day, the next day's on the next day the player comes.
struct LoginDay {
    long long dayCount = 1;
    bool awarded = false;
};
// Worked out from the number of claims, not from the calendar, so a missed day delays the rewards
// and loses none. With seven rows and three claims, the answer is day 3 taken if the last claim
// was today and day 4 due otherwise; after the seventh claim it stays at day 7 taken.
LoginDay loginDay(DevCall& call) {
    const long long days = static_cast<long long>(call.tables().table("activity_week").ids().size());
    const long long taken = calendarClaimCount(call, calendarId(Activities::SevenLogin));
    if (taken >= days) return {days, true};
    if (taken > 0 && claimedCalendarToday(call, calendarId(Activities::SevenLogin))) return {taken, true};
    return {taken + 1, false};
}

// During the period this is the current level, afterwards the one saved by the hook in
// registerCalendar. A player who reached 30 in time and 35 later is still measured at 30. Without
// a saved level the current one has to serve.
long long purposeLevel(DevCall& call, const CalendarEntry& entry) {
    if (call.now() < entry.end || !call.player().has(PURPOSE_LEVEL_FIELD)) return call.player().get("lev");
    return call.player().get(PURPOSE_LEVEL_FIELD);
}

// One 0 or 1 for each table row, in the order ids() gives them, so the position alone tells which
// reward a flag belongs to. Row ids must be numeric for stoll.
nlohmann::json calendarRowFlags(DevCall& call, long long activity, const char* table) {
    nlohmann::json flags = nlohmann::json::array();
    for (const std::string& row : call.tables().table(table).ids())
        flags.push_back(calendarClaimed(call, activity, std::stoll(row)) ? 1 : 0);
    return flags;
}

// Turns [1, 0, 1] into "1|0|1"; an empty array gives an empty string.
std::string joinedFlags(const nlohmann::json& flags) {
    std::string out;
    for (const nlohmann::json& f : flags) out += (out.empty() ? "" : "|") + std::to_string(f.get<int>());
    return out;
}

// Keeps a claim from naming a reward the table lacks, which would otherwise read as gift 0 with no
// requirement.
long long knownCalendarRow(DevCall& call, const char* table, long long row) {
    if (!call.tables().table(table).has(row)) call.refuse(code::BAD_REQUEST);
    return row;
}

}  // namespace

// Returns nothing for an activity that has neither a schedule nor a built-in span. For built-in
// ones it may store the creation time through createdOf.
std::optional<CalendarEntry> calendarEntry(DevCall& call, long long activity) {
    const long long now = call.now();
    auto row = call.store().prepare("SELECT days FROM activity_calendar WHERE activity_id = ?");
    row.bind(1, activity);
    // A stored schedule is used before any built-in rule, so it also replaces the newcomer spans
    // of the activities below.
    if (row.step()) {
        CalendarEntry e;
        e.days = row.integer(0);
        auto span = call.store().prepare(
            "SELECT is_open, start_time, end_time FROM activity_opens WHERE activity_id = ?");
        span.bind(1, activity);
        const bool has = span.step();
        const bool flag = has && span.integer(0) == 1;
        // Without a row in activity_opens the entry is closed and its times are 0.
        e.start = has ? span.integer(1) : 0;
        e.end = has ? span.integer(2) : 0;
        // With -1 days the activity has no timed end: the flag alone opens and lists it, and the
        // stored times are only passed on.
        if (e.days == -1) {
            e.open = flag;
            e.listed = flag;
        } else {
            // Both ends belong to the span. The listing lasts one day longer, so a page can still
            // be seen after its activity has closed.
            e.open = flag && e.start <= now && now <= e.end;
            e.listed = now < e.end + CALENDAR_DAY;
        }
        return e;
    }
    const DevTable& table = call.tables().table("activity");
    if (!table.has(activity)) return std::nullopt;
    CalendarEntry e;
    if (activity == PLAIN_PAGE) {
        // This page runs from the player's creation for the number of days in its table row. It is
        // handled ahead of the switch because it has no case there.
        e.start = createdOf(call);
        e.days = static_cast<long long>(table.number(activity, "days").value_or(0));
        e.end = e.start + e.days * CALENDAR_DAY;
        e.open = now <= e.end;
        e.listed = now < e.end + CALENDAR_DAY;
        return e;
    }
    switch (static_cast<Activities>(activity)) {
        case Activities::SevenLogin:
            e.start = createdOf(call);
            e.end = e.start + NEWCOMER_DAYS * CALENDAR_DAY;
            e.open = now < e.end;
            e.listed = e.open;
            return e;
        // entry.end is the end of the targets, not of the activity: with a cut-off of 3 days, the
        // targets end after day 7 and the gift can be picked until day 10. claimCalendar and
        // purposeLevel rely on this meaning.
        case Activities::SevenPurpose: {
            e.start = createdOf(call);
            e.end = e.start + NEWCOMER_DAYS * CALENDAR_DAY;
            // The pick stays open for the table's cut-off days after the targets' period.
            const long long cutOff =
                static_cast<long long>(table.number(activity, "cut-off_time").value_or(0));
            e.open = now < e.end + cutOff * CALENDAR_DAY;
            e.listed = e.open;
            return e;
        }
        // These two have no end, so e.end is left alone and must not be read as a closing time.
        case Activities::GROW_UP:
        case Activities::FB:
            e.start = createdOf(call);
            e.open = true;
            e.listed = true;
            return e;
        default:
            return std::nullopt;
    }
}

// The shapes differ by activity: GROW_UP sends its flags as one joined string, FB as an array. An
// activity without details of its own gets an empty object.
nlohmann::json calendarDetails(DevCall& call, long long activity, const CalendarEntry& entry) {
    switch (static_cast<Activities>(activity)) {
        case Activities::SevenLogin: {
            const LoginDay d = loginDay(call);
            return {{"can_award", entry.open ? 1 : 0},
                    {"day_count", d.dayCount},
                    {"is_awarded", d.awarded ? 1 : 0},
                    {"start_time", entry.start},
                    {"end_time", entry.end}};
        }
        case Activities::SevenPurpose:
            return {{"can_award", 1},
                    {"is_awarded", calendarClaimCount(call, activity) > 0 ? 1 : 0},
                    {"lev", purposeLevel(call, entry)},
                    {"end_time", entry.end}};
        case Activities::GROW_UP:
            return {{"is_awards", joinedFlags(calendarRowFlags(call, activity, "activity_new_levelup"))}};
        case Activities::FB:
            return {{LIKES_SETTING, likeCount(call.store())},
                    {"award_info", calendarRowFlags(call, activity, "activity_facebook_like")}};
        default:
            return nlohmann::json::object();
    }
}

// Lists the same activities as the switch in claimCalendar; one added here alone would be refused
// there as a bad request.
bool calendarClaims(long long activity) {
    switch (static_cast<Activities>(activity)) {
        case Activities::SevenLogin:
        case Activities::SevenPurpose:
        case Activities::GROW_UP:
        case Activities::FB:
            return true;
        default:
            return false;
    }
}

// The checks in this function come before the gift is granted, so a claim they refuse neither pays
// nor is recorded. The code after each refuse call relies on it not returning. The end of the span
// is tested only for entries with a positive number of days, since the level targets pay after
// theirs.
nlohmann::json claimCalendar(DevCall& call, long long activity, long long award) {
    const std::optional<CalendarEntry> entry = calendarEntry(call, activity);
    if (!entry) call.refuse(code::BAD_REQUEST);
    const long long now = call.now();
    // Before its start, after a timed end, or closed.
    if (now < entry->start || (entry->days > 0 && now > entry->end) || !entry->open)
        call.refuse(code::NOT_REACHED);
    long long gift = 0;
    switch (static_cast<Activities>(activity)) {
        case Activities::SevenLogin: {
            knownCalendarRow(call, "activity_week", award);
            const LoginDay d = loginDay(call);
            // Award ids are compared with the day count, so the rows of activity_week must be
            // numbered by day from 1. With day 4 due, award 3 is already claimed, 4 is paid and 5
            // is not reached.
            if (award < d.dayCount || (award == d.dayCount && d.awarded)) call.refuse(code::ALREADY_CLAIMED);
            if (award > d.dayCount) call.refuse(code::NOT_REACHED);
            gift = calendarTableNumber(call, "activity_week", award, "gift");
            break;
        }
        case Activities::SevenPurpose:
            knownCalendarRow(call, "activity_levelup", award);
            // One gift, picked once the targets' period is over.
            if (now < entry->end) call.refuse(code::NOT_REACHED);
            // Counts claims of the whole activity, not of this award, because one pick uses up the
            // choice.
            if (calendarClaimCount(call, activity) > 0) call.refuse(code::ALREADY_CLAIMED);
            // Uses the level held at the end of the period, so levels gained while the pick is
            // open do not help.
            if (calendarTableNumber(call, "activity_levelup", award, "level") > purposeLevel(call, *entry))
                call.refuse(code::LEVEL_TOO_LOW);
            gift = calendarTableNumber(call, "activity_levelup", award, "gift");
            break;
        case Activities::GROW_UP:
            knownCalendarRow(call, "activity_new_levelup", award);
            if (calendarClaimed(call, activity, award)) call.refuse(code::ALREADY_CLAIMED);
            // Growth rewards have no period and go by the current level.
            if (calendarTableNumber(call, "activity_new_levelup", award, "level") > call.player().get("lev"))
                call.refuse(code::LEVEL_TOO_LOW);
            gift = calendarTableNumber(call, "activity_new_levelup", award, "gift");
            break;
        case Activities::FB:
            knownCalendarRow(call, "activity_facebook_like", award);
            if (calendarClaimed(call, activity, award)) call.refuse(code::ALREADY_CLAIMED);
            // The like count is the server's, so reaching it opens the reward for every player,
            // who each claim it once.
            if (calendarTableNumber(call, "activity_facebook_like", award, "like_num") >
                likeCount(call.store()))
                call.refuse(code::NOT_REACHED);
            gift = calendarTableNumber(call, "activity_facebook_like", award, "gift_id");
            break;
        default:
            call.refuse(code::BAD_REQUEST);
    }
    // Recorded only after grantGift has returned; if it throws, no claim is stored and the reward
    // stays open.
    nlohmann::json awards = grantGift(call, gift);
    markCalendarClaim(call, activity, award);
    // FB answers carry the awards one level deeper, under "award".
    if (activity == calendarId(Activities::FB)) return {{"award", {{"awards", awards}}}};
    return {{"awards", awards}};
}

void scheduleActivity(DevStore& store, const DevTables& tables, long long activity, long long start,
                      long long end, long long days, long long isOpen) {
    // The times must be in order unless days is -1, where they do not decide whether the activity
    // is open. days is stored as given and not compared with the length of the span.
    if (!tables.table("activity").has(activity) || days < -1 || (isOpen != 0 && isOpen != 1) || start < 0 ||
        end < 0 || (days != -1 && end < start))
        throw DevRefusal(code::BAD_REQUEST);
    // The span is written before the calendar row, whose presence makes calendarEntry use it. Both
    // replace what was there, so scheduling again overwrites the old run.
    auto open = store.prepare(
        "INSERT OR REPLACE INTO activity_opens(activity_id, is_open, start_time, end_time) VALUES(?, ?, ?, "
        "?)");
    open.bind(1, activity).bind(2, isOpen).bind(3, start).bind(4, end);
    open.run();
    auto row = store.prepare("INSERT OR REPLACE INTO activity_calendar(activity_id, days) VALUES(?, ?)");
    row.bind(1, activity).bind(2, days);
    row.run();
}

// Replaces the shared count instead of adding to it. Lowering it closes rewards not yet claimed
// but leaves claims already made.
void setLikeCount(DevStore& store, long long likes) {
    if (likes < 0) throw DevRefusal(code::BAD_REQUEST);
    auto st = store.prepare("INSERT OR REPLACE INTO activity_settings(name, value) VALUES(?, ?)");
    st.bind(1, std::string(LIKES_SETTING)).bind(2, likes);
    st.run();
}

void registerCalendar(DevRegistry& r) {
    r.schema(CALENDAR_SCHEMA);
    // A new player's seven days start here; createdOf covers those who were never seeded.
    r.seed([](DevCall& call, bool) { call.player().set(CREATED_FIELD, call.now()); });
    // The level targets count the level reached within the player's seven days.
    r.afterRequest([](DevCall& call) {
        // Saves the level after each request within the seven days and then stops, so the last
        // value written stays as the result. It ends by the creation time, whatever schedule may
        // be stored.
        DevPlayer& p = call.player();
        if (!p.has(CREATED_FIELD) || call.now() >= p.get(CREATED_FIELD) + NEWCOMER_DAYS * CALENDAR_DAY)
            return;
        p.set(PURPOSE_LEVEL_FIELD, p.get("lev"));
    });
}

}  // namespace ozu::dev
