/*
 * Implements the fixture's helpers that look into or alter a database file without going through
 * the storage classes. Each call opens its own handle, runs its SQL and closes the handle again,
 * so nothing is shared between calls. Reads go through query(), which returns text rows and
 * reports bad SQL as a test failure.
 */
#include "storage_fixture.h"

#include <sqlite3.h>

namespace ozu::test {

namespace {

// Test-side reads straight through the C interface, so they do not lean on the code under test.
struct RawHandle {
    // sqlite3_open creates a missing file, which lets rawExec prepare a database before the first
    // init.
    explicit RawHandle(const std::filesystem::path& path) { sqlite3_open(path.string().c_str(), &handle); }
    ~RawHandle() { sqlite3_close(handle); }
    sqlite3* handle = nullptr;
};

// Returns every value as text and NULL as "<null>", so callers must convert numbers themselves. If
// the SQL does not compile, the test is marked as failed and the result is empty.
std::vector<std::vector<std::string>> query(const std::filesystem::path& path, const std::string& sql,
                                            const std::vector<std::string>& args = {}) {
    RawHandle h(path);
    sqlite3_stmt* stmt = nullptr;
    std::vector<std::vector<std::string>> rows;
    if (sqlite3_prepare_v2(h.handle, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(h.handle) << " in " << sql;
        return rows;
    }
    // SQLite numbers parameters from 1, so argument i binds to i + 1.
    for (std::size_t i = 0; i < args.size(); ++i)
        sqlite3_bind_text(stmt, static_cast<int>(i + 1), args[i].c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            const unsigned char* text = sqlite3_column_text(stmt, c);
            row.push_back(text ? reinterpret_cast<const char*>(text) : "<null>");
        }
        rows.push_back(row);
    }
    // The statement must be finalized before RawHandle closes the connection, because
    // sqlite3_close refuses while a statement is still open.
    sqlite3_finalize(stmt);
    return rows;
}

}  // namespace

void StorageTest::rawExec(const std::string& file, const char* script) {
    RawHandle h(dir / file);
    char* error = nullptr;
    if (sqlite3_exec(h.handle, script, nullptr, nullptr, &error) != SQLITE_OK) {
        ADD_FAILURE() << (error ? error : "?") << " in " << script;
        sqlite3_free(error);
    }
}

std::int64_t StorageTest::count(const std::string& file, const std::string& table) {
    // Table names here come from the tests themselves.
    auto rows = query(dir / file, "SELECT count(*) FROM \"" + table + "\"");
    // An empty table gives 0, while -1 means the query could not be prepared, for example because
    // the table does not exist.
    return rows.empty() ? -1 : std::stoll(rows[0][0]);
}

std::set<std::string> StorageTest::tables(const std::string& file) {
    std::set<std::string> names;
    for (auto& row : query(dir / file, "SELECT name FROM sqlite_master WHERE type = 'table'"))
        names.insert(row[0]);
    return names;
}

std::set<std::string> StorageTest::columns(const std::string& file, const std::string& table) {
    std::set<std::string> names;
    for (auto& row : query(dir / file, "SELECT name FROM pragma_table_info(?)", {table}))
        names.insert(row[0]);
    return names;
}

std::string StorageTest::schemaText(const std::string& file) {
    std::string text;
    // Sorting by name makes two snapshots comparable as plain strings. Indexes are included too,
    // and those SQLite makes by itself have no SQL and show as "<null>".
    for (auto& row : query(dir / file, "SELECT sql FROM sqlite_master ORDER BY name")) text += row[0] + ";\n";
    return text;
}

}  // namespace ozu::test
