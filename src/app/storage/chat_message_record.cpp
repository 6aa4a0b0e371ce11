/*
 * Stores chat lines in a shared DbFile and reads them back one channel at a time. Each call asks
 * the file for its handle again and stops when that is null, so a file that is switched off makes
 * the calls do nothing. rows_ holds just the result of the last read; adding or deleting a line
 * leaves it unchanged.
 */
#include "app/storage/chat_message_record.h"

#include "app/storage/json_params.h"
#include "app/storage/schema.h"

namespace ozu {

ChatMessageRecord::ChatMessageRecord(DbFile& file) : file_(file) {
    SqliteDb* db = file_.open();
    if (!db) return;
    // The table must exist by now, which Database::init sees to before it makes the records. Rows
    // stored before the column was added read as 0.
    schema::addColumnIfMissing(
        *db, "chatMessageRecord", "speakerFrame",
        "ALTER TABLE chatMessageRecord ADD COLUMN speakerFrame INT NOT NULL DEFAULT 0");
    schema::addColumnIfMissing(*db, "chatMessageRecord", "isGM",
                               "ALTER TABLE chatMessageRecord ADD COLUMN isGM INT NOT NULL DEFAULT 0");
}

nlohmann::json ChatMessageRecord::getChatMessages(std::int64_t playerID, std::int64_t serverID,
                                                  std::int64_t channelID) {
    rows_ = nlohmann::json::array();
    SqliteDb* db = file_.open();
    if (!db) return rows_;
    Statement select = db->prepare(
        "SELECT * FROM chatMessageRecord WHERE playerID = ? AND serverID = ? AND channelID = ? ORDER BY "
        "rowid");
    select.bindAll(playerID, serverID, channelID);
    while (select.step()) rows_.push_back(select.row());
    return rows_;
}

void ChatMessageRecord::addChatMessage(const nlohmann::json& params) {
    // This check has to come first: the plain params["..."] lookups below are undefined behaviour
    // on a const json object when the key is absent.
    if (!hasParams(params, {"serverID", "playerID", "channelID", "id", "time", "message", "speakerName",
                            "speakerID"}))
        return;
    SqliteDb* db = file_.open();
    if (!db) return;
    db->exec(
        "INSERT INTO chatMessageRecord (id, serverID, playerID, channelID, speakerID, speakerName, "
        "speakerLev, "
        "speakerAvatar, time, messageType, message, speakerFrame, isGM) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?)",
        params["id"], params["serverID"], params["playerID"], params["channelID"], params["speakerID"],
        params["speakerName"], paramOr(params, "speakerLev", 1), paramOr(params, "speakerAvatar", 0),
        params["time"], paramOr(params, "messageType", 0), params["message"],
        paramOr(params, "speakerFrame", 0), paramOr(params, "isGM", 0));
}

// Matches on the id alone, so a row with this id goes whatever its player, server or channel.
void ChatMessageRecord::deleteChatMessage(std::string_view id) {
    SqliteDb* db = file_.open();
    if (!db) return;
    db->exec("DELETE FROM chatMessageRecord WHERE id = ?", id);
}

}  // namespace ozu
