#pragma once

#include <cstdint>

#include "app/storage/db_file.h"

namespace ozu {

// Local guides the player has done.
class LocalGuides {
public:
    explicit LocalGuides(DbFile& file) : file_(file) {}

    // 1 when the guide is recorded for the player, 0 otherwise.
    int getLocalGuideID(std::int64_t playerID, std::int64_t guideID);
    void setLocalGuideID(std::int64_t playerID, std::int64_t guideID);
    void reset() {}

private:
    DbFile& file_;
};

}  // namespace ozu
