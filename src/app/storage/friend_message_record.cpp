/*
 * Stores messages per pair of player and friend, and reads or trims them by recency. Reading and
 * trimming rank rows alike, by time and then by rowid, so trimming to a limit keeps the very rows
 * that a read with the same count returns. Adding a message does not trim; that takes a separate
 * call to deleteRecordsIfOverlimit().
 */
#include "app/storage/friend_message_record.h"

#include "app/storage/json_params.h"

namespace ozu {

// Rows of equal time keep the order they were stored in: the later one counts as newer.
nlohmann::json FriendMessageRecord::getFriendMessages(std::int64_t playerID, std::int64_t friendID,
                                                      std::int64_t count) {
    rows_ = nlohmann::json::array();
    SqliteDb* db = file_.open();
    if (!db) return rows_;
    // The inner query picks the newest rows and the outer one turns them back to oldest first.
    // With times 10, 20, 20 in rows 1, 2, 3 and count 2, it picks rows 3 and 2 and returns 2, 3. A
    // negative count means no limit to SQLite.
    Statement select = db->prepare(
        "SELECT id, playerID, friendID, time, message, msgType, isOwnSend FROM "
        "(SELECT rowid AS seq, * FROM friendMessageRecord WHERE playerID = ? AND friendID = ? "
        "ORDER BY time DESC, seq DESC LIMIT ?) ORDER BY time, seq");
    select.bindAll(playerID, friendID, count);
    while (select.step()) rows_.push_back(select.row());
    return rows_;
}

void FriendMessageRecord::addFriendMessage(const nlohmann::json& params) {
    // All seven columns are required; unlike chat lines, none has a default here.
    if (!hasParams(params, {"id", "playerID", "friendID", "time", "message", "msgType", "isOwnSend"})) return;
    SqliteDb* db = file_.open();
    if (!db) return;
    db->exec(
        "INSERT INTO friendMessageRecord (id, playerID, friendID, time, message, msgType, isOwnSend) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)",
        params["id"], params["playerID"], params["friendID"], params["time"], params["message"],
        params["msgType"], params["isOwnSend"]);
}

void FriendMessageRecord::deleteFriendMessage(std::int64_t playerID, std::int64_t friendID) {
    SqliteDb* db = file_.open();
    if (!db) return;
    // isOwnSend plays no part in the match, so both sides of the conversation go.
    db->exec("DELETE FROM friendMessageRecord WHERE playerID = ? AND friendID = ?", playerID, friendID);
}

void FriendMessageRecord::deleteRecordsIfOverlimit(std::int64_t playerID, std::int64_t friendID,
                                                   std::int64_t limitNum) {
    // A negative limit would mean "no limit" to SQLite; it keeps nothing here, like 0.
    if (limitNum < 0) limitNum = 0;
    SqliteDb* db = file_.open();
    if (!db) return;
    // The numbered placeholders let three bound values serve five places. With times 10, 20, 20
    // and a limit of 2, just the row of time 10 goes; a conversation within the limit loses
    // nothing.
    db->exec(
        "DELETE FROM friendMessageRecord WHERE playerID = ?1 AND friendID = ?2 AND rowid NOT IN "
        "(SELECT rowid FROM friendMessageRecord WHERE playerID = ?1 AND friendID = ?2 "
        "ORDER BY time DESC, rowid DESC LIMIT ?3)",
        playerID, friendID, limitNum);
}

}  // namespace ozu
