#pragma once

#include <cstdint>
#include <optional>

#include "app/storage/db_file.h"

namespace ozu {

// The award mark of the VIP weekly gift per player and region.
class VipWeekRedMarkRecord {
public:
    explicit VipWeekRedMarkRecord(DbFile& file) : file_(file) {}

    void addVipWeekRedMarkRecord(int flag, std::int64_t playerID, std::int64_t serverID);
    // Changes nothing when there is no row.
    void setFlagByPlayer(int flag, std::int64_t playerID, std::int64_t serverID);
    std::optional<int> getVipWeekRedMarkByPlayer(std::int64_t playerID, std::int64_t serverID);

private:
    DbFile& file_;
};

}  // namespace ozu
