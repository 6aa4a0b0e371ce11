/*
 * Stores an on/off status per campaign type and player, answering from statuses_ where it can and
 * from the database otherwise; what is unknown reads as off.
 */
#include "app/storage/campaign_auto_status.h"

namespace ozu {

bool CampaignAutoStatus::getCampaignAutoStatus(int type) {
    if (auto it = statuses_.find(type); it != statuses_.end()) return it->second == 1;
    std::optional<std::int64_t> player = hooks_.playerId();
    SqliteDb* db = file_.open();
    if (!player || !db) return false;
    Statement select =
        db->prepare("SELECT autoStatus FROM campaignAutoStatus WHERE campaignType = ? AND playerID = ?");
    select.bindAll(type, *player);
    // A missing row is not cached, so the next call queries again.
    if (!select.step()) return false;
    int status = static_cast<int>(select.columnInt(0));
    statuses_[type] = status;
    return status == 1;
}

void CampaignAutoStatus::setCampaignAutoStatus(int campaignType, bool autoStatus) {
    std::optional<std::int64_t> player = hooks_.playerId();
    // Without a player not even memory changes, whereas a database that fails to open still leaves
    // the new status in statuses_.
    if (!player) return;
    statuses_[campaignType] = autoStatus ? 1 : 0;
    SqliteDb* db = file_.open();
    if (!db) return;
    db->exec(
        "INSERT OR REPLACE INTO campaignAutoStatus (campaignType, playerID, autoStatus) VALUES (?, ?, ?)",
        campaignType, *player, autoStatus);
}

}  // namespace ozu
