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
    if (bare.ends_with(".json")) bare.remove_suffix(5);
    TableData data = decodeTable(source_.load(bare), bare);

    StringMap<size_t> columns;
    for (size_t i = 0; i < data.keys.size(); ++i)
        columns[data.keys[i]] = i;  // a repeated key: the later wins

    for (size_t r = 0; r < data.rows.size(); ++r) {
        auto& cells = data.rows[r];
        if (cells.size() < data.keys.size()) {
            throw ScriptError("data table \"" + std::string(bare) + "\", row " + std::to_string(r + 1) +
                              ", column " + data.keys[cells.size()] + ": the row has " +
                              std::to_string(cells.size()) + " cells for " +
                              std::to_string(data.keys.size()) + " keys");
        }
        cells.resize(data.keys.size());
        for (auto& cell : cells) replaceLineBreaks(cell);
        handler(TableRow(bare, columns, cells, r + 1));
    }
}

}  // namespace ozu
