#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/storage/db_file.h"
#include "app/storage/storage_hooks.h"

namespace ozu {

// Error texts kept until the uploader has sent them.
class ErrorLog {
public:
    // Bounds so a repeating error cannot fill the device: the oldest rows go first.
    static constexpr std::size_t MAX_ROWS = 500;
    static constexpr std::size_t MAX_TEXT_BYTES = 16 * 1024;

    ErrorLog(DbFile& file, const StorageHooks& hooks);

    // Nothing happens when log equals the text stored last (empty for a new record).
    void add(std::string_view log, bool isCrash = false, std::string_view dumpFile = {});
    // Every row in row-id order: rowid, time, app_v, version, isCrash, dump, log.
    nlohmann::json getAll();
    // Deletes the rows whose rowid the given list (as getAll gave it) carries.
    void deleteLogs(const nlohmann::json& logs);

private:
    DbFile& file_;
    const StorageHooks& hooks_;
    std::string last_;
};

}  // namespace ozu
