#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lib/battle/tables/cells.h"
#include "lib/battle/tables/threads_apart.h"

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
// With several folders each table is looked up on its own, the first folder that has the file
// winning, so an update may replace any one table and leave the others packaged.
class table_source {
public:
    explicit table_source(std::filesystem::path dir) : dirs_{std::move(dir)} {}
    explicit table_source(std::vector<std::filesystem::path> dirs) : dirs_(std::move(dirs)) {}
    const std::vector<std::filesystem::path>& dirs() const { return dirs_; }

    // Parses the table and calls back once per row in file order; nothing is kept.
    // A missing or malformed table stops with a battle_error.
    void parseRow(std::string_view name, const std::function<void(const table_row&)>& callback) const;
    // The whole text of a table, and in `path` the file's name as errors give it. A missing
    // table stops with a battle_error.
    std::string read_text(std::string_view name, std::string& path) const;

private:
    std::vector<std::filesystem::path> dirs_;
};

// The text of a table file row by row, as parseRow reads it; `where` names it in errors.
void parse_table_text(std::string_view text, const std::string& where,
                      const std::function<void(const table_row&)>& callback);

// Part of a table's rows: from the row starting at `from` (0: the first) up to the one starting
// at `to` (npos: the end). The table's keys are read as well. The positions are guesses: when
// `to` is not where a row starts, the run reads on to the end, as parse_table_text would.
class table_run {
public:
    table_run(std::string_view text, std::string where, size_t from, size_t to)
        : text_(text), where_(std::move(where)), from_(from), to_(to) {}
    // Reads the run's rows as parse_table_text reads them, with its errors.
    void parse(const std::function<void(const table_row&)>& callback);
    // Whether the run stopped where the next begins; false when it read on to the end or stopped
    // at an error.
    bool reached_end() const { return reached_; }

private:
    std::string_view text_;
    std::string where_;
    size_t from_, to_;
    bool reached_ = false;
};

// Where a table text may be cut into `runs` runs: up to runs - 1 guessed row starts, in order,
// each the first that looks like one after an even share of the text.
std::vector<size_t> guess_row_cuts(std::string_view text, size_t runs);

// Reads a table text in runs cut at `cuts` (offsets in increasing order), the first run on this
// thread and each other on one of its own: `read_run(table_run&)` parses one run into a Result.
// The Results come back in row order up to the run that read on to the end or stopped at an
// error, so that together they hold what one run over all the rows gives; an exception from a
// run is thrown only if the runs before it reached their ends.
template <class Result, class ReadRun>
std::vector<Result> read_runs_at(std::string_view text, const std::string& where,
                                 const std::vector<size_t>& cuts, ReadRun read_run) {
    std::vector<table_run> runs;
    for (size_t k = 0; k <= cuts.size(); ++k)
        runs.emplace_back(text, where, k == 0 ? 0 : cuts[k - 1],
                          k < cuts.size() ? cuts[k] : std::string_view::npos);
    threads_apart apart;  // every run ends before the runs and the text go
    std::vector<std::future<Result>> later;
    for (size_t k = 1; k < runs.size(); ++k)
        later.push_back(apart.start([&read_run, &run = runs[k]] { return read_run(run); }));
    std::vector<Result> out;
    out.push_back(read_run(runs[0]));
    for (size_t k = 0; k < later.size() && runs[k].reached_end(); ++k) out.push_back(later[k].get());
    return out;
}

// A table read as read_runs_at reads it, in up to `runs` runs cut where guess_row_cuts guesses.
// A missing table stops with a battle_error.
template <class Result, class ReadRun>
std::vector<Result> read_in_runs(const table_source& src, std::string_view name, size_t runs,
                                 ReadRun read_run) {
    std::string where;
    const std::string text = src.read_text(name, where);
    return read_runs_at<Result>(text, where, guess_row_cuts(text, runs), read_run);
}

// Base of the battle table readers.
class table {
public:
    virtual ~table() = default;
};

}  // namespace battle
