#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ozu {

struct AppTables;

// What the award rules read of the player.
struct ActivityPlayerFacts {
    long long lev = 0;
    long long vip = 0;
    long long charge = 0;
    // The VIP level rose from below 5 since the weekly gift's mark was last cleared.
    bool vipFlag = false;
};

// The award rule of one activity record: whether a reward of it can be claimed now. A rule whose
// reader is missing or whose fields are absent does not hold.
bool activityAwardDue(const nlohmann::json& record, const AppTables& tables, long long now,
                      const ActivityPlayerFacts& player);

// The entries of a "|"-joined award list (`is_awards`), or of a list of numbers, as numbers.
std::vector<long long> activityFlags(const nlohmann::json& value);

// The day of the activity counted from 1: ceil((now - start) / 86400).
long long activityDay(long long now, long long start);

// The activity list order: SevenLogin, GROW_UP, then running before ended, each by its seque.
void sortActivityList(nlohmann::json& list, const AppTables& tables, long long now);
// The rank sortActivityList orders one record by (lower first).
std::pair<int, double> activitySortRank(const nlohmann::json& record, const AppTables& tables, long long now);

// Whether `is_awards` (a "|"-joined text, or a list) holds an entry "0". An empty text holds none.
bool hasUnclaimedEntry(const nlohmann::json& isAwards);

// A daily-charge record (with details) whose charged days (300 crystals or more each) leave a box
// unclaimed: such a record has not vanished, whatever its time.
bool dailyChargeBoxOpen(const nlohmann::json& record, const AppTables& tables);

// The model's vanish test without its page test: an activity without end whose single reward or
// every row is claimed, or a timed one whose end has come.
bool activityGoneForModel(const nlohmann::json& record, const AppTables& tables, long long now);

// The window's vanish test. GONE_FOR_GOOD: a timed activity a day or more past its end, whose seen
// mark the window drops so that a later run of the same id is new again.
enum class WindowVanish { KEPT, GONE, GONE_FOR_GOOD };
WindowVanish activityGoneForWindow(const nlohmann::json& record, const AppTables& tables, long long now,
                                   long long playerLevel);

// The window's open test: open without end, or any activity with a number of days.
bool activityListedOpen(const nlohmann::json& record);

// Whether the record's calendar date of `start_time` is the date of `now`, both in the device's zone.
bool activityStartsToday(const nlohmann::json& record, long long now);

}  // namespace ozu
