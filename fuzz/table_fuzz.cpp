// One data table file through both readers: the battle library's row reader and the app's.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/core/script_error.h"
#include "app/tables/table_data.h"
#include "lib/battle/config/battle_error.h"
#include "lib/battle/tables/cells.h"
#include "lib/battle/tables/table.h"
#include "shipped_tables.h"

namespace {

const char* const columns[] = {"id", "key", "a", ""};

// The cells a run of rows holds under the columns, and the error it stopped at.
struct rows_read {
    std::vector<battle::cell_text> cells;
    std::string error;
};

rows_read read_run(battle::table_run& run) {
    rows_read out;
    try {
        run.parse([&](const battle::table_row& r) {
            for (const char* c : columns) out.cells.push_back(r[c]);
        });
    } catch (const battle::battle_error& e) {
        out.error = e.what();
    }
    return out;
}

// The text read in runs cut where they are guessed, and at a place the input picks, must
// give what one run gives.
void compare_runs(const std::string& text, size_t cut) {
    battle::table_run whole(text, "table", 0, std::string::npos);
    const rows_read one = read_run(whole);
    for (const auto& cuts :
         {battle::guess_row_cuts(text, 2), battle::guess_row_cuts(text, 3), std::vector{cut}}) {
        rows_read all;
        for (const auto& r : battle::read_runs_at<rows_read>(text, "table", cuts, read_run)) {
            all.cells.insert(all.cells.end(), r.cells.begin(), r.cells.end());
            all.error = r.error;
        }
        if (all.cells != one.cells || all.error != one.error)
            fuzz::fault("rows read in runs differ from one run");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    compare_runs(text, size ? size_t(data[0]) * size / 256 + 1 : 1);
    // Every row's cells under a few column names, through the cell forms the readers use.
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
