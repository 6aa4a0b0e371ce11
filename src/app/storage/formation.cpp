/*
 * Keeps one team text per battle type, in memory and in a table row under the current player.
 * Reads fill the cache from the file, and writes go to both. The cache knows the type but not the
 * player, so reset() must run when the player changes.
 */
#include "app/storage/formation.h"

#include "app/storage/id_text.h"

namespace ozu {

std::optional<std::vector<Formation::Team>> Formation::getFormationData(int type) {
    auto it = texts_.find(type);
    // Player and file are consulted only on a cache miss. A missing row is not remembered, so the
    // next read queries again.
    if (it == texts_.end()) {
        std::optional<std::int64_t> player = hooks_.playerId();
        SqliteDb* db = file_.open();
        if (!player || !db) return std::nullopt;
        Statement select =
            db->prepare("SELECT formationData FROM formation WHERE formationID = ? AND playerID = ?");
        select.bindAll(type, *player);
        if (!select.step()) return std::nullopt;
        it = texts_.emplace(type, select.columnText(0)).first;
    }
    std::vector<Team> teams;
    // A text such as "3|7|,5|" has two segments and gives two teams.
    for (const std::string& segment : splitText(it->second, ',')) teams.push_back(readIds(segment));
    return teams;
}

void Formation::setFormationData(int formationType, const std::vector<int>& data) {
    setFormationData(formationType, teamText(data));
}

void Formation::setFormationData(int formationType, const std::string& data) {
    std::optional<std::int64_t> player = hooks_.playerId();
    if (!player) return;
    // The cache is set before the file is opened, so the team can be read back even while the file
    // is off. Without a player neither is written.
    texts_[formationType] = data;
    SqliteDb* db = file_.open();
    if (!db) return;
    db->exec("INSERT OR REPLACE INTO formation (formationID, playerID, formationData) VALUES (?, ?, ?)",
             formationType, *player, data);
}

void Formation::clearFormationData(int type, std::int64_t playerID) {
    // Drops the texts of all types, as the cache cannot tell whose they are; the other types load
    // again from their rows.
    texts_.clear();
    SqliteDb* db = file_.open();
    if (!db) return;
    db->exec("DELETE FROM formation WHERE playerID = ? AND formationID = ?", playerID, type);
}

}  // namespace ozu
