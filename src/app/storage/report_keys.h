/*
 * Gives two arena records one shared implementation: each wraps a ReportKeyTable with its own
 * statements and forwards its calls to it.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/storage/db_file.h"

namespace ozu {

// The seen battle reports of one arena table; the two arena records below differ only in table.
class ReportKeyTable {
public:
    // Filled by position, so the order of the fields matters. select and removeAll take playerID
    // as their one parameter, store takes playerID and then the key; select must return the key as
    // its first column.
    struct Statements {
        Sql select;
        Sql store;
        Sql removeAll;
    };
    ReportKeyTable(DbFile& file, Statements sql) : file_(file), sql_(sql) {}

    // The reference is to keys_, so the next getAll, deleteAll or reset changes what it shows.
    const std::vector<std::string>& getAll(std::int64_t playerID);
    void set(std::int64_t playerID, std::string_view key);
    void deleteAll(std::int64_t playerID);
    // Clears memory only; the rows stay.
    void reset() { keys_.clear(); }

private:
    DbFile& file_;
    Statements sql_;
    std::vector<std::string> keys_;
};

class ArenaReportKeys {
public:
    explicit ArenaReportKeys(DbFile& file);

    const std::vector<std::string>& getAllArenaReportKeys(std::int64_t playerID) {
        return keys_.getAll(playerID);
    }
    void setArenaReportKeys(std::int64_t playerID, std::string_view data) { keys_.set(playerID, data); }
    void deleteAllReportKeys(std::int64_t playerID) { keys_.deleteAll(playerID); }
    void reset() { keys_.reset(); }

private:
    ReportKeyTable keys_;
};

class PeakArenaReportKeys {
public:
    explicit PeakArenaReportKeys(DbFile& file);

    const std::vector<std::string>& getAllReportKeys(std::int64_t playerID) { return keys_.getAll(playerID); }
    void setReportKeys(std::int64_t playerID, std::string_view data) { keys_.set(playerID, data); }
    void deleteAllReportKeys(std::int64_t playerID) { keys_.deleteAll(playerID); }
    void reset() { keys_.reset(); }

private:
    ReportKeyTable keys_;
};

}  // namespace ozu
