#include "lib/battle/entity/batch_runner.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <deque>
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

// Blocks while `count` still reads `seen` or less, adding the time it waited.
void wait_past(std::atomic<uint64_t>& count, uint64_t seen, batch_clock::duration& waited) {
    uint64_t now = count.load(std::memory_order_acquire);
    if (now > seen) return;
    const auto start = batch_clock::now();
    for (; now <= seen; now = count.load(std::memory_order_acquire))
        count.wait(now, std::memory_order_acquire);
    waited += batch_clock::now() - start;
}

// The buffers a worker writes its answers into, its own: an answer stays in its buffer until
// the writer has put it out, from there, uncopied. The writer puts out a worker's answers in
// the order the worker wrote them (its tickets only grow), so the worker takes back its oldest
// buffers as the writer's count of them grows, and writes the next answer into the one it had
// back last, still in its cache. A worker holds about as many buffers as it has answers
// waiting, not one for every line in flight.
class answer_buffers {
public:
    // Worker: the buffer for its next answer.
    text_buffer& next() {
        const uint64_t out = written_.load(std::memory_order_acquire);
        for (; taken_back_ < out; ++taken_back_) {
            spare_.push_back(std::move(waiting_.front()));
            waiting_.pop_front();
        }
        if (spare_.empty()) spare_.push_back(std::make_unique<text_buffer>());
        waiting_.push_back(std::move(spare_.back()));
        spare_.pop_back();
        return *waiting_.back();
    }
    // Writer: the oldest answer of this worker is out. Only the writer writes the count.
    void written() {
        written_.store(written_.load(std::memory_order_relaxed) + 1, std::memory_order_release);
    }

private:
    std::deque<std::unique_ptr<text_buffer>> waiting_;  // oldest first
    std::vector<std::unique_ptr<text_buffer>> spare_;
    uint64_t taken_back_ = 0;
    alignas(64) std::atomic<uint64_t> written_{0};
};

// The lines in flight, a ring of slots by ticket: the reader fills them in input order,
// each worker takes the next ticket and answers its slot, and the writer puts the answers
// out in ticket order, from the worker's buffer the slot names. A line is no worker's until one takes it,
// so a worker the machine holds back holds only the line it is on; the others go on until
// the ring is full. No line takes a lock: the workers share one count, of tickets taken,
// and every other count is written by one thread. A slot keeps its request's room for the lines
// after it.
class line_ring {
public:
    struct slot {
        std::string request;
        size_t line = 0;  // its number in the input, from 1; 0 marks the end of the input
        bool too_long = false;
        text_buffer* answer = nullptr;  // the answer and its line's end, in `owner`'s buffer
        answer_buffers* owner = nullptr;
        std::string diagnostics;
        bool failed = false;
        std::atomic<uint32_t> answered{0};  // its ticket + 1 (low bits) once answered
    };

    explicit line_ring(size_t size) : slots_(size) {}

    // Reader. When the ring is full it waits for a quarter of it to be written out, so it
    // wakes once for many lines instead of once a line, taking a core from a worker each time
    // on a busy machine. The writer always gets that far: at most one end mark a worker, a
    // sixteenth of the ring, holds it back.
    slot& blank(batch_clock::duration& waited) {
        if (filled_ >= slots_.size() + written_.load(std::memory_order_acquire)) wait_for_room(waited);
        return at(filled_);
    }
    void push() {
        filled_shared_.store(++filled_, std::memory_order_release);
        filled_shared_.notify_all();
    }

    // Worker: a ticket, and its slot once the reader has filled it.
    uint64_t take() { return tickets_.fetch_add(1, std::memory_order_relaxed); }
    slot& filled(uint64_t ticket, batch_clock::duration& waited) {
        wait_past(filled_shared_, ticket, waited);
        return at(ticket);
    }
    static void answered(slot& s, uint64_t ticket) {
        s.answered.store(static_cast<uint32_t>(ticket + 1), std::memory_order_release);
        s.answered.notify_one();
    }

    // Writer: the slot of the next ticket once filled, then once answered; `idle` runs
    // first whenever it must wait.
    template <class F>
    slot& next_filled(F&& idle, batch_clock::duration& waited) {
        if (filled_shared_.load(std::memory_order_acquire) <= written_count_) {
            idle();
            wait_past(filled_shared_, written_count_, waited);
        }
        return at(written_count_);
    }
    template <class F>
    void wait_answered(slot& s, F&& idle, batch_clock::duration& waited) {
        const auto mark = static_cast<uint32_t>(written_count_ + 1);
        if (s.answered.load(std::memory_order_acquire) == mark) return;
        idle();
        const auto start = batch_clock::now();
        for (uint32_t now = s.answered.load(std::memory_order_acquire); now != mark;
             now = s.answered.load(std::memory_order_acquire))
            s.answered.wait(now, std::memory_order_acquire);
        waited += batch_clock::now() - start;
    }
    // The reader's wish and the writer's count are each stored before the other is read, so
    // one of the two sees the other's: the bell is never missed.
    void written() {
        const uint64_t n = ++written_count_;
        written_.store(n, std::memory_order_seq_cst);
        if (n >= room_wanted_.load(std::memory_order_seq_cst)) {
            room_bell_.fetch_add(1, std::memory_order_release);
            room_bell_.notify_one();
        }
    }

private:
    slot& at(uint64_t ticket) { return slots_[ticket % slots_.size()]; }

    void wait_for_room(batch_clock::duration& waited) {
        const auto start = batch_clock::now();
        const uint64_t want = filled_ - slots_.size() + std::max<size_t>(1, slots_.size() / 4);
        for (;;) {
            const uint32_t bell = room_bell_.load(std::memory_order_acquire);
            room_wanted_.store(want, std::memory_order_seq_cst);
            if (written_.load(std::memory_order_seq_cst) >= want) break;
            room_bell_.wait(bell, std::memory_order_acquire);
        }
        room_wanted_.store(UINT64_MAX, std::memory_order_relaxed);
        waited += batch_clock::now() - start;
    }

    std::vector<slot> slots_;
    // Each count on a cache line of its own, beside what its one writer keeps.
    alignas(64) uint64_t filled_ = 0;  // the reader's own copy
    std::atomic<uint64_t> filled_shared_{0};
    alignas(64) std::atomic<uint64_t> tickets_{0};
    alignas(64) uint64_t written_count_ = 0;  // the writer's own copy
    std::atomic<uint64_t> written_{0};
    alignas(64) std::atomic<uint64_t> room_wanted_{UINT64_MAX};  // the reader's: the count it waits for
    std::atomic<uint32_t> room_bell_{0};                         // rung by the writer when it is reached
};

}  // namespace

bool run_batch(const tables_ptr& tables, const batch_options& options, std::istream& in, std::ostream& out,
               std::ostream& err) {
    const auto started = batch_clock::now();
    const size_t workers = static_cast<size_t>(std::max(1, options.threads));
    // 16 lines a worker: room for the others to go on while one is held back.
    line_ring ring(workers * 16);
    std::vector<batch_clock::duration> worker_waits(workers), worker_busy(workers);
    batch_clock::duration reader_wait{}, writer_wait{};
    std::vector<std::thread> pool;
    std::vector<std::unique_ptr<answer_buffers>> answers;
    for (size_t t = 0; t < workers; ++t) answers.push_back(std::make_unique<answer_buffers>());
    for (size_t t = 0; t < workers; ++t)
        pool.emplace_back([&, t] {
            // One arena for all of this worker's battles: once it has grown to a battle's
            // size, a battle takes its objects from it without calling the heap.
            world_arena arena;
            answer_buffers& mine = *answers[t];
            batch_clock::duration waited{}, busy{};
            for (;;) {
                const uint64_t ticket = ring.take();
                line_ring::slot& s = ring.filled(ticket, waited);
                if (s.line == 0) break;  // one end mark for each worker
                const auto start = batch_clock::now();
                text_buffer& answer = mine.next();
                s.failed = false;
                s.diagnostics.clear();
                if (s.too_long) {
                    // Refused unread: a line this long costs many times its size once parsed.
                    const std::string why = "line " + std::to_string(s.line) + " is longer than " +
                                            std::to_string(limits::report_bytes) + " bytes";
                    s.diagnostics += "ozu-battle: " + why + "\n";
                    answer.clear();
                    answer.append(nlohmann::json{{"error", why}}.dump());
                    s.failed = true;
                } else {
                    answer_request(tables, s.request, options.seed, answer, s.failed, s.diagnostics, &arena);
                }
                // The line's end goes with it, so the writer puts the line out in one write.
                answer.push_back('\n');
                s.answer = &answer;
                s.owner = &mine;
                arena.reset();
                busy += batch_clock::now() - start;
                line_ring::answered(s, ticket);
            }
            worker_waits[t] = waited;
            worker_busy[t] = busy;
        });
    bool all_good = true;
    std::thread writer([&] {
        const auto idle = [&] {
            out.flush();
            err.flush();
        };
        for (;;) {
            line_ring::slot& s = ring.next_filled(idle, writer_wait);
            if (s.line == 0) break;
            ring.wait_answered(s, idle, writer_wait);
            err << s.diagnostics;
            out.write(s.answer->data(), static_cast<std::streamsize>(s.answer->size()));
            all_good = all_good && !s.failed;
            s.owner->written();
            ring.written();
        }
        idle();
    });
    // Reading must not flush the output from this thread while the writer writes it.
    std::ostream* const tied = in.tie(nullptr);
    size_t line = 0;
    for (;;) {
        line_ring::slot& s = ring.blank(reader_wait);
        if (!read_line(in, s.request, limits::report_bytes, s.too_long)) break;
        s.line = ++line;
        if (!s.too_long && s.request.find_first_not_of(" \t\r") == std::string::npos) continue;
        ring.push();
    }
    // Every worker stops at a slot of line 0, and the writer at the first.
    for (size_t t = 0; t < workers; ++t) {
        ring.blank(reader_wait).line = 0;
        ring.push();
    }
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
