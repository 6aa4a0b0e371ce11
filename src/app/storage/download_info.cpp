/*
 * Keeps download progress in a SQLite table with one row per path, using the SQLite C interface
 * directly. openDB() comes first; without a handle the other calls do nothing or return an empty
 * result. save() groups its writes into transactions through a counter that the caller owns, so
 * the caller must finish with commit() to keep the last group. Closing with a transaction still
 * open makes SQLite roll it back.
 */
#include "app/storage/download_info.h"

#include <sqlite3.h>

#include <cstdio>

#include "engine/base/log.h"

namespace ozu {

namespace {

bool openFile(const std::string& path, sqlite3*& db) {
    // sqlite3_open does not read the file's content yet, so the query is what makes a file that is
    // no database fail here.
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    // SQLite usually hands back a handle even when opening fails, and it must be closed too.
    // Setting db to null keeps db_ a reliable sign of an open store.
    sqlite3_close(db);
    db = nullptr;
    return false;
}

}  // namespace

DownloadInfo::~DownloadInfo() {
    close();
}

bool DownloadInfo::exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
    engine::log(std::string("download records: ") + (error ? error : "error") + " in " + sql);
    sqlite3_free(error);
    return false;
}

bool DownloadInfo::openDB(const std::string& documentDir, const std::string& name) {
    // An open store stays as it is even when another name is asked for; close() has to come first
    // to switch files.
    if (db_) return true;
    // The two parts are simply joined, so documentDir must end with a path separator.
    const std::string path = documentDir + name;
    if (!openFile(path, db_)) {
        engine::log("download records unreadable, made anew: " + path);
        std::remove(path.c_str());
        if (!openFile(path, db_)) return false;
    }
    dbName_ = name;
    // SQLite no longer waits for data to reach the disk, which makes writes faster but lets a
    // power cut damage the file.
    exec("PRAGMA synchronous=OFF;");
    exec("PRAGMA temp_store = 2;");
    return createTable();
}

bool DownloadInfo::createTable() {
    return db_ &&
           exec(
               "CREATE TABLE IF NOT EXISTS downloadinfo (path TEXT NOT NULL PRIMARY KEY, version TEXT NOT "
               "NULL, size INT NOT NULL DEFAULT 0, finishedSize INT NOT NULL DEFAULT 0);");
}

std::map<std::string, DownloadRecord> DownloadInfo::getAll() {
    std::map<std::string, DownloadRecord> out;
    sqlite3_stmt* stmt = nullptr;
    if (!db_ || sqlite3_prepare_v2(db_, "SELECT path, version, size, finishedSize FROM downloadinfo", -1,
                                   &stmt, nullptr) != SQLITE_OK)
        return out;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        DownloadRecord r;
        auto text = [&](int i) {
            // SQLite's pointer is valid only until the next step, so the text is copied at once; a
            // NULL column becomes an empty string.
            const unsigned char* t = sqlite3_column_text(stmt, i);
            return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
        };
        r.path = text(0);
        r.version = text(1);
        r.size = sqlite3_column_int64(stmt, 2);
        r.finishedSize = sqlite3_column_int64(stmt, 3);
        out[r.path] = r;
    }
    sqlite3_finalize(stmt);
    return out;
}

bool DownloadInfo::add(const DownloadRecord& r) {
    if (!db_) return false;
    // The statement is prepared on first use and kept until close(). Path is the primary key, so
    // adding "a" twice leaves one row with the later values.
    if (!addStmt_ &&
        sqlite3_prepare_v2(db_,
                           "INSERT OR REPLACE INTO downloadinfo (path, version, size, finishedSize) "
                           "VALUES (?, ?, ?, ?)",
                           -1, &addStmt_, nullptr) != SQLITE_OK)
        return false;
    sqlite3_bind_text(addStmt_, 1, r.path.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(addStmt_, 2, r.version.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(addStmt_, 3, r.size);
    sqlite3_bind_int64(addStmt_, 4, r.finishedSize);
    const int rc = sqlite3_step(addStmt_);
    if (rc != SQLITE_DONE)
        engine::log("download record not written: " + std::to_string(rc) + " " + sqlite3_errmsg(db_));
    // Without the reset, the next call could not bind new values to this statement.
    sqlite3_reset(addStmt_);
    return rc == SQLITE_DONE;
}

void DownloadInfo::save(const DownloadRecord& record, int& writes) {
    if (!db_) return;
    // With writes starting at 0, the 1st, 11th and 21st calls begin a group. After 23 calls, 20
    // records are committed and the last 3 wait for commit().
    if (writes % 10 == 0) {
        commit();
        begin();
    }
    ++writes;
    add(record);
}

void DownloadInfo::begin() {
    if (db_ && exec("BEGIN;")) inTransaction_ = true;
}

void DownloadInfo::commit() {
    if (!inTransaction_) return;
    exec("COMMIT;");
    inTransaction_ = false;
}

void DownloadInfo::truncate() {
    if (!db_) return;
    // addStmt_ may stay prepared across this, since SQLite recompiles statements made with
    // sqlite3_prepare_v2 when the schema changes.
    exec("DROP TABLE downloadinfo;");
    createTable();
}

void DownloadInfo::close() {
    // The statement must go first: sqlite3_close refuses to close a connection that still has
    // unfinalized statements.
    if (addStmt_) sqlite3_finalize(addStmt_);
    addStmt_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    inTransaction_ = false;
}

}  // namespace ozu
