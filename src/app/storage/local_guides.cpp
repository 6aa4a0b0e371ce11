/*
 * Records guides as one row per player and guide, so the presence of the row is the whole answer.
 */
#include "app/storage/local_guides.h"

namespace ozu {

int LocalGuides::getLocalGuideID(std::int64_t playerID, std::int64_t guideID) {
    SqliteDb* db = file_.open();
    if (!db) return 0;
    Statement select =
        db->prepare("SELECT count(*) FROM localGuides WHERE playerID = ? AND localGuideID = ?");
    select.bindAll(playerID, guideID);
    // The pair is the table's key, so the count is 0 or 1; a failed read also gives 0.
    return select.step() ? static_cast<int>(select.columnInt(0)) : 0;
}

void LocalGuides::setLocalGuideID(std::int64_t playerID, std::int64_t guideID) {
    SqliteDb* db = file_.open();
    if (!db) return;
    db->exec("INSERT OR REPLACE INTO localGuides (playerID, localGuideID) VALUES (?, ?)", playerID, guideID);
}

}  // namespace ozu
