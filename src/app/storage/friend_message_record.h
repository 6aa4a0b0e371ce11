#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

#include "app/storage/db_file.h"

namespace ozu {

// Private messages between the player and each friend.
class FriendMessageRecord {
public:
    explicit FriendMessageRecord(DbFile& file) : file_(file) {}

    // The count newest rows of the pair by time, given oldest first.
    nlohmann::json getFriendMessages(std::int64_t playerID, std::int64_t friendID, std::int64_t count);
    // Stores nothing unless id, playerID, friendID, time, message, msgType and isOwnSend are all given.
    void addFriendMessage(const nlohmann::json& params);
    void deleteFriendMessage(std::int64_t playerID, std::int64_t friendID);
    // Deletes the pair's rows that are not among its limitNum newest.
    void deleteRecordsIfOverlimit(std::int64_t playerID, std::int64_t friendID, std::int64_t limitNum);
    void reset() { rows_ = nlohmann::json::array(); }

private:
    DbFile& file_;
    nlohmann::json rows_ = nlohmann::json::array();
};

}  // namespace ozu
