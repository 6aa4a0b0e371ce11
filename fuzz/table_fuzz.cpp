// One data table file through both readers: the battle library's row reader and the app's.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/common/script_error.h"
#include "app/common/tables/table_data.h"
#include "lib/battle/config/battle_error.h"
#include "lib/battle/tables/cells.h"
#include "lib/battle/tables/table.h"
#include "shipped_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Every row's cells under a few column names, through the cell forms the readers use.
    const char* columns[] = {"id", "key", "a", ""};
    try {
        battle::parse_table_text(text, "table", [&](const battle::table_row& r) {
            for (const char* c : columns) {
                battle::cell_numbers(r[c]);
                battle::cell_strings(r[c]);
                battle::cell_number(r[c], 0);
            }
        });
    } catch (const battle::battle_error&) {
    } catch (const std::exception& e) {
        fuzz::fault(e.what());
    }
    try {
        ozu::visitTableRows(text, "table", [&](const ozu::TableRow& r) {
            for (const char* c : columns) {
                r.numbers(c);
                r.flag(c);
                if (r.has(c)) r.textKey(c);
            }
            if (r.has("id")) r.key("id");
        });
    } catch (const ozu::ScriptError&) {
    } catch (const std::exception& e) {
        fuzz::fault(e.what());
    }
    return 0;
}
