#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

struct sqlite3;
struct sqlite3_stmt;

namespace ozu::dev {

// One prepared statement. The SQL is always a constant of the caller's; values are bound.
class DevStatement {
public:
    DevStatement(sqlite3* db, std::string_view sql);
    ~DevStatement();
    DevStatement(const DevStatement&) = delete;
    DevStatement& operator=(const DevStatement&) = delete;

    DevStatement& bind(int index, long long value);
    DevStatement& bind(int index, const std::string& value);
    DevStatement& bind(int index, std::nullptr_t);
    // True while a row is ready.
    bool step();
    void run();

    long long integer(int column) const;
    std::string text(int column) const;
    bool isNull(int column) const;

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// The development server's state: one SQLite file, one transaction per request.
class DevStore {
public:
    // ":memory:" keeps everything in memory (tests that need no restart). A file that is no store
    // or fails its check is refused with its path and the reason.
    explicit DevStore(const std::filesystem::path& file);
    ~DevStore();
    DevStore(const DevStore&) = delete;
    DevStore& operator=(const DevStore&) = delete;

    // Runs a constant statement list (table creation); a feature adds its tables this way.
    void exec(std::string_view sql);
    DevStatement prepare(std::string_view sql);

    void begin();
    void commit();
    void rollback();

    long long lastInsertId() const;
    sqlite3* handle() const { return db_; }

private:
    void check();

    std::string path_;
    sqlite3* db_ = nullptr;
};

// Everything in one transaction that rolls back unless committed.
class DevTransaction {
public:
    explicit DevTransaction(DevStore& store) : store_(store) { store_.begin(); }
    ~DevTransaction() {
        if (!done_) store_.rollback();
    }
    void commit() {
        store_.commit();
        done_ = true;
    }

private:
    DevStore& store_;
    bool done_ = false;
};

}  // namespace ozu::dev
