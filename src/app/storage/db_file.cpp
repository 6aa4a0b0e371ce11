/*
 * Opens a database handle on demand and, after a failure, answers null until reset() is called, so
 * callers must check the result every time.
 */
#include "app/storage/db_file.h"

#include "engine/base/log.h"

namespace ozu {

void DbFile::reset(const std::filesystem::path& directory) {
    db_.reset();
    directory_ = directory;
    disabled_ = false;
}

SqliteDb* DbFile::open() {
    if (disabled_ || directory_.empty()) return nullptr;
    if (!db_) {
        db_ = SqliteDb::open(path());
        if (!db_) disable("cannot be opened");
    }
    return db_.get();
}

void DbFile::disable(std::string_view why) {
    if (disabled_) return;
    disabled_ = true;
    // Ends the life of any handle that open() gave out earlier.
    db_.reset();
    engine::log("database " + fileName_ + " " + std::string(why) +
                "; its records are off until the next start, the file is left as it is");
}

}  // namespace ozu
