#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/storage/db_file.h"
#include "app/storage/storage_hooks.h"

namespace ozu {

// The last team used per battle type, stored under the current self-player.
class Formation {
public:
    using Team = std::vector<std::int64_t>;

    Formation(DbFile& file, const StorageHooks& hooks) : file_(file), hooks_(hooks) {}

    // The type's teams (the text split at ","); nothing when the type has no row.
    std::optional<std::vector<Team>> getFormationData(int type);
    // Hero ids become the team text "3|7|".
    void setFormationData(int formationType, const std::vector<int>& data);
    // A caller's own text is stored unchanged.
    void setFormationData(int formationType, const std::string& data);
    void clearFormationData(int type, std::int64_t playerID);
    void reset() { texts_.clear(); }

private:
    DbFile& file_;
    const StorageHooks& hooks_;
    std::map<int, std::string> texts_;
};

}  // namespace ozu
