#include "lib/battle/entity/batch_runner.h"

#include <algorithm>
#include <array>
#include <atomic>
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

// One worker's share of the batch: line k of the input goes to lane k % workers, so no
// line needs a lock or a count that every thread shares. The reader fills the lane's
// slots in turn, its worker answers them in turn, and the writer writes them in turn;
// each of the three counts is written by one thread only. A slot keeps its request's
// and answer's room for the lines after it, so a worker writes each answer into memory
// it has used before, and the writer puts it out from there, uncopied.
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

    // Reader: the next slot to read a line into, once the writer has emptied it.
    slot& blank(batch_clock::duration& waited) {
        const uint32_t w = written_.load(std::memory_order_acquire);
        if (filled_ - w == slots) wait_while(written_, w, waited);
        return ring_[filled_ % slots];
    }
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
    void written() { bump(written_, ++read_); }

private:
    static void bump(std::atomic<uint32_t>& count, uint32_t to) {
        count.store(to, std::memory_order_release);
        count.notify_one();
    }
    // Blocks while `count` still reads `seen`, adding the time it waited.
    static void wait_while(std::atomic<uint32_t>& count, uint32_t seen, batch_clock::duration& waited) {
        if (count.load(std::memory_order_acquire) != seen) return;
        const auto start = batch_clock::now();
        while (count.load(std::memory_order_acquire) == seen) count.wait(seen, std::memory_order_acquire);
        waited += batch_clock::now() - start;
    }

    std::array<slot, slots> ring_;
    // Each count on a cache line of its own, beside what its one writer keeps.
    alignas(64) uint32_t filled_ = 0;  // the reader's own copy
    std::atomic<uint32_t> filled_shared_{0};
    alignas(64) uint32_t taken_ = 0;
    std::atomic<uint32_t> answered_{0};
    alignas(64) uint32_t read_ = 0;
    std::atomic<uint32_t> written_{0};
};

}  // namespace

bool run_batch(const tables_ptr& tables, const batch_options& options, std::istream& in, std::ostream& out,
               std::ostream& err) {
    const auto started = batch_clock::now();
    const size_t workers = static_cast<size_t>(std::max(1, options.threads));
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
    std::thread writer([&] {
        const auto idle = [&] {
            out.flush();
            err.flush();
        };
        for (size_t k = 0;; ++k) {
            lane& from = *lanes[k % workers];
            const lane::slot& s = from.next(idle, writer_wait);
            if (s.line == 0) break;
            err << s.diagnostics;
            out.write(s.answer.data(), static_cast<std::streamsize>(s.answer.size()));
            out.put('\n');
            all_good = all_good && !s.failed;
            from.written();
        }
        idle();
    });
    // Reading must not flush the output from this thread while the writer writes it.
    std::ostream* const tied = in.tie(nullptr);
    size_t line = 0, sent = 0;
    for (;;) {
        lane& to = *lanes[sent % workers];
        lane::slot& s = to.blank(reader_wait);
        if (!read_line(in, s.request, limits::report_bytes, s.too_long)) break;
        s.line = ++line;
        if (!s.too_long && s.request.find_first_not_of(" \t\r") == std::string::npos) continue;
        to.push();
        ++sent;
    }
    // Every lane ends with a slot of line 0: its worker stops there, and so does the writer
    // in the lane of the line that did not come.
    for (size_t t = 0; t < workers; ++t) {
        lane& to = *lanes[(sent + t) % workers];
        to.blank(reader_wait).line = 0;
        to.push();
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
