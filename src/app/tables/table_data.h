#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/tables/table_row.h"

namespace ozu {

// A decoded table file: the keys and every row's cells exactly as stored. A number cell holds the
// number's text as written in the file.
struct TableData {
    std::vector<std::string> keys;
    std::vector<std::vector<std::string>> rows;
};

// Decodes the text of a table file; a ScriptError naming the table when it is not a table.
TableData decodeTable(std::string_view text, std::string_view name);

// Decodes the text of a table file a row at a time: the keys first, then each row (numbered from
// 1) with the count of its cells. The cells' buffer is the same from row to row, so its texts keep
// their storage; cells past the count are left over from earlier rows.
void decodeTableRows(
    std::string_view text, std::string_view name,
    const std::function<void(std::vector<std::string>& keys)>& onKeys,
    const std::function<void(std::vector<std::string>& cells, size_t count, size_t row)>& onRow);

// Decodes the text of a table file and calls the handler once per row in file order, every "::"
// in a cell turned into a line break; a row shorter than the keys stops with a ScriptError naming
// table, row and column.
void visitTableRows(std::string_view text, std::string_view name,
                    const std::function<void(const TableRow&)>& handler);

// Every "::" becomes a line break, left to right without overlap.
void replaceLineBreaks(std::string& cell);

}  // namespace ozu
