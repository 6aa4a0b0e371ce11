#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ozu {

// A reader's rows by numeric key, with the getter forms most readers share: a key without a row
// (or a cell that held no number) gives the getter's default. A later row with the same key
// replaces the earlier one (nothing merged) and is listed again in `ids`.
template <class Row>
class RowsById {
public:
    Row& replace(int64_t id) {
        ids_.push_back(id);
        if (id > maxId_) maxId_ = id;
        auto [it, added] = rows_.try_emplace(id);
        if (added) {
            firstSeen_.push_back(id);
        } else {
            it->second = Row{};
        }
        return it->second;
    }

    const Row* find(int64_t id) const {
        auto it = rows_.find(id);
        return it == rows_.end() ? nullptr : &it->second;
    }
    const std::map<int64_t, Row>& all() const { return rows_; }
    size_t size() const { return rows_.size(); }
    // Every key as read, a repeated one again.
    const std::vector<int64_t>& ids() const { return ids_; }
    // Each key once, in the order first read.
    const std::vector<int64_t>& distinctIds() const { return firstSeen_; }
    // The largest key; 0 when there is none above 0.
    int64_t maxId() const { return maxId_; }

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
    // A field converted when the row was read (a flag, a number with its default in place).
    template <class T, class U>
    T value(int64_t id, T Row::*field, U fallback) const {
        const Row* row = find(id);
        return row ? row->*field : T(fallback);
    }
    // The row's own field, or nothing for a key without a row.
    template <class T>
    const T* ptr(int64_t id, T Row::*field) const {
        const Row* row = find(id);
        return row ? &(row->*field) : nullptr;
    }

private:
    std::map<int64_t, Row> rows_;
    std::vector<int64_t> ids_;
    std::vector<int64_t> firstSeen_;
    int64_t maxId_ = 0;
};

// A getter that needs a row was asked for a key without one: it answers its default and says so.
void logMissingRow(std::string_view table, std::string_view getter, int64_t id);

}  // namespace ozu
