#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/tables/string_map.h"

namespace ozu {

// A table's column positions by name. A reader asks each row for the same columns in the same
// order, so a look-up first tries the name asked for at the same turn of the row before: one
// comparison instead of hashing the name for every cell.
class TableColumns {
public:
    static constexpr size_t npos = size_t(-1);

    // A repeated key names its later column.
    explicit TableColumns(const std::vector<std::string>& keys);

    // The position of the column, or npos when the table has none.
    size_t find(std::string_view name) const {
        if (turn_ < turns_.size() && turns_[turn_].name == name) return turns_[turn_++].position;
        return learn(name);
    }
    // Each row starts its look-ups from the first turn.
    void startRow() const { turn_ = 0; }

private:
    size_t learn(std::string_view name) const;

    StringMap<size_t> positions_;
    struct Turn {
        std::string name;
        size_t position;
    };
    mutable std::vector<Turn> turns_;
    mutable size_t turn_ = 0;
};

// One row as a reader sees it: column name to cell. Valid only during the row handler's call.
class TableRow {
public:
    TableRow(std::string_view table, const TableColumns& columns, const std::vector<std::string>& cells,
             size_t index)
        : table_(table), columns_(columns), cells_(cells), index_(index) {
        columns_.startRow();
    }

    std::string_view table() const { return table_; }
    // 1-based position of the row in the file.
    size_t index() const { return index_; }

    bool has(std::string_view column) const { return columns_.find(column) != TableColumns::npos; }
    // The cell, or nothing when the table has no such column.
    const std::string* find(std::string_view column) const;
    // The cell; the empty text when the table has no such column.
    const std::string& text(std::string_view column) const;
    // The cell in number form; nothing for an absent column or a cell that is no number.
    std::optional<double> number(std::string_view column) const;
    // The flag form: true only when the cell reads as the number 1.
    bool flag(std::string_view column) const { return number(column) == 1.0; }
    // The cell as a "|" list of numbers; pieces that are no number are left out.
    std::vector<double> numbers(std::string_view column) const;
    // A whole-number key cell; a ScriptError naming table, row and column when it is none.
    int64_t key(std::string_view column) const;
    // A text key cell as stored; a ScriptError naming table and column when the table lacks the
    // column, so no row ends up under the empty name.
    const std::string& textKey(std::string_view column) const;

private:
    std::string_view table_;
    const TableColumns& columns_;
    const std::vector<std::string>& cells_;
    size_t index_;
};

}  // namespace ozu
