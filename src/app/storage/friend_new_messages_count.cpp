/*
 * Keeps a message count per player and friend in the friendNewMessagesCount table. Parameters
 * given as json pass through one check; increaseCount reads the stored number, adds to it and
 * hands the sum to setCount, which updates the pair's rows or falls back to addCount. Both read
 * methods refill rows_, so it holds the result of the last read.
 */
#include "app/storage/friend_new_messages_count.h"

#include "app/storage/json_params.h"

namespace ozu {

namespace {

// hasParams runs first because operator[] on a const json needs the key to exist. A count given as
// text, such as "5", is refused.
bool complete(const nlohmann::json& params) {
    return hasParams(params, {"playerID", "friendID", "count"}) && params["playerID"].is_number() &&
           params["friendID"].is_number() && params["count"].is_number();
}

}  // namespace

std::int64_t FriendNewMessagesCount::getCount(std::int64_t playerID, std::int64_t friendID) {
    rows_ = nlohmann::json::array();
    SqliteDb* db = file_.open();
    if (!db) return 0;
    Statement select = db->prepare(
        "SELECT * FROM friendNewMessagesCount WHERE playerID = ? AND friendID = ? ORDER BY rowid");
    select.bindAll(playerID, friendID);
    while (select.step()) rows_.push_back(select.row());
    // The table's key is id alone, so a pair can have several rows; the one with the lowest rowid
    // answers.
    if (rows_.empty() || !rows_[0]["count"].is_number()) return 0;
    return rows_[0]["count"].get<std::int64_t>();
}

void FriendNewMessagesCount::setCount(const nlohmann::json& params) {
    if (!complete(params)) return;
    SqliteDb* db = file_.open();
    if (!db) return;
    Statement find = db->prepare("SELECT 1 FROM friendNewMessagesCount WHERE playerID = ? AND friendID = ?");
    find.bindAll(params["playerID"], params["friendID"]);
    // A failed lookup also ends without a row, and inserting then could give the pair a second
    // one.
    if (!find.step()) {
        if (!find.failed()) addCount(params);
        return;
    }
    db->exec("UPDATE friendNewMessagesCount SET count = ? WHERE playerID = ? AND friendID = ?",
             params["count"], params["playerID"], params["friendID"]);
}

void FriendNewMessagesCount::increaseCount(const nlohmann::json& params) {
    if (!complete(params)) return;
    // With 3 stored and 2 given, setCount receives 5; with no row, getCount gives 0 and a row with
    // 2 is added.
    nlohmann::json raised = params;
    raised["count"] =
        getCount(params["playerID"].get<std::int64_t>(), params["friendID"].get<std::int64_t>()) +
        params["count"].get<std::int64_t>();
    setCount(raised);
}

void FriendNewMessagesCount::addCount(const nlohmann::json& params) {
    if (!complete(params)) return;
    SqliteDb* db = file_.open();
    if (!db) return;
    db->exec("INSERT INTO friendNewMessagesCount (id, playerID, friendID, count) VALUES (?, ?, ?, ?)",
             hooks_.newId(), params["playerID"], params["friendID"], params["count"]);
}

nlohmann::json FriendNewMessagesCount::getAllCounts() {
    rows_ = nlohmann::json::array();
    SqliteDb* db = file_.open();
    if (!db) return rows_;
    Statement select = db->prepare("SELECT * FROM friendNewMessagesCount ORDER BY rowid");
    while (select.step()) rows_.push_back(select.row());
    return rows_;
}

void FriendNewMessagesCount::deleteCount(std::int64_t playerID, std::int64_t friendID) {
    SqliteDb* db = file_.open();
    if (!db) return;
    db->exec("DELETE FROM friendNewMessagesCount WHERE playerID = ? AND friendID = ?", playerID, friendID);
}

}  // namespace ozu
