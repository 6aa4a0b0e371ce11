#include "lib/battle/entity/batch_runner.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "lib/battle/config/battle_error.h"
#include "lib/battle/entity/admin_server.h"
#include "lib/battle/entity/input_check.h"

namespace battle {

void answer_request(const tables_ptr& tables, const std::string& text, std::optional<int64_t> seed,
                    text_buffer& answer, bool& failed, std::string& diagnostics, world_arena* arena) {
    answer.clear();
    try {
        nlohmann::json request = nlohmann::json::parse(text, nullptr, false);
        if (request.is_discarded()) throw battle_error("the fight request is not valid JSON");
        collected_diagnostics log(severity::error);
        const bool fought = append_fight_answer(answer, tables, request, seed, &log, arena);
        diagnostics += log.text;
        if (!fought) {
            failed = true;
            answer.append(nlohmann::json{{"error", "the battle failed"}}.dump());
        }
    } catch (const std::exception& e) {
        diagnostics += std::string("ozu-battle: ") + e.what() + "\n";
        failed = true;
        answer.clear();
        answer.append(nlohmann::json{{"error", e.what()}}.dump());
    }
}

std::string answer_request(const tables_ptr& tables, const std::string& text, std::optional<int64_t> seed,
                           bool& failed, std::string& diagnostics) {
    text_buffer answer;
    answer_request(tables, text, seed, answer, failed, diagnostics);
    return answer.str();
}

namespace {

// One line of `in` without its end into `line`; false at the end of the input. A line over
// `most` bytes keeps only its first `most` bytes, and `too_long` is set.
bool read_line(std::istream& in, std::string& line, size_t most, bool& too_long) {
    line.clear();
    too_long = false;
    if (!in.good()) return false;
    char chunk[1 << 16];
    size_t total = 0;
    bool any = false;
    for (;;) {
        in.getline(chunk, sizeof chunk);
        const auto got = static_cast<size_t>(in.gcount());
        any = any || got > 0;
        const bool ended = in.good();  // the newline was read, and counted
        const size_t stored = ended ? got - 1 : got;
        total += stored;
        if (line.size() < most) line.append(chunk, std::min(stored, most - line.size()));
        if (ended || in.eof()) break;
        in.clear();  // the chunk was full: the line goes on
    }
    too_long = total > most;
    return any;
}

// A count one thread bumps and another waits on.
void bump(std::atomic<uint32_t>& count, uint32_t to) {
    count.store(to, std::memory_order_release);
    count.notify_one();
}
// Blocks while `count` still reads `seen`, adding the time it waited.
void wait_while(std::atomic<uint32_t>& count, uint32_t seen, batch_clock::duration& waited) {
    if (count.load(std::memory_order_acquire) != seen) return;
    const auto start = batch_clock::now();
    while (count.load(std::memory_order_acquire) == seen) count.wait(seen, std::memory_order_acquire);
    waited += batch_clock::now() - start;
}

// One worker's lines. The reader fills the lane's slots in turn, its worker answers them
// in turn, and the writer writes them in turn; each count is written by one thread only,
// so no line needs a lock or a count that the workers share. A slot keeps its request's
// and answer's room for the lines after it, so a worker writes each answer into memory it
// has used before, and the writer puts it out from there, uncopied.
class lane {
public:
    static constexpr uint32_t slots = 8;

    struct slot {
        std::string request;
        size_t line = 0;  // its number in the input, from 1; 0 marks the end of the input
        bool too_long = false;
        text_buffer answer;
        std::string diagnostics;
        bool failed = false;
    };

    // Reader: whether a slot is free, how many lines wait for the worker or are with it,
    // and the next slot to read a line into once one is free.
    bool has_room() const { return filled_ - written_.load(std::memory_order_acquire) < slots; }
    uint32_t pending() const { return filled_ - answered_.load(std::memory_order_acquire); }
    slot& blank() { return ring_[filled_ % slots]; }
    void push() { bump(filled_shared_, ++filled_); }

    // Worker: the next line to answer.
    slot& take(batch_clock::duration& waited) {
        wait_while(filled_shared_, taken_, waited);
        return ring_[taken_ % slots];
    }
    void finish() { bump(answered_, ++taken_); }

    // Writer: the next line in this lane once answered; `idle` runs first if it must wait.
    template <class F>
    slot& next(F&& idle, batch_clock::duration& waited) {
        if (answered_.load(std::memory_order_acquire) == read_) {
            idle();
            wait_while(answered_, read_, waited);
        }
        return ring_[read_ % slots];
    }
    void written() {
        ++read_;
        written_.store(read_, std::memory_order_release);
    }

private:
    std::array<slot, slots> ring_;
    // Each count on a cache line of its own, beside what its one writer keeps.
    alignas(64) uint32_t filled_ = 0;  // the reader's own copy
    std::atomic<uint32_t> filled_shared_{0};
    alignas(64) uint32_t taken_ = 0;
    std::atomic<uint32_t> answered_{0};
    alignas(64) uint32_t read_ = 0;
    std::atomic<uint32_t> written_{0};
};

// The lane of each line in input order, from the reader to the writer, and the writer's
// count of lines written, which the reader waits on when every lane is full.
class line_order {
public:
    static constexpr uint16_t end = 0xffff;

    explicit line_order(size_t lanes) : lanes_(lanes * lane::slots + 1) {}

    // Reader. Never full: a line is sent only to a lane with a free slot, and a slot is
    // freed only once its line is written.
    void push(uint16_t lane_index) {
        lanes_[sent_ % lanes_.size()] = lane_index;
        bump(sent_shared_, ++sent_);
    }
    uint32_t progress() const { return written_.load(std::memory_order_acquire); }
    void wait_for_progress(uint32_t seen, batch_clock::duration& waited) {
        wait_while(written_, seen, waited);
    }

    // Writer.
    template <class F>
    uint16_t next(F&& idle, batch_clock::duration& waited) {
        if (sent_shared_.load(std::memory_order_acquire) == read_) {
            idle();
            wait_while(sent_shared_, read_, waited);
        }
        return lanes_[read_++ % lanes_.size()];
    }
    void written() { bump(written_, ++lines_written_); }

private:
    std::vector<uint16_t> lanes_;
    alignas(64) uint32_t sent_ = 0;
    std::atomic<uint32_t> sent_shared_{0};
    alignas(64) uint32_t read_ = 0;
    uint32_t lines_written_ = 0;
    std::atomic<uint32_t> written_{0};
};

}  // namespace

bool run_batch(const tables_ptr& tables, const batch_options& options, std::istream& in, std::ostream& out,
               std::ostream& err) {
    const auto started = batch_clock::now();
    // The order keeps lane numbers below its end mark.
    const size_t workers = static_cast<size_t>(std::clamp(options.threads, 1, 4096));
    std::vector<std::unique_ptr<lane>> lanes;
    for (size_t t = 0; t < workers; ++t) lanes.push_back(std::make_unique<lane>());
    std::vector<batch_clock::duration> worker_waits(workers), worker_busy(workers);
    batch_clock::duration reader_wait{}, writer_wait{};
    std::vector<std::thread> pool;
    for (size_t t = 0; t < workers; ++t)
        pool.emplace_back([&, t] {
            lane& mine = *lanes[t];
            // One arena for all of this worker's battles: once it has grown to a battle's
            // size, a battle takes its objects from it without calling the heap.
            world_arena arena;
            batch_clock::duration waited{}, busy{};
            for (;;) {
                lane::slot& s = mine.take(waited);
                if (s.line == 0) {
                    mine.finish();
                    break;
                }
                const auto start = batch_clock::now();
                s.failed = false;
                s.diagnostics.clear();
                if (s.too_long) {
                    // Refused unread: a line this long costs many times its size once parsed.
                    const std::string why = "line " + std::to_string(s.line) + " is longer than " +
                                            std::to_string(limits::report_bytes) + " bytes";
                    s.diagnostics += "ozu-battle: " + why + "\n";
                    s.answer.clear();
                    s.answer.append(nlohmann::json{{"error", why}}.dump());
                    s.failed = true;
                } else {
                    answer_request(tables, s.request, options.seed, s.answer, s.failed, s.diagnostics,
                                   &arena);
                }
                arena.reset();
                busy += batch_clock::now() - start;
                mine.finish();
            }
            worker_waits[t] = waited;
            worker_busy[t] = busy;
        });
    bool all_good = true;
    line_order order(workers);
    std::thread writer([&] {
        const auto idle = [&] {
            out.flush();
            err.flush();
        };
        for (;;) {
            const uint16_t k = order.next(idle, writer_wait);
            if (k == line_order::end) break;
            lane& from = *lanes[k];
            const lane::slot& s = from.next(idle, writer_wait);
            err << s.diagnostics;
            out.write(s.answer.data(), static_cast<std::streamsize>(s.answer.size()));
            out.put('\n');
            all_good = all_good && !s.failed;
            from.written();
            order.written();
        }
        idle();
    });
    // Each line goes to the lane with the fewest lines waiting, of those with a free slot:
    // a worker that falls behind, or that the machine holds back, is given fewer. Ties go
    // round, so the lanes start even.
    size_t turn = 0;
    const auto lane_with_room = [&](size_t only = SIZE_MAX) -> size_t {
        for (uint32_t seen = order.progress();; seen = order.progress()) {
            size_t best = SIZE_MAX;
            uint32_t fewest = UINT32_MAX;
            for (size_t j = 0; j < workers; ++j) {
                const size_t k = only != SIZE_MAX ? only : (turn + j) % workers;
                if (lanes[k]->has_room() && lanes[k]->pending() < fewest) {
                    best = k;
                    fewest = lanes[k]->pending();
                }
                if (only != SIZE_MAX || fewest == 0) break;
            }
            if (best != SIZE_MAX) return best;
            order.wait_for_progress(seen, reader_wait);
        }
    };
    // Reading must not flush the output from this thread while the writer writes it.
    std::ostream* const tied = in.tie(nullptr);
    size_t line = 0;
    for (;;) {
        const size_t k = lane_with_room();
        lane::slot& s = lanes[k]->blank();
        if (!read_line(in, s.request, limits::report_bytes, s.too_long)) break;
        s.line = ++line;
        if (!s.too_long && s.request.find_first_not_of(" \t\r") == std::string::npos) continue;
        lanes[k]->push();
        order.push(static_cast<uint16_t>(k));
        turn = k + 1;
    }
    // Every worker stops at a slot of line 0; the writer at the end of the order.
    for (size_t t = 0; t < workers; ++t) {
        lanes[lane_with_room(t)]->blank().line = 0;
        lanes[t]->push();
    }
    order.push(line_order::end);
    in.tie(tied);
    for (auto& t : pool) t.join();
    writer.join();
    if (options.stats) {
        auto seconds = [](batch_clock::duration d) { return std::chrono::duration<double>(d).count(); };
        batch_stats& st = *options.stats;
        st.wall = seconds(batch_clock::now() - started);
        st.reader_wait = seconds(reader_wait);
        st.writer_wait = seconds(writer_wait);
        st.worker_busy.clear();
        st.worker_wait.clear();
        for (size_t t = 0; t < workers; ++t) {
            st.worker_busy.push_back(seconds(worker_busy[t]));
            st.worker_wait.push_back(seconds(worker_waits[t]));
        }
    }
    return all_good;
}

}  // namespace battle
