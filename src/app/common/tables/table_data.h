#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ozu {

// A decoded table file: the keys and every row's cells exactly as stored. A number cell holds the
// number's text as written in the file.
struct TableData {
    std::vector<std::string> keys;
    std::vector<std::vector<std::string>> rows;
};

// Decodes the text of a table file; a ScriptError naming the table when it is not a table.
TableData decodeTable(std::string_view text, std::string_view name);

}  // namespace ozu
