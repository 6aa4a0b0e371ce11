#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/storage/db_file.h"
#include "app/storage/storage_hooks.h"

namespace ozu {

// Named per-player values, always text; one row per (player, name).
class StateVariable {
public:
    StateVariable(DbFile& file, const StorageHooks& hooks) : file_(file), hooks_(hooks) {}

    // The value of the first row of (player, name); nothing when there is none.
    std::optional<std::string> getState(std::int64_t playerID, std::string_view name);
    // params: playerID, name, state. Updates the pair's rows, or inserts one when there is none.
    void setState(const nlohmann::json& params);
    // Inserts a row without looking for the pair's row.
    void addState(const nlohmann::json& params);
    void deleteState(std::int64_t playerID, std::string_view name);
    void reset() { rows_ = nlohmann::json::array(); }

private:
    DbFile& file_;
    const StorageHooks& hooks_;
    nlohmann::json rows_ = nlohmann::json::array();
};

}  // namespace ozu
