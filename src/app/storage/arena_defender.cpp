/*
 * Keeps each team as text, in memory by id and in the database behind it; reads try memory first
 * and parse the text on each call.
 */
#include "app/storage/arena_defender.h"

#include "app/storage/id_text.h"

namespace ozu {

std::optional<std::vector<std::int64_t>> ArenaDefender::getArenaDefenderData(int id) {
    auto it = texts_.find(id);
    if (it == texts_.end()) {
        SqliteDb* db = file_.open();
        if (!db) return std::nullopt;
        Statement select = db->prepare("SELECT heroData FROM arenaDefender WHERE id = ?");
        select.bindAll(id);
        if (!select.step()) return std::nullopt;
        // Only a found row is remembered, so a missing id is queried again next time.
        it = texts_.emplace(id, select.columnText(0)).first;
    }
    return readIds(it->second);
}

void ArenaDefender::setArenaDefenderData(int id, const std::vector<int>& data) {
    std::string text = teamText(data);
    // Set before the database is opened, so the team is readable even if that fails.
    texts_[id] = text;
    SqliteDb* db = file_.open();
    if (!db) return;
    db->exec("INSERT OR REPLACE INTO arenaDefender (id, heroData) VALUES (?, ?)", id, text);
}

}  // namespace ozu
