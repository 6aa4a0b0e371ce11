#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/storage/sqlite_db.h"

namespace ozu {

// One database file of the document directory and its handle, opened on first use and kept for
// the run. A file that cannot be opened or is damaged is switched off until the next init, so its
// records do nothing instead of failing on every call.
class DbFile {
public:
    explicit DbFile(std::string fileName) : fileName_(std::move(fileName)) {}

    const std::string& fileName() const { return fileName_; }
    std::filesystem::path path() const { return directory_ / fileName_; }

    // Starts over in this directory: closes the handle and forgets an earlier failure.
    void reset(const std::filesystem::path& directory);
    // The opener: the open handle, opening the file (SQLite creates it) when there is none.
    SqliteDb* open();
    void close() { db_.reset(); }
    bool isOpen() const { return db_ != nullptr; }
    void disable(std::string_view why);
    bool disabled() const { return disabled_; }

private:
    std::string fileName_;
    std::filesystem::path directory_;
    std::unique_ptr<SqliteDb> db_;
    bool disabled_ = false;
};

}  // namespace ozu
