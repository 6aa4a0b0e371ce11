/*
 * Loads the last account's row into the public fields at construction and writes them back with
 * persist. Callers change the fields directly; nothing reaches the file until persist runs.
 */
#include "app/storage/meta.h"

#include "app/storage/schema.h"
#include "engine/base/log.h"

namespace ozu {

Meta::Meta(DbFile& file) : file_(file) {
    SqliteDb* db = file_.open();
    if (!db) return;
    // The login writes sid, so the record cannot work without the column.
    if (!schema::addColumnIfMissing(*db, "meta", "sid",
                                    "ALTER TABLE meta ADD COLUMN sid TEXT NOT NULL DEFAULT ''")) {
        engine::log("database " + file_.fileName() + ": the account record lacks its sid column");
        return;
    }
    Statement select =
        db->prepare("SELECT sid, regionID, regionName, playerID, playerName FROM meta LIMIT 1");
    if (select.step()) {
        sid = select.columnText(0);
        regionID = select.columnInt(1);
        regionName = select.columnText(2);
        playerID = select.columnInt(3);
        playerName = select.columnText(4);
    }
    // An empty table is no failure: the fields keep their defaults and persist can write the first
    // row.
    if (select.failed()) return;
    loaded_ = true;
}

void Meta::persist() {
    // Writing after a failed read would replace the stored account with defaults.
    if (!loaded_) return;
    SqliteDb* db = file_.open();
    if (!db) return;
    db->exec(
        "INSERT OR REPLACE INTO meta (id, sid, regionID, regionName, playerID, playerName) "
        "VALUES (0, ?, ?, ?, ?, ?)",
        sid, regionID, regionName, playerID, playerName);
}

}  // namespace ozu
