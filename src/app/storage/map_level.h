/*
 * Declares a store of levels that is backed by a table and cached in memory.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "app/storage/db_file.h"

namespace ozu {

// A level per map id.
class MapLevel {
public:
    explicit MapLevel(DbFile& file) : file_(file) {}

    std::optional<std::int64_t> getLevel(std::int64_t mapID);
    void setLevel(std::int64_t mapID, std::int64_t level);
    // Clears memory only; the rows stay and are read again.
    void reset() { levels_.clear(); }

private:
    DbFile& file_;
    std::map<std::int64_t, std::int64_t> levels_;
};

}  // namespace ozu
