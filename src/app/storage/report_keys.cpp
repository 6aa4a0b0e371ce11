/*
 * Runs the statements that an arena record supplies and keeps the last list read in keys_. The two
 * constructors at the end are where the table names enter.
 */
#include "app/storage/report_keys.h"

namespace ozu {

const std::vector<std::string>& ReportKeyTable::getAll(std::int64_t playerID) {
    // Cleared first, so keys of another player never mix in and a failed open gives an empty list.
    keys_.clear();
    SqliteDb* db = file_.open();
    if (!db) return keys_;
    Statement select = db->prepare(sql_.select);
    select.bindAll(playerID);
    while (select.step()) keys_.push_back(select.columnText(0));
    return keys_;
}

void ReportKeyTable::set(std::int64_t playerID, std::string_view key) {
    SqliteDb* db = file_.open();
    if (!db) return;
    // keys_ is left alone, so the key shows up at the next getAll. The REPLACE in both store
    // statements gives a repeated key a new row, which puts it last in rowid order.
    db->exec(sql_.store, playerID, key);
}

void ReportKeyTable::deleteAll(std::int64_t playerID) {
    keys_.clear();
    SqliteDb* db = file_.open();
    if (!db) return;
    db->exec(sql_.removeAll, playerID);
}

ArenaReportKeys::ArenaReportKeys(DbFile& file)
    : keys_(file, {"SELECT report_key FROM arenaReportKeys WHERE playerID = ? ORDER BY rowid",
                   "INSERT OR REPLACE INTO arenaReportKeys (playerID, report_key) VALUES (?, ?)",
                   "DELETE FROM arenaReportKeys WHERE playerID = ?"}) {}

PeakArenaReportKeys::PeakArenaReportKeys(DbFile& file)
    : keys_(file, {"SELECT report_key FROM peakArenaReportKeys WHERE playerID = ? ORDER BY rowid",
                   "INSERT OR REPLACE INTO peakArenaReportKeys (playerID, report_key) VALUES (?, ?)",
                   "DELETE FROM peakArenaReportKeys WHERE playerID = ?"}) {}

}  // namespace ozu
