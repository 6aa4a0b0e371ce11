#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

struct sqlite3;
struct sqlite3_stmt;

namespace ozu {

// Statement text known at compile time. Values never become SQL: they are bound.
class Sql {
public:
    consteval Sql(const char* text) : text_(text) {}
    const char* text() const { return text_; }

private:
    const char* text_;
};

class SqliteDb;

// One prepared statement; values bind by position (1-based) and live until the statement goes.
class Statement {
public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    ~Statement();

    bool ok() const { return stmt_ != nullptr; }

    Statement& bindNull(int index);
    Statement& bindInt(int index, std::int64_t value);
    Statement& bindDouble(int index, double value);
    Statement& bindText(int index, std::string_view value);
    // Numbers as numbers, texts as text, true/false as 1/0, null or absent as NULL.
    Statement& bindJson(int index, const nlohmann::json& value);

    template <typename T>
    Statement& bind(int index, const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            return bindInt(index, value ? 1 : 0);
        } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
            return bindInt(index, static_cast<std::int64_t>(value));
        } else if constexpr (std::is_floating_point_v<T>) {
            return bindDouble(index, value);
        } else if constexpr (std::is_same_v<T, nlohmann::json>) {
            return bindJson(index, value);
        } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
            return bindNull(index);
        } else {
            return bindText(index, std::string_view(value));
        }
    }

    template <typename... Args>
    Statement& bindAll(const Args&... args) {
        int index = 0;
        (bind(++index, args), ...);
        return *this;
    }

    // Advances to the next row; false when done or on error (see failed()).
    bool step();
    // Runs to completion; true when the statement finished without error.
    bool run();
    bool failed() const { return failed_; }
    // True when the last failure was a constraint (duplicate key, NOT NULL): a refused write.
    bool refused() const { return refused_; }

    int columnCount() const;
    std::string columnName(int column) const;
    bool isNull(int column) const;
    std::int64_t columnInt(int column) const;
    double columnDouble(int column) const;
    std::string columnText(int column) const;
    // The value of the named column of the current row; null when the row has no such column.
    nlohmann::json value(std::string_view column) const;
    // The current row as an object keyed by column name.
    nlohmann::json row() const;

private:
    friend class SqliteDb;
    Statement(SqliteDb* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}

    SqliteDb* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    bool failed_ = false;
    bool refused_ = false;
    bool done_ = false;
};

// An open database file. Failures are logged with the file name and SQLite's message.
class SqliteDb {
public:
    static std::unique_ptr<SqliteDb> open(const std::filesystem::path& path);
    ~SqliteDb();
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    const std::string& name() const { return name_; }

    Statement prepare(Sql sql);
    // head, then count placeholders "?,?,...", then tail: the one statement shape that grows with its input.
    Statement prepareWithPlaceholders(Sql head, std::size_t count, Sql tail);

    // Prepares, binds every argument in order and runs to completion.
    template <typename... Args>
    bool exec(Sql sql, const Args&... args) {
        Statement stmt = prepare(sql);
        if (!stmt.ok()) return false;
        stmt.bindAll(args...);
        return stmt.run();
    }

    // Several constant statements with no values (table creation).
    bool execScript(Sql sql);

    bool tableExists(std::string_view table);
    bool hasColumn(std::string_view table, std::string_view column);
    std::int64_t changes() const;
    std::string errorMessage() const;

    void logFailure(std::string_view what) const;

private:
    SqliteDb(sqlite3* handle, std::string name) : handle_(handle), name_(std::move(name)) {}

    sqlite3* handle_;
    std::string name_;
};

// Rolls back unless committed; a nested use is not supported.
class Transaction {
public:
    explicit Transaction(SqliteDb& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool active() const { return active_; }
    bool commit();

private:
    SqliteDb& db_;
    bool active_ = false;
};

}  // namespace ozu
