#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ozu {

// A reader's rows by numeric key, with the getter forms most readers share: a key without a row
// (or a cell that held no number) gives the getter's default. A later row with the same key
// replaces the earlier one.
template <class Row>
class RowsById {
public:
    Row& replace(int64_t id) {
        Row& row = rows_[id];
        row = Row{};
        return row;
    }

    const Row* find(int64_t id) const {
        auto it = rows_.find(id);
        return it == rows_.end() ? nullptr : &it->second;
    }
    const std::map<int64_t, Row>& all() const { return rows_; }
    size_t size() const { return rows_.size(); }

    double number(int64_t id, std::optional<double> Row::*field, double fallback) const {
        const Row* row = find(id);
        return row && row->*field ? *(row->*field) : fallback;
    }
    std::optional<double> maybe(int64_t id, std::optional<double> Row::*field) const {
        const Row* row = find(id);
        return row ? row->*field : std::nullopt;
    }
    // True only when the cell is the number 1.
    bool flag(int64_t id, std::optional<double> Row::*field) const { return maybe(id, field) == 1.0; }
    const std::string& text(int64_t id, std::string Row::*field) const {
        static const std::string empty;
        const Row* row = find(id);
        return row ? row->*field : empty;
    }
    template <class T>
    const std::vector<T>& list(int64_t id, std::vector<T> Row::*field) const {
        static const std::vector<T> empty;
        const Row* row = find(id);
        return row ? row->*field : empty;
    }

private:
    std::map<int64_t, Row> rows_;
};

}  // namespace ozu
