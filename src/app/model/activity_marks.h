#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ozu {

struct AppTables;

// The award rule of one activity record: whether a reward of it can be claimed now. Only the
// rules of the activities the city reads are known here; any other kind with a rule of its own
// gives false until its page brings it.
bool activityAwardDue(const nlohmann::json& record, const AppTables& tables);

// The entries of a "|"-joined award list (`is_awards`), or of a list of numbers, as numbers.
std::vector<long long> activityFlags(const nlohmann::json& value);

// The day of the activity counted from 1: ceil((now - start) / 86400).
long long activityDay(long long now, long long start);

// The activity list order: SevenLogin, GROW_UP, then running before ended, each by its seque.
void sortActivityList(nlohmann::json& list, const AppTables& tables, long long now);

}  // namespace ozu
