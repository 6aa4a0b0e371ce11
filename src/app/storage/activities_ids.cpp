/*
 * Reads and writes one flag row per player and activity, going to the database on each query. ids_
 * only holds the last full listing, and when the database does not open, reads come back empty and
 * writes do nothing.
 */
#include "app/storage/activities_ids.h"

namespace ozu {

// The reference is to ids_, which the next call clears and refills for whichever player it names;
// copy the list to keep it.
const std::vector<std::string>& ActivitiesIds::getAllActivitiesIds(std::int64_t playerID) {
    ids_.clear();
    SqliteDb* db = file_.open();
    if (!db) return ids_;
    Statement select =
        db->prepare("SELECT activity_id FROM activitiesIdFlag WHERE playerID = ? ORDER BY rowid");
    select.bindAll(playerID);
    while (select.step()) ids_.push_back(select.columnText(0));
    return ids_;
}

bool ActivitiesIds::isActivityExist(std::int64_t playerID, std::string_view activityId) {
    // Asks whether there is a row, not what it holds: flag 0 still counts as existing.
    return getFlagById(playerID, activityId).has_value();
}

std::optional<int> ActivitiesIds::getFlagById(std::int64_t playerID, std::string_view activityId) {
    SqliteDb* db = file_.open();
    if (!db) return std::nullopt;
    Statement select =
        db->prepare("SELECT flag FROM activitiesIdFlag WHERE playerID = ? AND activity_id = ?");
    select.bindAll(playerID, activityId);
    if (!select.step()) return std::nullopt;
    return static_cast<int>(select.columnInt(0));
}

void ActivitiesIds::setFlagById(int flag, std::int64_t playerID, std::string_view activityId) {
    SqliteDb* db = file_.open();
    if (!db) return;
    db->exec("UPDATE activitiesIdFlag SET flag = ? WHERE playerID = ? AND activity_id = ?", flag, playerID,
             activityId);
}

void ActivitiesIds::setActivitiesIds(std::int64_t playerID, std::string_view data) {
    SqliteDb* db = file_.open();
    if (!db) return;
    // Replacing removes the old row and inserts a new one, whose new rowid normally moves the
    // activity to the end of getAllActivitiesIds.
    db->exec("INSERT OR REPLACE INTO activitiesIdFlag (playerID, activity_id, flag) VALUES (?, ?, 0)",
             playerID, data);
}

void ActivitiesIds::deleteActivitiesId(std::int64_t playerID, std::string_view activityId) {
    SqliteDb* db = file_.open();
    if (!db) return;
    db->exec("DELETE FROM activitiesIdFlag WHERE playerID = ? AND activity_id = ?", playerID, activityId);
}

void ActivitiesIds::deleteAllActivitiesIds(std::int64_t playerID) {
    ids_.clear();
    SqliteDb* db = file_.open();
    if (!db) return;
    db->exec("DELETE FROM activitiesIdFlag WHERE playerID = ?", playerID);
}

}  // namespace ozu
