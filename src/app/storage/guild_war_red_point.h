#pragma once

#include "app/storage/db_file.h"

namespace ozu {

// One guild-war step; 110 until one was read or written.
class GuildWarRedPoint {
public:
    static constexpr int DEFAULT_STEP = 110;

    explicit GuildWarRedPoint(DbFile& file) : file_(file) {}

    int getGuildWarRedPointData();
    void setGuildWarRedPointData(int data);
    void reset() { step_ = DEFAULT_STEP; }

private:
    DbFile& file_;
    int step_ = DEFAULT_STEP;
};

}  // namespace ozu
