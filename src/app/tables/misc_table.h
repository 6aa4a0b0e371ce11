#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/tables/string_map.h"
#include "app/tables/table_parser.h"

namespace ozu {

// A setting as its row's parse code stored it: 1 number, 2 text, 3 numbers, 4 texts.
using MiscValue = std::variant<double, std::string, std::vector<double>, std::vector<std::string>>;

// The named settings of the misc table.
class MiscTable {
public:
    explicit MiscTable(const TableParser& parser);

    // The stored value, or nothing for a key without a row (keys match exactly, blanks count).
    const MiscValue* getValue(std::string_view key) const;

    // Typed views of getValue: nothing when the key is absent or holds another form.
    std::optional<double> getNumber(std::string_view key) const;
    const std::string* getText(std::string_view key) const;
    const std::vector<double>* getNumbers(std::string_view key) const;
    const std::vector<std::string>* getTexts(std::string_view key) const;

private:
    void parse(const TableRow& row);

    StringMap<MiscValue> values_;
};

}  // namespace ozu
