#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/battle/tables/cells.h"

namespace battle {

// Column names to positions. Every row looks up the same few dozen names, so a look-up
// hashes a name's ends and length, no more, and compares the whole name on a hit.
class column_index {
public:
    // A repeated name names its last column, as a map filled in key order would.
    void add(std::string name, size_t position);
    // The position of a column; npos for a name the table lacks.
    size_t find(std::string_view name) const {
        const uint32_t s = number_of(name);
        return s ? positions_[s - 1] : npos;
    }
    static constexpr size_t npos = size_t(-1);

private:
    static uint64_t load(const char* at, size_t bytes) {
        uint64_t v = 0;
        std::memcpy(&v, at, bytes);
        return v;
    }
    static uint64_t hash(std::string_view name) {
        // Names that share a start differ at the end ("interval0".."interval4"), so both ends count.
        const size_t n = name.size();
        uint64_t head = 0, tail = 0;
        if (n >= 8) {
            head = load(name.data(), 8);
            tail = load(name.data() + n - 8, 8);
        } else if (n >= 4) {
            head = load(name.data(), 4);
            tail = load(name.data() + n - 4, 4);
        } else {
            for (size_t i = 0; i < n; ++i) head = (head << 8) | static_cast<unsigned char>(name[i]);
        }
        const uint64_t h = head * 0x9E3779B97F4A7C15ull ^ (tail + n) * 0xC2B2AE3D27D4EB4Full;
        return h ^ (h >> 31);
    }
    // Short names compare as a word or two without a library call.
    static bool same(std::string_view a, std::string_view b) {
        const size_t n = a.size();
        if (n != b.size()) return false;
        if (n >= 8)
            return load(a.data(), 8) == load(b.data(), 8) &&
                   load(a.data() + n - 8, 8) == load(b.data() + n - 8, 8) &&
                   (n <= 16 || std::memcmp(a.data() + 8, b.data() + 8, n - 16) == 0);
        if (n >= 4)
            return load(a.data(), 4) == load(b.data(), 4) &&
                   load(a.data() + n - 4, 4) == load(b.data() + n - 4, 4);
        return a == b;
    }
    // The name's number (its index + 1), or 0 for a name not added.
    uint32_t number_of(std::string_view name) const {
        if (slots_.empty()) return 0;
        for (size_t k = hash(name) & mask_;; k = (k + 1) & mask_) {
            const uint32_t s = slots_[k];
            if (!s || same(names_[s - 1], name)) return s;
        }
    }
    void place(uint32_t name);

    std::vector<std::string> names_;
    std::vector<size_t> positions_;
    std::vector<uint32_t> slots_;  // names' numbers, 0 where free
    size_t mask_ = 0;
};

// One row of a data table: each key maps to the cell at its position. Cells stay as
// stored ("::" untouched); a cell missing at the end of a short row is absent, and
// cells beyond the keys are ignored. A row and its cells are only good during the
// callback that hands them over.
class table_row {
public:
    table_row(const column_index* index, const std::vector<cell_ref>* cells) : index_(index), cells_(cells) {}
    // The cell of a column; absent for a short row or a column the table lacks.
    cell_ref operator[](std::string_view key) const {
        const size_t at = index_->find(key);
        return at < cells_->size() ? (*cells_)[at] : cell_ref();
    }

private:
    const column_index* index_;
    const std::vector<cell_ref>* cells_;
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
