#pragma once

#include <filesystem>

#include "lib/battle/tables/battle_tables.h"

namespace ozu::dev {

// The battle tables of a data folder, loaded once for every server of the process.
battle::tables_ptr battleTables(const std::filesystem::path& dir);

}  // namespace ozu::dev
