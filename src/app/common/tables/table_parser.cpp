/*
 * Loads a table by its bare name and hands its rows to a handler from within the decoding
 * callbacks, without collecting the rows here. The keys callback has to come before the first row,
 * because rows are checked against keys and looked up through columns. Errors thrown for a row
 * pass through the decoder to the caller.
 */
#include "app/common/tables/table_parser.h"

#include "app/common/script_error.h"
#include "app/common/tables/table_data.h"

namespace ozu {

void replaceLineBreaks(std::string& cell) {
    size_t at = cell.find("::");
    if (at == std::string::npos) return;
    std::string out;
    out.reserve(cell.size());
    size_t from = 0;
    while (at != std::string::npos) {
        out.append(cell, from, at - from);
        out.push_back('\n');
        from = at + 2;
        at = cell.find("::", from);
    }
    out.append(cell, from, std::string::npos);
    cell = std::move(out);
}

void TableParser::parse(std::string_view name, const RowHandler& handler) const {
    if (!handler) return;
    std::string_view bare = name;
    // "items.json" and "items" load the same table, and errors show the name without the suffix.
    if (bare.ends_with(".json")) bare.remove_suffix(5);
    std::vector<std::string> keys;
    StringMap<size_t> columns;
    decodeTableRows(
        source_.load(bare), bare,
        [&](std::vector<std::string>& k) {
            keys = std::move(k);
            for (size_t i = 0; i < keys.size(); ++i) columns[keys[i]] = i;  // a repeated key: the later wins
        },
        [&](std::vector<std::string>& cells, size_t count, size_t row) {
            // The row's length is count, not cells.size(); keys[count] is then the first key left
            // without a cell.
            if (count < keys.size()) {
                throw ScriptError("data table \"" + std::string(bare) + "\", row " + std::to_string(row) +
                                  ", column " + keys[count] + ": the row has " + std::to_string(count) +
                                  " cells for " + std::to_string(keys.size()) + " keys");
            }
            // Cells beyond the keys are never read.
            for (size_t i = 0; i < keys.size(); ++i) replaceLineBreaks(cells[i]);
            handler(TableRow(bare, columns, cells, row));
        });
}

}  // namespace ozu
