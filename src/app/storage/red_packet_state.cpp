/*
 * Keeps the packet ids of one player and activity count in memory and replaces the list when
 * another pair is asked for.
 */
#include "app/storage/red_packet_state.h"

#include <algorithm>

namespace ozu {

void RedPacketState::read(std::int64_t playerID, std::int64_t activityCount) {
    packets_.clear();
    playerID_ = playerID;
    activityCount_ = activityCount;
    SqliteDb* db = file_.open();
    if (!db) return;
    Statement select = db->prepare(
        "SELECT packetID FROM redPacketState WHERE playerID = ? AND activityCount = ? ORDER BY rowid");
    select.bindAll(playerID, activityCount);
    while (select.step()) packets_.push_back(select.columnInt(0));
}

const std::vector<std::int64_t>& RedPacketState::getAll(std::int64_t playerID, std::int64_t activityCount) {
    // Both members start without a value, which compares unequal to any id, so the first call
    // reads the table.
    if (playerID_ != playerID || activityCount_ != activityCount) read(playerID, activityCount);
    return packets_;
}

void RedPacketState::add(std::int64_t playerID, std::int64_t packetID, std::int64_t activityCount) {
    // Stored first, because the read below must find the new packet when the pair changes. A
    // repeated packet is ignored by the table and keeps its place in rowid order.
    if (SqliteDb* db = file_.open()) {
        db->exec("INSERT OR IGNORE INTO redPacketState (playerID, packetID, activityCount) VALUES (?, ?, ?)",
                 playerID, packetID, activityCount);
    }
    if (playerID_ == playerID && activityCount_ == activityCount) {
        // The list stays a set, as the table is.
        if (std::find(packets_.begin(), packets_.end(), packetID) == packets_.end())
            packets_.push_back(packetID);
    } else {
        read(playerID, activityCount);
    }
}

}  // namespace ozu
