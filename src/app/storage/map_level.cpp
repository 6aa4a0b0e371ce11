/*
 * Answers from an in-memory map first and falls back to the mapLevel table.
 */
#include "app/storage/map_level.h"

namespace ozu {

std::optional<std::int64_t> MapLevel::getLevel(std::int64_t mapID) {
    if (auto it = levels_.find(mapID); it != levels_.end()) return it->second;
    SqliteDb* db = file_.open();
    if (!db) return std::nullopt;
    Statement select = db->prepare("SELECT level FROM mapLevel WHERE id = ?");
    select.bindAll(mapID);
    // A missing row is not cached, so the next call asks the table again.
    if (!select.step()) return std::nullopt;
    return levels_[mapID] = select.columnInt(0);
}

void MapLevel::setLevel(std::int64_t mapID, std::int64_t level) {
    // Set before the file is opened, so the level holds for this run even when storing fails.
    levels_[mapID] = level;
    SqliteDb* db = file_.open();
    if (!db) return;
    db->exec("INSERT OR REPLACE INTO mapLevel (id, level) VALUES (?, ?)", mapID, level);
}

}  // namespace ozu
