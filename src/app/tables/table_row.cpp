/*
 * Answers a reader's questions about one row by column name. TableColumns turns the name into a
 * position, and TableRow reads the cell there and converts it. The columns object is shared by a
 * table's rows and remembers the order of look-ups even through const calls, so it must not be
 * used from two threads at once.
 */
#include "app/tables/table_row.h"

#include <cmath>

#include "app/core/cell_functions.h"
#include "app/core/script_error.h"

namespace ozu {

TableColumns::TableColumns(const std::vector<std::string>& keys) {
    for (size_t i = 0; i < keys.size(); ++i) positions_[keys[i]] = i;
}

// Reached when the remembered name differs or the turn is new. The hashed answer replaces that
// turn, npos included, so an absent column also costs one comparison in the next row.
size_t TableColumns::learn(std::string_view name) const {
    auto it = positions_.find(name);
    const size_t position = it == positions_.end() ? npos : it->second;
    if (turn_ < turns_.size()) {
        turns_[turn_].name.assign(name);
        turns_[turn_].position = position;
    } else {
        turns_.push_back({std::string(name), position});
    }
    ++turn_;
    return position;
}

const std::string* TableRow::find(std::string_view column) const {
    const size_t at = columns_.find(column);
    return at == TableColumns::npos ? nullptr : &cells_[at];
}

const std::string& TableRow::text(std::string_view column) const {
    static const std::string empty;
    const std::string* cell = find(column);
    return cell ? *cell : empty;
}

// An absent column and an unreadable cell both give nothing, so a caller that must tell them apart
// needs has() or find().
std::optional<double> TableRow::number(std::string_view column) const {
    const std::string* cell = find(column);
    return cell ? parseNumber(*cell) : std::nullopt;
}

std::vector<double> TableRow::numbers(std::string_view column) const {
    return splitToNumber(text(column), "|");
}

int64_t TableRow::key(std::string_view column) const {
    std::optional<double> n = number(column);
    // Keys far beyond 2^53 would not round-trip; no table has such ids.
    if (!n || *n != std::floor(*n) || std::fabs(*n) > 9007199254740992.0) {
        throw ScriptError("data table \"" + std::string(table_) + "\", row " + std::to_string(index_) +
                          ", column " + std::string(column) + ": key \"" + text(column) +
                          "\" is not a whole number");
    }
    // The check above keeps this cast in range: 12.5, NaN and infinity have all thrown by now.
    return static_cast<int64_t>(*n);
}

const std::string& TableRow::textKey(std::string_view column) const {
    const std::string* cell = find(column);
    if (!cell)
        throw ScriptError("data table \"" + std::string(table_) + "\" has no key column " +
                          std::string(column));
    return *cell;
}

}  // namespace ozu
