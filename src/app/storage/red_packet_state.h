#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/storage/db_file.h"

namespace ozu {

// Red packets a player opened in one edition (activity count) of the red-packet activity.
class RedPacketState {
public:
    explicit RedPacketState(DbFile& file) : file_(file) {}

    // The record's own list: it grows with each add of the same player and activity count, and is
    // read again only for another pair.
    const std::vector<std::int64_t>& getAll(std::int64_t playerID, std::int64_t activityCount);
    void add(std::int64_t playerID, std::int64_t packetID, std::int64_t activityCount);

private:
    void read(std::int64_t playerID, std::int64_t activityCount);

    DbFile& file_;
    std::optional<std::int64_t> playerID_;
    std::optional<std::int64_t> activityCount_;
    std::vector<std::int64_t> packets_;
};

}  // namespace ozu
