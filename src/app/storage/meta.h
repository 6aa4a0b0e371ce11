#pragma once

#include <cstdint>
#include <string>

#include "app/storage/db_file.h"

namespace ozu {

// The account that logged in last: one row with id 0.
class Meta {
public:
    explicit Meta(DbFile& file);

    std::string sid;
    std::int64_t regionID = 0;  // above 0: a region is recorded
    std::string regionName;
    std::int64_t playerID = 0;  // above 0: a player is recorded
    std::string playerName;

    // False when the row could not be read into the current layout; persist then does nothing.
    bool loaded() const { return loaded_; }
    void persist();

private:
    DbFile& file_;
    bool loaded_ = false;
};

}  // namespace ozu
