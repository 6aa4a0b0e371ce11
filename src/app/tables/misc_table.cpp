/*
 * Stores each misc row as a variant whose form is chosen by the row's parse code. getValue() finds
 * the stored variant, and the typed getters build on it, giving nothing when the form differs from
 * the one asked for. Values are not converted between forms on lookup.
 */
#include "app/tables/misc_table.h"

#include "app/core/cell_functions.h"
#include "app/core/script_error.h"

namespace ozu {

MiscTable::MiscTable(const TableParser& parser) {
    parser.parse("misc", [this](const TableRow& row) { parse(row); });
}

void MiscTable::parse(const TableRow& row) {
    const std::string& key = row.textKey("key");
    const std::string& value = row.text("value");
    std::optional<double> code = row.number("parse");
    // Comparing before the cast below lets only the exact codes 1 to 5 reach the switch: 2.5
    // throws here, where the cast alone would have turned it into 2. A missing code throws too.
    if (!code || (*code != 1 && *code != 2 && *code != 3 && *code != 4 && *code != 5)) {
        throw ScriptError("misc table parse type error with key: " + key + " , value: " + value);
    }
    switch (static_cast<int>(*code)) {
        case 1:
            // A value that is no number stores nothing, so the key reads as absent.
            if (auto n = parseNumber(value)) {
                values_.insert_or_assign(key, *n);
            } else {
                // Drops what an earlier row with the same key stored. With rows "5" and then "abc"
                // for one key, both of code 1, the key ends up absent and does not keep 5.
                values_.erase(key);
            }
            break;
        case 2:
            values_.insert_or_assign(key, value);
            break;
        case 3:
            values_.insert_or_assign(key, splitToNumber(value, "|"));
            break;
        case 4:
            values_.insert_or_assign(key, split(value, "|"));
            break;
        default:
            break;  // 5: customised elsewhere; an earlier value stays
    }
}

const MiscValue* MiscTable::getValue(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

// A number written in a row with parse code 2 is held as text, so it reads as nothing here and
// only getText() returns it.
std::optional<double> MiscTable::getNumber(std::string_view key) const {
    const MiscValue* v = getValue(key);
    if (const double* n = v ? std::get_if<double>(v) : nullptr) return *n;
    return std::nullopt;
}

const std::string* MiscTable::getText(std::string_view key) const {
    const MiscValue* v = getValue(key);
    return v ? std::get_if<std::string>(v) : nullptr;
}

const std::vector<double>* MiscTable::getNumbers(std::string_view key) const {
    const MiscValue* v = getValue(key);
    return v ? std::get_if<std::vector<double>>(v) : nullptr;
}

const std::vector<std::string>* MiscTable::getTexts(std::string_view key) const {
    const MiscValue* v = getValue(key);
    return v ? std::get_if<std::vector<std::string>>(v) : nullptr;
}

}  // namespace ozu
