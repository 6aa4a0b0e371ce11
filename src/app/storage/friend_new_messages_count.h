#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

#include "app/storage/db_file.h"
#include "app/storage/storage_hooks.h"

namespace ozu {

// Unread private messages per (player, friend).
class FriendNewMessagesCount {
public:
    FriendNewMessagesCount(DbFile& file, const StorageHooks& hooks) : file_(file), hooks_(hooks) {}

    std::int64_t getCount(std::int64_t playerID, std::int64_t friendID);
    // params: playerID, friendID, count (0 is a value). Updates the pair's rows, or adds one.
    void setCount(const nlohmann::json& params);
    // Raises the pair's count by params' count.
    void increaseCount(const nlohmann::json& params);
    // Inserts a row with a new id without looking for the pair's row.
    void addCount(const nlohmann::json& params);
    nlohmann::json getAllCounts();
    void deleteCount(std::int64_t playerID, std::int64_t friendID);
    void reset() { rows_ = nlohmann::json::array(); }

private:
    DbFile& file_;
    const StorageHooks& hooks_;
    nlohmann::json rows_ = nlohmann::json::array();
};

}  // namespace ozu
