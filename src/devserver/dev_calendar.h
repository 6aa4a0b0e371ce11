#pragma once

#include <optional>

#include <nlohmann/json.hpp>

namespace ozu::dev {

class DevCall;
class DevStore;
class DevTables;

// The activities calendar of a player: the newcomer's activities that run from the account's
// creation (the seven-day login and the level targets for seven days, the level-up gifts and the
// fan-page likes without end, the plain information page for its table's days) and what the
// operator schedules for everyone (POST /activity), which takes the place of an activity's own run.
struct CalendarEntry {
    // The activity list carries it: open, not yet begun, or ended less than a day ago.
    bool listed = false;
    bool open = false;
    long long start = 0, end = 0;
    long long days = -1;
};

// The entry of an activity; nothing when the calendar does not hold it.
std::optional<CalendarEntry> calendarEntry(DevCall& call, long long activity);
// The player's own state of a calendar activity that is open.
nlohmann::json calendarDetails(DevCall& call, long long activity, const CalendarEntry& entry);
// Whether GET_ACTIVITY_REWARD of the activity is a calendar claim.
bool calendarClaims(long long activity);
// A calendar claim: the row's gift with its awards, or a refusal that changes nothing.
nlohmann::json claimCalendar(DevCall& call, long long activity, long long award);

// The operator's schedule of an activity for every player. Refused for an activity the table does
// not know, `days` below -1, `is_open` other than 0 or 1, or an end before the start.
void scheduleActivity(DevStore& store, const DevTables& tables, long long activity, long long start,
                      long long end, long long days, long long isOpen);
// The fan page's like count (activity 1008) as the operator reports it; refused below 0.
void setLikeCount(DevStore& store, long long likes);

// The seeded field of a player's record: the second the account was made.
inline constexpr const char* CREATED_FIELD = "_created";

// The calendar's tables and its bookkeeping for the registry.
class DevRegistry;
void registerCalendar(DevRegistry& r);

}  // namespace ozu::dev
