#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ozu {

// A reader's rows by numeric key, with the keys in file order. A later row with a key already
// seen replaces the earlier one (nothing merged) and is listed again, as the readers take repeats.
template <typename Row>
class KeyedRows {
public:
    Row& put(int64_t id, Row row) {
        ids_.push_back(id);
        if (id > maxId_) maxId_ = id;
        auto [it, added] = rows_.insert_or_assign(id, std::move(row));
        if (added) distinct_.push_back(id);
        return it->second;
    }

    const Row* find(int64_t id) const {
        auto it = rows_.find(id);
        return it == rows_.end() ? nullptr : &it->second;
    }
    bool has(int64_t id) const { return rows_.count(id) != 0; }

    // A field of the row, or the fallback for a key without a row.
    template <typename T, typename U>
    T get(int64_t id, T Row::*field, U fallback) const {
        const Row* row = find(id);
        return row ? row->*field : T(fallback);
    }
    // A field that may be unset: its value, else the fallback (also for a key without a row).
    template <typename T, typename U>
    T get(int64_t id, std::optional<T> Row::*field, U fallback) const {
        const Row* row = find(id);
        return row && (row->*field) ? *(row->*field) : T(fallback);
    }
    // The row's own field, or `fallback` for a key without a row. The fallback is returned by
    // reference, so it must outlive the caller's use (a static, such as emptyText()).
    template <typename T>
    const T& ref(int64_t id, T Row::*field, const T& fallback) const {
        const Row* row = find(id);
        return row ? row->*field : fallback;
    }
    // A copy of the field, or nothing for a key without a row.
    template <typename T>
    std::optional<T> opt(int64_t id, T Row::*field) const {
        const Row* row = find(id);
        return row ? std::optional<T>(row->*field) : std::nullopt;
    }
    // The row's own field, or nothing for a key without a row.
    template <typename T>
    const T* ptr(int64_t id, T Row::*field) const {
        const Row* row = find(id);
        return row ? &(row->*field) : nullptr;
    }

    // Every key as read, a repeated one again.
    const std::vector<int64_t>& ids() const { return ids_; }
    // Each key once, in the order first read.
    const std::vector<int64_t>& distinctIds() const { return distinct_; }
    // The largest key; 0 when there is none above 0.
    int64_t maxId() const { return maxId_; }
    const std::unordered_map<int64_t, Row>& rows() const { return rows_; }

private:
    std::unordered_map<int64_t, Row> rows_;
    std::vector<int64_t> ids_;
    std::vector<int64_t> distinct_;
    int64_t maxId_ = 0;
};

// The empty text that text getters answer for a key without a row.
inline const std::string& emptyText() {
    static const std::string empty;
    return empty;
}

// A getter that needs a row was asked for a key without one: it answers its default and says so.
void logMissingRow(std::string_view table, std::string_view getter, int64_t id);

}  // namespace ozu
