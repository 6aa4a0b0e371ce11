/*
 * Wraps the SQLite C interface in owning objects: a connection, the statements prepared on it, and
 * a transaction that ends in commit or rollback. A statement that fails to prepare is logged and
 * comes back empty; binding to it does nothing, stepping gives false and reading gives zero, empty
 * or null, so callers can chain calls without a check. Each live statement points back to its
 * connection to log errors.
 */
#include "app/storage/sqlite_db.h"

#include <sqlite3.h>

#include <utility>

#include "engine/base/log.h"

namespace ozu {

// The source is left empty, so its destructor does not finalize the handle a second time.
Statement::Statement(Statement&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)),
      stmt_(std::exchange(other.stmt_, nullptr)),
      failed_(other.failed_),
      refused_(other.refused_),
      done_(other.done_) {}

// The statement held so far is finalized first or it would leak; the self test keeps an object
// from finalizing the handle it is about to keep.
Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        if (stmt_) sqlite3_finalize(stmt_);
        db_ = std::exchange(other.db_, nullptr);
        stmt_ = std::exchange(other.stmt_, nullptr);
        failed_ = other.failed_;
        refused_ = other.refused_;
        done_ = other.done_;
    }
    return *this;
}

Statement::~Statement() {
    if (stmt_) sqlite3_finalize(stmt_);
}

Statement& Statement::bindNull(int index) {
    if (stmt_) sqlite3_bind_null(stmt_, index);
    return *this;
}

Statement& Statement::bindInt(int index, std::int64_t value) {
    if (stmt_) sqlite3_bind_int64(stmt_, index, value);
    return *this;
}

Statement& Statement::bindDouble(int index, double value) {
    if (stmt_) sqlite3_bind_double(stmt_, index, value);
    return *this;
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so the view may point into a temporary, as with
// the dump in bindJson.
Statement& Statement::bindText(int index, std::string_view value) {
    if (stmt_) sqlite3_bind_text64(stmt_, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    return *this;
}

Statement& Statement::bindJson(int index, const nlohmann::json& value) {
    if (value.is_boolean()) return bindInt(index, value.get<bool>() ? 1 : 0);
    if (value.is_number_integer()) return bindInt(index, value.get<std::int64_t>());
    if (value.is_number_float()) {
        // The range test comes before the cast, which is undefined for a double outside the
        // integer's range. 3.0 binds as 3; 2.5 differs from its truncated 2 and stays a double.
        double d = value.get<double>();
        // Whole numbers go in as integers so INT columns and key comparisons see integers.
        if (d > -9.0e15 && d < 9.0e15 && d == static_cast<double>(static_cast<std::int64_t>(d))) {
            return bindInt(index, static_cast<std::int64_t>(d));
        }
        return bindDouble(index, d);
    }
    if (value.is_string()) return bindText(index, value.get_ref<const std::string&>());
    if (value.is_null()) return bindNull(index);
    // Objects and arrays are stored as their JSON text.
    return bindText(index, value.dump());
}

// A finished statement is not stepped again, because SQLite would restart it and, for an INSERT,
// write a second time.
bool Statement::step() {
    if (!stmt_ || done_ || failed_) return false;
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) {
        done_ = true;
        return false;
    }
    failed_ = true;
    // The low byte is the primary code: an extended 2067 (unique key) masks to 19,
    // SQLITE_CONSTRAINT. Refusals are not logged; callers ask refused().
    refused_ = (rc & 0xff) == SQLITE_CONSTRAINT;
    if (!refused_ && db_) db_->logFailure(sqlite3_sql(stmt_));
    return false;
}

// Rows are discarded. ok() is needed because an empty statement stops the loop without setting
// failed_.
bool Statement::run() {
    while (step()) {
    }
    return ok() && !failed_;
}

int Statement::columnCount() const {
    return stmt_ ? sqlite3_column_count(stmt_) : 0;
}

std::string Statement::columnName(int column) const {
    const char* name = stmt_ ? sqlite3_column_name(stmt_, column) : nullptr;
    return name ? name : "";
}

bool Statement::isNull(int column) const {
    return !stmt_ || sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

std::int64_t Statement::columnInt(int column) const {
    return stmt_ ? sqlite3_column_int64(stmt_, column) : 0;
}

double Statement::columnDouble(int column) const {
    return stmt_ ? sqlite3_column_double(stmt_, column) : 0;
}

std::string Statement::columnText(int column) const {
    if (!stmt_) return {};
    // The text is fetched before the size, since fetching may convert the value and change its
    // byte count.
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    int size = sqlite3_column_bytes(stmt_, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size))
                : std::string();
}

static nlohmann::json columnJson(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_INTEGER:
            return sqlite3_column_int64(stmt, column);
        case SQLITE_FLOAT:
            return sqlite3_column_double(stmt, column);
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const unsigned char* text = sqlite3_column_text(stmt, column);
            int size = sqlite3_column_bytes(stmt, column);
            return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
        }
        default:
            return nullptr;
    }
}

// Names compare case-sensitively and the first match wins; in row() a repeated name keeps the last
// value.
nlohmann::json Statement::value(std::string_view column) const {
    for (int i = 0; i < columnCount(); ++i) {
        if (columnName(i) == column) return columnJson(stmt_, i);
    }
    return nullptr;
}

nlohmann::json Statement::row() const {
    nlohmann::json out = nlohmann::json::object();
    for (int i = 0; i < columnCount(); ++i) out[columnName(i)] = columnJson(stmt_, i);
    return out;
}

std::unique_ptr<SqliteDb> SqliteDb::open(const std::filesystem::path& path) {
    sqlite3* handle = nullptr;
    std::string name = path.filename().string();
    int rc =
        sqlite3_open_v2(path.string().c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails; it carries the message and
        // must still be closed.
        engine::log("database " + name + ": cannot open " + path.string() + ": " +
                    (handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc)));
        if (handle) sqlite3_close(handle);
        return nullptr;
    }
    // A locked file waits a little instead of failing the write outright.
    sqlite3_busy_timeout(handle, 200);
    return std::unique_ptr<SqliteDb>(new SqliteDb(handle, std::move(name)));
}

// sqlite3_close refuses while a statement is unfinalized, so statements must be gone before their
// connection.
SqliteDb::~SqliteDb() {
    sqlite3_close(handle_);
}

// Compiles just the first statement of the text; several at once need execScript.
Statement SqliteDb::prepare(Sql sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(handle_, sql.text(), -1, &stmt, nullptr) != SQLITE_OK) {
        logFailure(sql.text());
        return {};
    }
    return Statement(this, stmt);
}

// A count of 3 puts "?,?,?" between head and tail, and 0 puts nothing. The caller binds the values
// afterwards.
Statement SqliteDb::prepareWithPlaceholders(Sql head, std::size_t count, Sql tail) {
    std::string text = head.text();
    for (std::size_t i = 0; i < count; ++i) text += i == 0 ? "?" : ",?";
    text += tail.text();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(handle_, text.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        logFailure(head.text());
        return {};
    }
    return Statement(this, stmt);
}

// Stops at the first failing statement; earlier ones stay in effect unless a transaction surrounds
// them.
bool SqliteDb::execScript(Sql sql) {
    if (sqlite3_exec(handle_, sql.text(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        logFailure("table creation");
        return false;
    }
    return true;
}

bool SqliteDb::tableExists(std::string_view table) {
    Statement stmt = prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    stmt.bindText(1, table);
    return stmt.step();
}

bool SqliteDb::hasColumn(std::string_view table, std::string_view column) {
    Statement stmt = prepare("SELECT 1 FROM pragma_table_info(?) WHERE name = ?");
    stmt.bindText(1, table).bindText(2, column);
    return stmt.step();
}

// Counts the latest INSERT, UPDATE or DELETE on this connection, so read it right after that
// statement.
std::int64_t SqliteDb::changes() const {
    return sqlite3_changes64(handle_);
}

std::string SqliteDb::errorMessage() const {
    return sqlite3_errmsg(handle_);
}

void SqliteDb::logFailure(std::string_view what) const {
    engine::log("database " + name_ + ": " + errorMessage() + " (" + std::string(what) + ")");
}

// IMMEDIATE takes the write lock here, so a conflict shows now and not at the first write. If
// BEGIN fails, the destructor rolls nothing back.
Transaction::Transaction(SqliteDb& db) : db_(db) {
    active_ = db_.exec("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    if (active_) db_.exec("ROLLBACK");
}

bool Transaction::commit() {
    if (!active_) return false;
    // Cleared first so the destructor does not roll back again; a failed COMMIT can leave the
    // transaction open, hence the ROLLBACK below.
    active_ = false;
    if (db_.exec("COMMIT")) return true;
    db_.exec("ROLLBACK");
    return false;
}

}  // namespace ozu
