#pragma once

#include <cstdint>

#include "app/storage/db_file.h"

namespace ozu {

// View modes of the hero and social lists: one row with id 0.
class ViewConf {
public:
    explicit ViewConf(DbFile& file) : file_(file) { load(); }

    std::int64_t heroViewMode = 1;
    std::int64_t heroDataSortType = 1;
    std::int64_t socialViewMode = 1;

    void persist();
    void reset() { load(); }

private:
    void load();

    DbFile& file_;
    bool loaded_ = false;
};

}  // namespace ozu
