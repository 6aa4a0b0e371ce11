/*
 * Wraps one SQLite connection and its prepared statements, turning SQLite's error codes into
 * exceptions. A statement is prepared from the store, bound, stepped, and read column by column
 * while it stands on a row. It borrows the connection, so it must be gone before the store closes.
 * Transactions are the caller's to open and end.
 */
#include "devserver/dev_store.h"

#include <sqlite3.h>

#include <stdexcept>

namespace ozu::dev {

namespace {

// Copies the connection's error text at once, since a later call on the same connection may
// replace it.
[[noreturn]] void fail(sqlite3* db, std::string_view what) {
    throw std::runtime_error("dev store: " + std::string(what) + ": " +
                             (db ? sqlite3_errmsg(db) : "no database"));
}

}  // namespace

// The length is passed along, so the view needs no terminating zero. Only the first statement in
// the text is compiled.
DevStatement::DevStatement(sqlite3* db, std::string_view sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK)
        fail(db, "prepare " + std::string(sql.substr(0, 60)));
}

DevStatement::~DevStatement() {
    sqlite3_finalize(stmt_);
}

// Parameters count from 1, while the columns read after a step count from 0.
DevStatement& DevStatement::bind(int index, long long value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) fail(db_, "bind");
    return *this;
}

DevStatement& DevStatement::bind(int index, const std::string& value) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so a temporary string may die before the
    // step.
    if (sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
        fail(db_, "bind");
    return *this;
}

DevStatement& DevStatement::bind(int index, std::nullptr_t) {
    if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) fail(db_, "bind");
    return *this;
}

// True while there is a row to read, false at the end; anything else, such as a lock still held
// after the busy timeout, throws.
bool DevStatement::step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    fail(db_, "step");
}

void DevStatement::run() {
    while (step()) {
    }
}

// NULL reads as 0 here and as an empty string in text(); isNull() tells them apart.
long long DevStatement::integer(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

std::string DevStatement::text(int column) const {
    // The text is fetched before its byte count, because fetching may convert the value and change
    // its size.
    const unsigned char* t = sqlite3_column_text(stmt_, column);
    return t ? std::string(reinterpret_cast<const char*>(t),
                           static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
             : std::string();
}

bool DevStatement::isNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

DevStore::DevStore(const std::filesystem::path& file) : path_(file.string()) {
    if (file != ":memory:" && file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails: its message is copied first,
        // then the handle is closed.
        std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("dev store: cannot open " + file.string() + ": " + why);
    }
    sqlite3_busy_timeout(db_, 2000);
    try {
        check();
        exec("PRAGMA foreign_keys = ON");
        if (file != ":memory:") {
            // A commit appends to the log with one write and no sync: once the answer is out it
            // survives the process being killed (the system holds the write), not a power cut.
            exec("PRAGMA journal_mode = WAL");
            exec("PRAGMA synchronous = NORMAL");
        }
    } catch (const std::exception&) {
        // A constructor that throws never gets its destructor run, so the connection is closed
        // here.
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

void DevStore::check() {
    // A damaged page would fail every request that touches it: the server refuses to start.
    std::string problems;
    char* message = nullptr;
    // Called once per result row: a sound file gives the single row "ok", a damaged one up to five
    // problems, joined with "; ".
    auto collect = [](void* out, int, char** values, char**) {
        auto& text = *static_cast<std::string*>(out);
        if (values[0] && std::string_view(values[0]) != "ok")
            text += (text.empty() ? "" : "; ") + std::string(values[0]);
        return 0;
    };
    if (sqlite3_exec(db_, "PRAGMA quick_check(5)", collect, &problems, &message) != SQLITE_OK) {
        problems = message ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
    }
    if (!problems.empty()) throw std::runtime_error("dev store: " + path_ + " is damaged: " + problems);
}

DevStore::~DevStore() {
    sqlite3_close(db_);
}

void DevStore::exec(std::string_view sql) {
    std::string text(sql);
    char* message = nullptr;
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::string why = message ? message : "error";
        sqlite3_free(message);
        throw std::runtime_error("dev store: " + why);
    }
}

DevStatement DevStore::prepare(std::string_view sql) {
    return DevStatement(db_, sql);
}

void DevStore::begin() {
    // IMMEDIATE takes the write lock up front, so a competing writer is met here and not halfway
    // through the work.
    exec("BEGIN IMMEDIATE");
}

void DevStore::commit() {
    exec("COMMIT");
}

void DevStore::rollback() {
    // A failed statement may have ended the transaction already.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

// Belongs to the connection's latest insert, so read it before inserting again.
long long DevStore::lastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

}  // namespace ozu::dev
