#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/common/tables/table_row.h"

namespace ozu {

// A decoded table file: the keys and every row's cells exactly as stored. A number cell holds the
// number's text as written in the file.
struct TableData {
    std::vector<std::string> keys;
    std::vector<std::vector<std::string>> rows;
};

// Decodes the text of a table file; a ScriptError naming the table when it is not a table.
TableData decodeTable(std::string_view text, std::string_view name);

// Calls the handler once per row in file order, every "::" in a cell turned into a line break;
// a row shorter than the keys stops with a ScriptError naming table, row and column.
void visitRows(TableData& data, std::string_view name, const std::function<void(const TableRow&)>& handler);

// Every "::" becomes a line break, left to right without overlap.
void replaceLineBreaks(std::string& cell);

}  // namespace ozu
