/*
 * Loads three list view modes from one row and writes them back together, falling back to 1 when
 * there is no file or row.
 */
#include "app/storage/view_conf.h"

namespace ozu {

void ViewConf::load() {
    heroViewMode = heroDataSortType = socialViewMode = 1;
    if (SqliteDb* db = file_.open()) {
        Statement select =
            db->prepare("SELECT heroViewMode, heroDataSortType, socialViewMode FROM viewConf LIMIT 1");
        if (select.step()) {
            heroViewMode = select.columnInt(0);
            heroDataSortType = select.columnInt(1);
            socialViewMode = select.columnInt(2);
        }
    }
    // Set even when nothing was read, so a first persist can create the row.
    loaded_ = true;
}

void ViewConf::persist() {
    if (!loaded_) return;
    SqliteDb* db = file_.open();
    if (!db) return;
    db->exec(
        "INSERT OR REPLACE INTO viewConf (id, heroViewMode, heroDataSortType, socialViewMode) VALUES (0, ?, "
        "?, ?)",
        heroViewMode, heroDataSortType, socialViewMode);
}

}  // namespace ozu
