#pragma once

#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/storage/db_file.h"

namespace ozu {

// Lines of the recorded chat channels, per player and region.
class ChatMessageRecord {
public:
    explicit ChatMessageRecord(DbFile& file);

    // Every row of (player, server, channel) in the order stored, each with all its columns.
    nlohmann::json getChatMessages(std::int64_t playerID, std::int64_t serverID, std::int64_t channelID);
    // Stores nothing unless serverID, playerID, channelID, id, time, message, speakerName and speakerID
    // are given; the other columns take their defaults when absent.
    void addChatMessage(const nlohmann::json& params);
    void deleteChatMessage(std::string_view id);
    void reset() { rows_ = nlohmann::json::array(); }

private:
    DbFile& file_;
    nlohmann::json rows_ = nlohmann::json::array();
};

}  // namespace ozu
