/*
 * Stores enemy teams as one table row per hero and builds them back into one json object per team.
 * The constructor first brings the table to the per-hero layout and then empties it. A write
 * replaces a team's rows inside one transaction; a read collects them in slot order and keeps the
 * result in teams_.
 */
#include "app/storage/march_enemies.h"

#include "app/storage/json_params.h"
#include "app/storage/schema.h"
#include "engine/base/log.h"

namespace ozu {

namespace {

// A file of an earlier version keys the table by id alone, which keeps one hero per team. Its rows
// never outlive a run, so the table is simply made again with the per-hero key.
void upgradeLayout(SqliteDb& db) {
    if (db.hasColumn("marchEnemies", "slot")) return;
    // Dropping and creating commit together, so a failed CREATE leaves the earlier table in place.
    Transaction transaction(db);
    if (db.exec("DROP TABLE IF EXISTS marchEnemies") &&
        db.exec(
            "CREATE TABLE marchEnemies (id INT NOT NULL, slot INT NOT NULL DEFAULT 0, "
            "team_id INT NOT NULL DEFAULT 0, team_name TEXT NOT NULL, team_avatar TEXT NOT NULL, "
            "team_level INT NOT NULL DEFAULT 0, partner_id INT NOT NULL DEFAULT 0, "
            "table_id INT NOT NULL DEFAULT 0, level INT NOT NULL DEFAULT 0, color INT NOT NULL DEFAULT 0, "
            "star INT NOT NULL DEFAULT 0, equips TEXT NOT NULL, fumo TEXT NOT NULL, PRIMARY KEY (id, slot))"))
        transaction.commit();
}

}  // namespace

MarchEnemies::MarchEnemies(DbFile& file) : file_(file) {
    if (SqliteDb* db = file_.open()) upgradeLayout(*db);
    reset();
}

// Memory is cleared before the file is opened, so even when that fails no team from before the
// reset is returned from it.
void MarchEnemies::reset() {
    teams_.clear();
    SqliteDb* db = file_.open();
    if (!db) return;
    db->exec("DELETE FROM marchEnemies");
}

nlohmann::json MarchEnemies::getMarchEnemiesData(std::int64_t id) {
    if (auto it = teams_.find(id); it != teams_.end()) return it->second;
    nlohmann::json team = nlohmann::json::object();
    SqliteDb* db = file_.open();
    // Returned before the caching below, so a later call tries the file again.
    if (!db) return team;
    Statement select = db->prepare(
        "SELECT team_id, team_name, team_avatar, team_level, partner_id, table_id, level, color, star, "
        "equips, fumo "
        "FROM marchEnemies WHERE id = ? ORDER BY slot");
    select.bindAll(id);
    bool first = true;
    while (select.step()) {
        std::int64_t teamId = select.columnInt(0);
        // The team's fields are repeated in each hero's row; the first row supplies them, and
        // later rows only have their team_id compared.
        if (first) {
            team = {{"team_id", teamId},
                    {"team_name", select.columnText(1)},
                    {"team_avatar", select.columnText(2)},
                    {"team_level", select.columnInt(3)},
                    {"heroes", nlohmann::json::array()}};
            first = false;
        } else if (teamId != team["team_id"].get<std::int64_t>()) {
            engine::log("mismatch team id: " + std::to_string(teamId) + ", should be " +
                        std::to_string(team["team_id"].get<std::int64_t>()));
            // With team_id 12, 12, 15 the result keeps the first two heroes and leaves out the
            // rest.
            break;
        }
        team["heroes"].push_back({{"partner_id", select.columnInt(4)},
                                  {"table_id", select.columnInt(5)},
                                  {"level", select.columnInt(6)},
                                  {"color", select.columnInt(7)},
                                  {"star", select.columnInt(8)},
                                  {"equips", select.value("equips")},
                                  {"fumo", select.value("fumo")}});
    }
    teams_[id] = team;
    return team;
}

void MarchEnemies::setMarchEnemiesData(std::int64_t id, const nlohmann::json& data) {
    // An empty object is ignored; it does not delete the stored team.
    if (!data.is_object() || data.empty()) return;
    SqliteDb* db = file_.open();
    if (!db) return;
    nlohmann::json avatar = paramOr(data, "team_avatar", "");
    const nlohmann::json heroes = paramOr(data, "heroes", nlohmann::json::array());
    Transaction transaction(*db);
    if (!db->exec("DELETE FROM marchEnemies WHERE id = ?", id)) return;
    // Slots number the heroes 0, 1, 2 in list order. Together with id they form the key, and the
    // reader sorts by them to restore that order.
    std::int64_t slot = 0;
    for (const nlohmann::json& hero : heroes) {
        // Leaving before commit keeps the DELETE and the earlier inserts from taking effect.
        if (!hero.is_object()) return;
        // Both lambdas return references, so the null they fall back to has to be a named object
        // that outlives the exec call.
        nlohmann::json none;
        auto field = [&](const char* key) -> const nlohmann::json& {
            return hasParam(hero, key) ? hero[key] : none;
        };
        auto teamField = [&](const char* key) -> const nlohmann::json& {
            return hasParam(data, key) ? data[key] : none;
        };
        if (!db->exec(
                "INSERT INTO marchEnemies (id, slot, team_id, team_name, team_avatar, team_level, "
                "partner_id, "
                "table_id, level, color, star, equips, fumo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                id, slot++, teamField("team_id"), teamField("team_name"), avatar, teamField("team_level"),
                field("partner_id"), field("table_id"), field("level"), field("color"), field("star"),
                field("equips"), field("fumo")))
            return;
    }
    // An empty heroes list also gets here, and then the id is left with no rows.
    transaction.commit();
}

}  // namespace ozu
