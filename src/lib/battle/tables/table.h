#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lib/battle/tables/cells.h"

namespace battle {

// One row of a data table: each key maps to the cell at its position. Cells stay as
// stored ("::" untouched); a cell missing at the end of a short row is absent, and
// cells beyond the keys are ignored.
// Column names to positions, asked with a string_view without building a string.
struct column_hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
using column_index = std::unordered_map<std::string, size_t, column_hash, std::equal_to<>>;

class table_row {
public:
    table_row(const column_index* index, std::vector<cell_text> cells)
        : index_(index), cells_(std::move(cells)) {}
    // The cell of a column; absent for a short row or a column the table lacks.
    const cell_text& operator[](std::string_view key) const;

private:
    const column_index* index_;
    std::vector<cell_text> cells_;
};

// Where the data tables are: <dir>/<name>.json holding {"keys": [...], "rows": [[...], ...]}.
class table_source {
public:
    explicit table_source(std::filesystem::path dir) : dir_(std::move(dir)) {}
    const std::filesystem::path& dir() const { return dir_; }

    // Parses the table and calls back once per row in file order; nothing is kept.
    // A missing or malformed table stops with a battle_error.
    void parseRow(std::string_view name, const std::function<void(const table_row&)>& callback) const;

private:
    std::filesystem::path dir_;
};

// The text of a table file row by row, as parseRow reads it; `where` names it in errors.
void parse_table_text(std::string_view text, const std::string& where,
                      const std::function<void(const table_row&)>& callback);

// Base of the battle table readers.
class table {
public:
    virtual ~table() = default;
};

}  // namespace battle
