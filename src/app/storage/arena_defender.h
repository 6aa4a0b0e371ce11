#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/storage/db_file.h"

namespace ozu {

// The arena defence team per slot; the arena uses slot 1.
class ArenaDefender {
public:
    explicit ArenaDefender(DbFile& file) : file_(file) {}

    std::optional<std::vector<std::int64_t>> getArenaDefenderData(int id = 1);
    void setArenaDefenderData(int id, const std::vector<int>& data);
    void setArenaDefenderData(const std::vector<int>& data) { setArenaDefenderData(1, data); }
    void reset() { texts_.clear(); }

private:
    DbFile& file_;
    std::map<int, std::string> texts_;
};

}  // namespace ozu
