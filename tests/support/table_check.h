#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/tables/string_map.h"
#include "app/tables/table_data.h"

namespace ozu::test {

// One table file as stored, for rules that look across tables.
struct LoadedTable {
    std::string name;
    TableData data;
    StringMap<size_t> columns;  // a repeated key: the later column, as the readers take it

    size_t rowCount() const { return data.rows.size(); }
    bool hasColumn(std::string_view column) const { return columns.find(column) != columns.end(); }
    // The cell of a 0-based row; nothing when the column is absent or the row is short.
    const std::string* cell(size_t row, std::string_view column) const;
    // The same cell, read as empty where it is absent.
    const std::string& text(size_t row, std::string_view column) const;
    // The first cell of a row, which keys most tables; empty for an empty row.
    const std::string& id(size_t row) const;
    // Every distinct non-empty cell of a column.
    std::set<std::string> values(std::string_view column) const;
};

// Every table file of one folder, decoded once. Rules run on the shipped folder; tests of the
// rules run them on a copy with a planted fault.
class LoadedTables {
public:
    explicit LoadedTables(const std::filesystem::path& dir);
    // src/data/tables of the checkout, loaded once per test program.
    static const LoadedTables& shipped();
    static std::filesystem::path shippedDir();

    const LoadedTable* table(std::string_view name) const;
    const std::map<std::string, LoadedTable>& tables() const { return tables_; }
    // Files that did not decode, with the decoder's message.
    const std::map<std::string, std::string>& errors() const { return errors_; }

private:
    std::map<std::string, LoadedTable> tables_;
    std::map<std::string, std::string> errors_;
};

// Collects rule failures as "table, row N (id X), column c: message", rows counted from 1 as in
// the file and X the row's first cell.
class CheckReport {
public:
    void fail(const LoadedTable& table, size_t row, std::string_view column, const std::string& message);
    void fail(const std::string& message) { failures_.push_back(message); }

    bool ok() const { return failures_.empty(); }
    const std::vector<std::string>& failures() const { return failures_; }
    std::string text() const;

private:
    std::vector<std::string> failures_;
};

// How a cell names things: the whole cell, or the parts of a "|" list.
enum class CellForm { SINGLE, BAR_LIST };

// The table must exist and decode; reports it otherwise. Returns it when present.
const LoadedTable* requireTable(const LoadedTables& tables, std::string_view name, CheckReport& report);

// The table must have these columns.
void requireColumns(const LoadedTable& table, const std::vector<std::string>& columns, CheckReport& report);

// No row may be shorter than the keys (the app's parser stops on one).
void requireFullRows(const LoadedTable& table, CheckReport& report);

// Every non-empty cell of the column must be a key of translation_zh_tw.
void requireTranslated(const LoadedTables& tables, const LoadedTable& table, std::string_view column,
                       CheckReport& report);
// Every non-empty cell of the column must be one of `keys`.
void requireTranslated(const std::set<std::string>& keys, const LoadedTable& table, std::string_view column,
                       CheckReport& report);

// Every name or id the column gives (skipping `ignore`) must stand in `toColumn` of `to`.
void requireReferences(const LoadedTable& from, std::string_view column, CellForm form, const LoadedTable& to,
                       std::string_view toColumn, CheckReport& report,
                       const std::set<std::string>& ignore = {"", "0"});

// No two rows may hold the same cell in the column.
void requireUniqueKeys(const LoadedTable& table, std::string_view column, CheckReport& report);

// The keys line must be exactly these columns, in this order.
void requireKeys(const LoadedTable& table, const std::vector<std::string>& keys, CheckReport& report);

// The column holds whole numbers first, first + 1, ... in file order without gaps, ending at `last`
// when one is given.
void requireNumbered(const LoadedTable& table, std::string_view column, int64_t first, CheckReport& report,
                     std::optional<int64_t> last = std::nullopt);

// Each row's cell is `prefix` followed by the row's `idColumn` cell (a generated translation key),
// and the key has a text in `translations`. Rows listed in `exceptions` (id -> key) hold that key
// instead.
void requireGeneratedKeys(const std::set<std::string>& translations, const LoadedTable& table,
                          std::string_view column, const std::string& prefix, std::string_view idColumn,
                          CheckReport& report, const std::map<std::string, std::string>& exceptions = {});

// Every cell of the column is a number, strictly rising from row to row.
void requireRising(const LoadedTable& table, std::string_view column, CheckReport& report);

// The "|" lists of the two columns have equal lengths in every row ("0" and empty count as lists).
void requireParallel(const LoadedTable& table, std::string_view column, std::string_view other,
                     CheckReport& report);

}  // namespace ozu::test
