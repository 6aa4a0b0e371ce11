/*
 * Loads a folder of JSON tables into memory and checks data rules against them. Each file ends up
 * either as a decoded table with a column index or as an error message under its name. The rules
 * are free functions that read cells through LoadedTable and add what they find to the caller's
 * CheckReport, so several rules can share one report. They don't throw for a bad row, and a test
 * looks at the report at the end.
 */
#include "support/table_check.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/core/cell_functions.h"
#include "app/core/script_error.h"

namespace ozu::test {

const std::string* LoadedTable::cell(size_t row, std::string_view column) const {
    auto it = columns.find(column);
    // The last test covers short rows: the column can be known from the keys while this row ends
    // before it.
    if (it == columns.end() || row >= data.rows.size() || it->second >= data.rows[row].size()) return nullptr;
    return &data.rows[row][it->second];
}

const std::string& LoadedTable::text(size_t row, std::string_view column) const {
    // The result is a reference, so the empty fallback has to outlive the call.
    static const std::string empty;
    const std::string* c = cell(row, column);
    return c ? *c : empty;
}

const std::string& LoadedTable::id(size_t row) const {
    static const std::string empty;
    return row < data.rows.size() && !data.rows[row].empty() ? data.rows[row].front() : empty;
}

std::set<std::string> LoadedTable::values(std::string_view column) const {
    std::set<std::string> out;
    for (size_t r = 0; r < data.rows.size(); ++r) {
        if (const std::string* c = cell(r, column); c && !c->empty()) out.insert(*c);
    }
    return out;
}

const LoadedTables& LoadedTables::shipped() {
    // Built on the first call and shared from then on, so a later change to the environment
    // variable has no effect on it.
    static const LoadedTables tables(shippedDir());
    return tables;
}

std::filesystem::path LoadedTables::shippedDir() {
    const char* root = std::getenv("OZU_SOURCE_DIR");
    // Without the variable, the path is relative to the current directory.
    return std::filesystem::path(root ? root : ".") / "src" / "data" / "tables";
}

LoadedTables::LoadedTables(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    // A missing folder gives an empty set instead of an exception; requireTable then reports the
    // table it wanted as missing.
    if (!fs::is_directory(dir)) return;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        std::string name = entry.path().stem().string();
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // A ScriptError stops only its own file: the message is kept for requireTable and the
        // remaining files still load.
        try {
            LoadedTable t{name, decodeTable(text.str(), name), {}};
            // Assignment lets a later column replace an earlier one: keys a, b, a leave a at index
            // 2.
            for (size_t i = 0; i < t.data.keys.size(); ++i) t.columns[t.data.keys[i]] = i;
            tables_.emplace(name, std::move(t));
        } catch (const ScriptError& e) {
            errors_.emplace(name, e.what());
        }
    }
}

const LoadedTable* LoadedTables::table(std::string_view name) const {
    auto it = tables_.find(std::string(name));
    return it == tables_.end() ? nullptr : &it->second;
}

void CheckReport::fail(const LoadedTable& table, size_t row, std::string_view column,
                       const std::string& message) {
    const std::string& id = table.id(row);
    // Row index 4 with first cell 7 reads "row 5 (id 7)". The id part is left out when the first
    // cell is empty or the row has none.
    failures_.push_back(table.name + ", row " + std::to_string(row + 1) +
                        (id.empty() ? "" : " (id " + id + ")") + ", column " + std::string(column) + ": " +
                        message);
}

std::string CheckReport::text() const {
    std::string out;
    for (const auto& f : failures_) out += f + "\n";
    return out;
}

const LoadedTable* requireTable(const LoadedTables& tables, std::string_view name, CheckReport& report) {
    if (const LoadedTable* t = tables.table(name)) return t;
    auto err = tables.errors().find(std::string(name));
    // A file that exists but did not decode gives the decoder's message, so it is not mistaken for
    // a missing one.
    report.fail(err != tables.errors().end() ? err->second
                                             : "data table \"" + std::string(name) + "\" is missing");
    return nullptr;
}

void requireColumns(const LoadedTable& table, const std::vector<std::string>& columns, CheckReport& report) {
    for (const auto& c : columns) {
        if (!table.hasColumn(c)) report.fail(table.name + ": no column " + c);
    }
}

void requireFullRows(const LoadedTable& table, CheckReport& report) {
    for (size_t r = 0; r < table.data.rows.size(); ++r) {
        size_t n = table.data.rows[r].size();
        if (n < table.data.keys.size()) {
            // `n` is also the index of the first column without a cell: with 3 keys and 2 cells,
            // the failure names keys[2].
            report.fail(table, r, table.data.keys[n],
                        "row has " + std::to_string(n) + " cells for " +
                            std::to_string(table.data.keys.size()) + " keys");
        }
    }
}

void requireTranslated(const LoadedTables& tables, const LoadedTable& table, std::string_view column,
                       CheckReport& report) {
    const LoadedTable* tr = tables.table("translation_zh_tw");
    if (!tr) {
        report.fail("translation_zh_tw is missing");
        return;
    }
    // The key set is built anew on each call; a caller with many columns to check can build it
    // once and use the other overload.
    requireTranslated(tr->values("name"), table, column, report);
}

void requireTranslated(const std::set<std::string>& keys, const LoadedTable& table, std::string_view column,
                       CheckReport& report) {
    // Without this test an absent column would read as empty in every row and the rule would pass.
    if (!table.hasColumn(column)) {
        report.fail(table.name + ": no column " + std::string(column));
        return;
    }
    for (size_t r = 0; r < table.rowCount(); ++r) {
        const std::string& c = table.text(r, column);
        if (!c.empty() && !keys.count(c)) report.fail(table, r, column, "no translation for \"" + c + "\"");
    }
}

void requireReferences(const LoadedTable& from, std::string_view column, CellForm form, const LoadedTable& to,
                       std::string_view toColumn, CheckReport& report, const std::set<std::string>& ignore) {
    if (!from.hasColumn(column)) {
        report.fail(from.name + ": no column " + std::string(column));
        return;
    }
    // values() leaves out empty cells, so an empty name passes only through `ignore`.
    std::set<std::string> targets = to.values(toColumn);
    for (size_t r = 0; r < from.data.rows.size(); ++r) {
        const std::string* c = from.cell(r, column);
        // A short row has nothing to look up here; requireFullRows is the rule that reports it.
        if (!c) continue;
        std::vector<std::string> names =
            form == CellForm::SINGLE ? std::vector<std::string>{*c} : split(*c, "|");
        for (const auto& n : names) {
            // Each part of a list is judged alone, so one cell can add several failures.
            if (ignore.count(n) || targets.count(n)) continue;
            report.fail(from, r, column,
                        "\"" + n + "\" is not a " + std::string(toColumn) + " of " + to.name);
        }
    }
}

void requireUniqueKeys(const LoadedTable& table, std::string_view column, CheckReport& report) {
    std::map<std::string, size_t> seen;
    for (size_t r = 0; r < table.data.rows.size(); ++r) {
        const std::string* c = table.cell(r, column);
        if (!c) continue;
        // emplace keeps the first row seen, so with the same cell in rows 1, 4 and 6, both 4 and 6
        // are reported as repeating row 1. Empty cells count as equal to each other too.
        auto [it, fresh] = seen.emplace(*c, r);
        if (!fresh)
            report.fail(table, r, column, "\"" + *c + "\" repeats row " + std::to_string(it->second + 1));
    }
}

void requireKeys(const LoadedTable& table, const std::vector<std::string>& keys, CheckReport& report) {
    // Vector equality compares order as well as names, so two swapped columns fail.
    if (table.data.keys == keys) return;
    std::string want, have;
    for (const auto& k : keys) want += (want.empty() ? "" : ", ") + k;
    for (const auto& k : table.data.keys) have += (have.empty() ? "" : ", ") + k;
    report.fail(table.name + ": keys are [" + have + "], expected [" + want + "]");
}

void requireNumbered(const LoadedTable& table, std::string_view column, int64_t first, CheckReport& report,
                     std::optional<int64_t> last) {
    int64_t expected = first;
    for (size_t r = 0; r < table.rowCount(); ++r, ++expected) {
        const std::string& c = table.text(r, column);
        std::optional<double> n = parseNumber(c);
        if (!n || *n != double(expected)) {
            report.fail(table, r, column, "\"" + c + "\" where " + std::to_string(expected) + " belongs");
            // One gap would shift every later row, so only the first mismatch is reported, and the
            // check on `last` is skipped.
            return;
        }
    }
    // After the loop `expected` is one past the final number: three rows from 1 leave it at 4, so
    // the column ends at 3. An empty table ends at first - 1.
    if (last && expected - 1 != *last) {
        report.fail(table.name + ": column " + std::string(column) + " ends at " +
                    std::to_string(expected - 1) + ", expected " + std::to_string(*last));
    }
}

void requireGeneratedKeys(const std::set<std::string>& translations, const LoadedTable& table,
                          std::string_view column, const std::string& prefix, std::string_view idColumn,
                          CheckReport& report, const std::map<std::string, std::string>& exceptions) {
    if (!table.hasColumn(column)) {
        report.fail(table.name + ": no column " + std::string(column));
        return;
    }
    for (size_t r = 0; r < table.rowCount(); ++r) {
        const std::string& c = table.text(r, column);
        // Exceptions are looked up by the row's first cell, even when `idColumn` is another
        // column.
        auto ex = exceptions.find(table.id(r));
        // Prefix "item_" and id cell 12 give "item_12".
        const std::string want = ex != exceptions.end() ? ex->second : prefix + table.text(r, idColumn);
        if (c != want) {
            report.fail(table, r, column, "\"" + c + "\" where the key \"" + want + "\" belongs");
        } else if (!translations.count(c)) {
            report.fail(table, r, column, "no translation for \"" + c + "\"");
        }
    }
}

void requireRising(const LoadedTable& table, std::string_view column, CheckReport& report) {
    std::optional<double> before;
    for (size_t r = 0; r < table.rowCount(); ++r) {
        std::optional<double> n = parseNumber(table.text(r, column));
        if (!n) {
            report.fail(table, r, column, "\"" + table.text(r, column) + "\" is not a number");
        } else if (before && *n <= *before) {
            report.fail(table, r, column, "does not rise above the row before");
        }
        // A cell that is not a number leaves the last number in place for the next comparison. A
        // number that fell still becomes the new mark: 1, 5, 3, 4 reports only the 3.
        if (n) before = n;
    }
}

void requireParallel(const LoadedTable& table, std::string_view column, std::string_view other,
                     CheckReport& report) {
    for (size_t r = 0; r < table.rowCount(); ++r) {
        // Only the item counts are compared, not the items; an absent cell is split as an empty
        // string.
        size_t a = split(table.text(r, column), "|").size();
        size_t b = split(table.text(r, other), "|").size();
        if (a != b) {
            report.fail(table, r, other,
                        "has " + std::to_string(b) + " items where " + std::string(column) + " has " +
                            std::to_string(a));
        }
    }
}

}  // namespace ozu::test
