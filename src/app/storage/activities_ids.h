#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/storage/db_file.h"

namespace ozu {

// Activities the player has seen; flag 1 once the opening-day mark was cleared. Ids are text.
class ActivitiesIds {
public:
    explicit ActivitiesIds(DbFile& file) : file_(file) {}

    const std::vector<std::string>& getAllActivitiesIds(std::int64_t playerID);
    bool isActivityExist(std::int64_t playerID, std::string_view activityId);
    std::optional<int> getFlagById(std::int64_t playerID, std::string_view activityId);
    // Changes nothing when the activity has no row.
    void setFlagById(int flag, std::int64_t playerID, std::string_view activityId);
    // Marks the activity seen, with flag 0 even when it had flag 1.
    void setActivitiesIds(std::int64_t playerID, std::string_view data);
    void deleteActivitiesId(std::int64_t playerID, std::string_view activityId);
    void deleteAllActivitiesIds(std::int64_t playerID);
    void reset() { ids_.clear(); }

private:
    DbFile& file_;
    std::vector<std::string> ids_;
};

}  // namespace ozu
