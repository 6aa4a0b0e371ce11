// The chat lines kept on the device: the channels the chat configuration marks record their lines
// per player and region, each keeping its newest rows.
#include <algorithm>

#include "app/chat/models/message_manager.h"
#include "app/core/json_number.h"
#include "app/core/server_time.h"
#include "app/core/text_helpers.h"
#include "app/model/json_fields.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/storage/chat_message_record.h"
#include "app/storage/database.h"
#include "app/tables/app_tables.h"
#include "app/tables/chat_config_table.h"

namespace ozu {

namespace {

// Keeps the raw rows of each recorded channel in dbMessageList_ alongside the same rows in the
// database. saveChatMessgeToDB adds a line to both and drops the front row from both once the
// channel is over its limit. That front row is the oldest because initChatMessageList sorts the
// stored rows by time before keeping them, and later lines go to the end. Loading also turns each
// row into a cell for messageList_, and it depends on the player id and region being set
// beforehand.
long long chatRowTime(const nlohmann::json& row) {
    return readWholeField(row, "time").value_or(0);
}

}  // namespace

// An unknown channel gets a shared empty array, so the returned reference is always valid. For a
// real channel it refers to the live list, which later saves change.
const nlohmann::json& MessageManager::savedRecords(int channel) const {
    static const nlohmann::json none = nlohmann::json::array();
    return channel >= 0 && channel < CHANNEL_TOTAL ? dbMessageList_[static_cast<std::size_t>(channel)] : none;
}

void MessageManager::saveChatMessgeToDB(int channelID, long long speakerID, const std::string& speakerName,
                                        const std::string& message, long long messageType, long long avatarId,
                                        long long avatarFrame, long long level, const nlohmann::json& isGM) {
    std::string name = speakerName;
    SelfPlayer* p = self();
    // The player's own lines carry him as he is now.
    if (p && p->playerID && *p->playerID == speakerID) {
        name = p->playerName;
        avatarId = p->getMyCurrentAvatarID();
        avatarFrame = p->avatarFrame.value_or(0);
        level = p->lev;
    }
    const ChatConfigTable* config = context().tables().chatConfig.get();
    // Leaves before anything is stored when the channel does not record. The range check also
    // guards the array index used below.
    if (!config || config->isRecordOpen(channelID) != 1 || channelID < 0 || channelID >= CHANNEL_TOTAL)
        return;
    const ServerTime* clock = context().serverTime();
    // Without a server clock the time is 0, which sorts the row ahead of all dated ones on the
    // next load. An isGM that is not a number is stored as 0.
    const nlohmann::json row = {{"id", generateUUID()},
                                {"serverID", region_},
                                {"playerID", selfPlayerID_},
                                {"channelID", channelID},
                                {"time", clock ? clock->getServerTime().value_or(0) : 0},
                                {"message", message},
                                {"messageType", messageType},
                                {"speakerID", speakerID},
                                {"speakerName", name},
                                {"speakerLev", level},
                                {"speakerAvatar", avatarId},
                                {"speakerFrame", avatarFrame},
                                {"isGM", isGM.is_number() ? isGM : nlohmann::json(0)}};
    ChatMessageRecord* record = context().db() ? context().db()->chatMessages() : nullptr;
    if (record) record->addChatMessage(row);
    nlohmann::json& kept = dbMessageList_[static_cast<std::size_t>(channelID)];
    kept.push_back(row);
    // One row comes in and at most one goes out: with a limit of 50, the 51st push removes the
    // first row. If the database is not open, the list in memory is still trimmed.
    if (static_cast<long long>(kept.size()) <= config->maxRecordNum(channelID)) return;
    // Copied, not referenced, because the erase destroys the element and its id is still needed to
    // delete the stored row.
    const nlohmann::json oldest = kept.front();
    kept.erase(kept.begin());
    if (record && oldest.value("id", nlohmann::json()).is_string())
        record->deleteChatMessage(oldest["id"].get<std::string>());
}

nlohmann::json MessageManager::sortMessageByTime(nlohmann::json messages) {
    if (!messages.is_array()) return nlohmann::json::array();
    // A stable sort keeps rows of the same second in the order they were read. Rows without a time
    // count as 0 and come first.
    std::stable_sort(messages.begin(), messages.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
        return chatRowTime(a) < chatRowTime(b);
    });
    return messages;
}

void MessageManager::initChatMessageList() {
    const ChatConfigTable* config = context().tables().chatConfig.get();
    ChatMessageRecord* record = context().db() ? context().db()->chatMessages() : nullptr;
    if (!config || !record) return;
    for (int channel = 0; channel < CHANNEL_TOTAL; ++channel) {
        if (config->isRecordOpen(channel) != 1) continue;
        nlohmann::json rows = sortMessageByTime(record->getChatMessages(selfPlayerID_, region_, channel));
        // This list is replaced while the cells below are appended to messageList_, so a repeated
        // call would show the stored lines twice.
        dbMessageList_[static_cast<std::size_t>(channel)] = rows;
        for (const nlohmann::json& row : rows) {
            const nlohmann::json sender = senderRecord(
                row, {"speakerID", "speakerName", "isGM", "speakerAvatar", "speakerFrame", "speakerLev"});
            const nlohmann::json& message = jsonField(row, "message");
            // Straight into the list: the rows were capped when they were saved.
            messageList_[static_cast<std::size_t>(channel)].push_back(
                genChatMessage(sender, message.is_string() ? message.get<std::string>() : std::string(),
                               {{"msgType", jsonField(row, "messageType")},
                                {"time", jsonField(row, "time")},
                                {"channelType", channel}}));
        }
    }
}

}  // namespace ozu
