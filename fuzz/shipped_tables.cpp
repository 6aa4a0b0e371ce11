/*
 * Loads the source tree's battle tables on first use for the fuzz targets, and aborts the process
 * when one reports a fault.
 */
#include "shipped_tables.h"

#include <cstdio>
#include <cstdlib>

#include "lib/battle/component/row_check.h"

namespace fuzz {

const battle::tables_ptr& shipped_tables() {
    static const battle::tables_ptr tables =
        battle::load_checked_battle_tables(std::filesystem::path(OZU_SOURCE_DIR) / "src" / "data" / "tables");
    return tables;
}

void fault(const char* what) {
    std::fprintf(stderr, "fault: %s\n", what);
    std::abort();
}

}  // namespace fuzz
