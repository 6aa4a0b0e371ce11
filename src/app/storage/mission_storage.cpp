/*
 * Copies the mission table into memory at construction and answers isNew from that copy. persist
 * writes to the table alone, while deletions change both.
 */
#include "app/storage/mission_storage.h"

namespace ozu {

MissionStorage::MissionStorage(DbFile& file) : file_(file) {
    if (SqliteDb* db = file_.open()) {
        Statement select = db->prepare("SELECT tableID, isNew FROM mission");
        while (select.step()) marks_[select.columnInt(0)] = static_cast<int>(select.columnInt(1));
    }
    loaded_ = true;
}

int MissionStorage::isNew(std::int64_t tableID) const {
    if (!loaded_) return 0;
    auto it = marks_.find(tableID);
    // An unknown mission counts as not new, the same as a stored 0.
    return it == marks_.end() ? 0 : it->second;
}

void MissionStorage::persist(std::int64_t tableID, int isNew) {
    if (!loaded_) return;
    SqliteDb* db = file_.open();
    if (!db) return;
    db->exec("INSERT OR REPLACE INTO mission (tableID, isNew) VALUES (?, ?)", tableID, isNew);
}

void MissionStorage::deleteItem(std::int64_t tableID) {
    if (!loaded_) return;
    // Erased here first, so isNew gives 0 at once even when the file does not open.
    marks_.erase(tableID);
    SqliteDb* db = file_.open();
    if (!db) return;
    db->exec("DELETE FROM mission WHERE tableID = ?", tableID);
}

void MissionStorage::reset() {
    marks_.clear();
    SqliteDb* db = file_.open();
    if (!db) return;
    db->exec("DELETE FROM mission");
}

}  // namespace ozu
