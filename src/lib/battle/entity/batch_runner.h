#pragma once

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "lib/battle/entity/text_buffer.h"
#include "lib/battle/tables/battle_tables.h"
#include "lib/battle/utils/world_arena.h"

namespace battle {

using batch_clock = std::chrono::steady_clock;

// Where a batch's threads spent their time, in seconds, for the benchmarks.
struct batch_stats {
    double wall = 0;
    double reader_wait = 0;           // for room: the writer is behind
    double writer_wait = 0;           // for the next answer in input order
    std::vector<double> worker_busy;  // answering lines, per worker
    std::vector<double> worker_wait;  // for a line to answer, per worker
};

struct batch_options {
    int threads = 1;
    std::optional<int64_t> seed;   // for requests that carry none
    batch_stats* stats = nullptr;  // filled in at the end when given
};

// One fight request as JSON text to one answer line. A request that fails gets
// {"error": ...}, `failed` is set and the reasons are added to `diagnostics`.
std::string answer_request(const tables_ptr& tables, const std::string& text, std::optional<int64_t> seed,
                           bool& failed, std::string& diagnostics);
// The same into `answer`, whose old text goes and whose room is kept for the next line.
// arena: lent to the fight's world, which is gone on return.
void answer_request(const tables_ptr& tables, const std::string& text, std::optional<int64_t> seed,
                    text_buffer& answer, bool& failed, std::string& diagnostics,
                    world_arena* arena = nullptr);

// Answers every non-blank line of `in` with one line on `out`, in input order; a line's
// diagnostics go to `err` just before its answer. Workers answer lines side by side, each
// taking the next line when it is free, and each answer is written as soon as it and every
// earlier one are done, so a slow line holds back only the lines after it. Returns false when any line
// failed; that line still gets its error line.
bool run_batch(const tables_ptr& tables, const batch_options& options, std::istream& in, std::ostream& out,
               std::ostream& err);

}  // namespace battle
