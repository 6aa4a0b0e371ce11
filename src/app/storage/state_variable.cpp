/*
 * Reads and writes named text values per player, opening the file through file_ on each call.
 * setState looks for the pair first, then updates it or hands over to addState. The writers return
 * nothing, so a caller does not learn of a failure.
 */
#include "app/storage/state_variable.h"

#include "app/storage/json_params.h"

namespace ozu {

std::optional<std::string> StateVariable::getState(std::int64_t playerID, std::string_view name) {
    rows_ = nlohmann::json::array();
    SqliteDb* db = file_.open();
    if (!db) return std::nullopt;
    Statement select =
        db->prepare("SELECT * FROM stateVariable WHERE playerID = ? AND name = ? ORDER BY rowid");
    select.bindAll(playerID, name);
    while (select.step()) rows_.push_back(select.row());
    if (rows_.empty()) return std::nullopt;
    // A value that is not text is returned as its JSON form: the integer 5 as "5".
    const nlohmann::json& state = rows_[0]["state"];
    return state.is_string() ? state.get<std::string>() : state.dump();
}

void StateVariable::setState(const nlohmann::json& params) {
    // Must precede the lookups below, as reading an absent key of a const json object is
    // undefined.
    if (!hasParams(params, {"playerID", "name", "state"})) return;
    SqliteDb* db = file_.open();
    if (!db) return;
    Statement find = db->prepare("SELECT 1 FROM stateVariable WHERE playerID = ? AND name = ?");
    find.bindAll(params["playerID"], params["name"]);
    if (!find.step()) {
        // step is false both for no row and for an error while stepping; after such an error
        // nothing is inserted.
        if (!find.failed()) addState(params);
        return;
    }
    db->exec("UPDATE stateVariable SET state = ? WHERE playerID = ? AND name = ?", params["state"],
             params["playerID"], params["name"]);
}

void StateVariable::addState(const nlohmann::json& params) {
    if (!hasParams(params, {"playerID", "name", "state"})) return;
    SqliteDb* db = file_.open();
    if (!db) return;
    db->exec("INSERT INTO stateVariable (id, playerID, name, state) VALUES (?, ?, ?, ?)", hooks_.newId(),
             params["playerID"], params["name"], params["state"]);
}

void StateVariable::deleteState(std::int64_t playerID, std::string_view name) {
    SqliteDb* db = file_.open();
    if (!db) return;
    db->exec("DELETE FROM stateVariable WHERE playerID = ? AND name = ?", playerID, name);
}

}  // namespace ozu
