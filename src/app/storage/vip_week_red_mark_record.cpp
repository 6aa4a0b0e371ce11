/*
 * Stores one flag per player and server, with no copy in memory, so each call goes to the
 * database.
 */
#include "app/storage/vip_week_red_mark_record.h"

namespace ozu {

void VipWeekRedMarkRecord::addVipWeekRedMarkRecord(int flag, std::int64_t playerID, std::int64_t serverID) {
    SqliteDb* db = file_.open();
    if (!db) return;
    // REPLACE overwrites an old row where a unique key conflicts; otherwise it inserts.
    db->exec("INSERT OR REPLACE INTO vipWeekRedMark (playerID, serverID, flag) VALUES (?, ?, ?)", playerID,
             serverID, flag);
}

void VipWeekRedMarkRecord::setFlagByPlayer(int flag, std::int64_t playerID, std::int64_t serverID) {
    SqliteDb* db = file_.open();
    if (!db) return;
    db->exec("UPDATE vipWeekRedMark SET flag = ? WHERE playerID = ? AND serverID = ?", flag, playerID,
             serverID);
}

// No file, a failed query and no row all give nullopt, while a stored 0 comes back as 0, so test
// for presence before the value.
std::optional<int> VipWeekRedMarkRecord::getVipWeekRedMarkByPlayer(std::int64_t playerID,
                                                                   std::int64_t serverID) {
    SqliteDb* db = file_.open();
    if (!db) return std::nullopt;
    Statement select = db->prepare("SELECT flag FROM vipWeekRedMark WHERE playerID = ? AND serverID = ?");
    select.bindAll(playerID, serverID);
    if (!select.step()) return std::nullopt;
    return static_cast<int>(select.columnInt(0));
}

}  // namespace ozu
