/*
 * Queues error texts in a table until they are collected and deleted. add() drops an immediate
 * repeat, shortens long texts and trims the table in the same transaction as the insert. getAll()
 * hands out each row with its rowid, and deleteLogs() takes such rows back and removes exactly
 * those, so errors added in between stay queued.
 */
#include "app/storage/error_log.h"

#include <algorithm>
#include <vector>

#include "app/storage/schema.h"

namespace ozu {

namespace {

// Keeps at most max bytes without cutting a UTF-8 sequence in two.
std::string capText(std::string_view text, std::size_t max) {
    // Since text is longer than max from here on, text[end] below is in range. max must be at
    // least the mark's 6 bytes or the subtraction wraps around.
    if (text.size() <= max) return std::string(text);
    static constexpr std::string_view mark = "\n[cut]";
    // For max 16384, end starts at 16378. If a three-byte character begins at 16377, that byte is
    // a continuation byte, so end steps back to 16377 and the whole character is left out.
    std::size_t end = max - mark.size();
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end)) + std::string(mark);
}

}  // namespace

ErrorLog::ErrorLog(DbFile& file, const StorageHooks& hooks) : file_(file), hooks_(hooks) {
    SqliteDb* db = file_.open();
    if (!db) return;
    schema::addColumnIfMissing(*db, "errorlog", "isCrash",
                               "ALTER TABLE errorlog ADD COLUMN isCrash INT NOT NULL DEFAULT 0");
    schema::addColumnIfMissing(*db, "errorlog", "dump",
                               "ALTER TABLE errorlog ADD COLUMN dump TEXT NOT NULL DEFAULT ''");
    schema::addColumnIfMissing(*db, "errorlog", "app_v",
                               "ALTER TABLE errorlog ADD COLUMN app_v TEXT NOT NULL DEFAULT ''");
}

void ErrorLog::add(std::string_view log, bool isCrash, std::string_view dumpFile) {
    // Only the directly preceding text counts: A, A, B, A stores A, B, A. The full text is
    // compared, so two long texts that differ beyond the cut are both stored.
    if (log == last_) return;
    last_ = std::string(log);
    SqliteDb* db = file_.open();
    if (!db) return;
    Transaction transaction(*db);
    Statement insert = db->prepare(
        "INSERT INTO errorlog (time, app_v, version, isCrash, dump, log) VALUES (?, ?, ?, ?, ?, ?)");
    // The two version hooks may be unset and then give an empty text; now() is called unchecked
    // and must be set.
    insert.bindAll(hooks_.now(), hooks_.appVersion ? hooks_.appVersion() : std::string(),
                   hooks_.resourceVersion ? hooks_.resourceVersion() : std::string(), isCrash,
                   capText(dumpFile, MAX_TEXT_BYTES), capText(log, MAX_TEXT_BYTES));
    if (!insert.run()) return;
    // OFFSET 500 from the newest row finds the 501st newest, and it goes with everything older.
    // With rowids 1 to 501 that is row 1. With 500 rows or fewer the subquery is NULL, the
    // comparison is never true and nothing is deleted.
    db->exec(
        "DELETE FROM errorlog WHERE rowid <= (SELECT rowid FROM errorlog ORDER BY rowid DESC LIMIT 1 OFFSET "
        "?)",
        static_cast<std::int64_t>(MAX_ROWS));
    transaction.commit();
}

nlohmann::json ErrorLog::getAll() {
    nlohmann::json rows = nlohmann::json::array();
    SqliteDb* db = file_.open();
    if (!db) return rows;
    Statement select = db->prepare(
        "SELECT rowid AS rowid, time, app_v, version, isCrash, dump, log FROM errorlog ORDER BY rowid");
    while (select.step()) rows.push_back(select.row());
    return rows;
}

void ErrorLog::deleteLogs(const nlohmann::json& logs) {
    if (!logs.is_array() || logs.empty()) return;
    std::vector<std::int64_t> ids;
    for (const auto& entry : logs) {
        // Entries without an integer rowid are skipped, and the rest are still deleted.
        if (entry.is_object() && entry.contains("rowid") && entry["rowid"].is_number_integer())
            ids.push_back(entry["rowid"].get<std::int64_t>());
    }
    if (ids.empty()) return;
    SqliteDb* db = file_.open();
    if (!db) return;
    // Chunks stay well below SQLite's limit on bound values per statement.
    constexpr std::size_t chunk = 200;
    Transaction transaction(*db);
    // 450 ids make chunks of 200, 200 and 50. They share one transaction, and a failing chunk
    // returns before the commit.
    for (std::size_t start = 0; start < ids.size(); start += chunk) {
        std::size_t count = std::min(chunk, ids.size() - start);
        Statement erase = db->prepareWithPlaceholders("DELETE FROM errorlog WHERE rowid IN (", count, ")");
        // SQLite numbers bound values from 1, hence i + 1.
        for (std::size_t i = 0; i < count; ++i) erase.bindInt(static_cast<int>(i + 1), ids[start + i]);
        if (!erase.run()) return;
    }
    transaction.commit();
}

}  // namespace ozu
