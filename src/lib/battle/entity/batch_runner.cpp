#include "lib/battle/entity/batch_runner.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <istream>
#include <memory>
#include <mutex>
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

// One line of the batch on its way through: read, answered by a worker, written, then
// used again for a later line, its request string keeping its room.
struct job {
    std::string request;  // the reader's; a worker only reads it
    size_t line = 0;      // its number in the input, from 1
    bool too_long = false;
    text_buffer answer;
    std::string diagnostics;
    int worker = 0;  // whose buffer `answer` is
    bool failed = false;
    bool done = false;
};
using job_ptr = std::unique_ptr<job>;

// Lines in flight, oldest first. The reader stops when the window is full, so memory
// stays bounded when one slow line holds back the answers after it; it goes on once
// half the window is written, not at every line.
//
// A written answer's buffer goes back to the worker that filled it, which writes its next
// answer there: no regrowing, no thread freeing what another allocated, and memory the
// worker has just used. Workers build answers in their own buffers, not in the jobs, whose
// fields share cache lines with their neighbours.
class batch_queue {
public:
    batch_queue(size_t window, int workers) : window_(window), spare_answers_(static_cast<size_t>(workers)) {}

    // Reader: a job to read the next line into, once there is room for it.
    job_ptr blank() {
        std::unique_lock lock(m_);
        room_.wait(lock, [&] { return jobs_.size() < window_; });
        if (free_.empty()) return std::make_unique<job>();
        job_ptr j = std::move(free_.back());
        free_.pop_back();
        return j;
    }
    void push(job_ptr j) {
        std::lock_guard lock(m_);
        jobs_.push_back(std::move(j));
        work_.notify_one();
    }
    void close() {
        std::lock_guard lock(m_);
        closed_ = true;
        work_.notify_all();
        ready_.notify_all();
    }

    // Worker: the next line nobody answers yet, or nothing when all are taken and input
    // ended. `answer` gets one of this worker's spare buffers when it has one.
    job* take(int worker, text_buffer& answer) {
        std::unique_lock lock(m_);
        work_.wait(lock, [&] { return taken_ < jobs_.size() || closed_; });
        if (taken_ >= jobs_.size()) return nullptr;
        auto& spare = spare_answers_[static_cast<size_t>(worker)];
        if (!spare.empty()) {
            answer = std::move(spare.back());
            spare.pop_back();
        }
        return jobs_[taken_++].get();
    }
    // Worker: its answer to the line `take` gave it moves into that line's job.
    void finish(job* j, int worker, text_buffer& answer, std::string& diagnostics, bool failed) {
        std::lock_guard lock(m_);
        j->answer = std::move(answer);
        j->diagnostics = std::move(diagnostics);
        j->worker = worker;
        j->failed = failed;
        j->done = true;
        if (jobs_.front().get() == j) ready_.notify_one();
    }

    // Writer: the oldest line once answered; nothing at the end. `idle` runs when the
    // writer would wait, so what is written is flushed before it does.
    template <class F>
    job_ptr next(F&& idle) {
        std::unique_lock lock(m_);
        if (!head_done()) {
            lock.unlock();
            idle();
            lock.lock();
            ready_.wait(lock, [&] { return head_done() || (closed_ && jobs_.empty()); });
        }
        if (jobs_.empty()) return nullptr;
        job_ptr j = std::move(jobs_.front());
        jobs_.pop_front();
        --taken_;
        if (jobs_.size() == window_ / 2) room_.notify_one();
        return j;
    }
    // Writer: a written line's job, and its answer's buffer, back for later lines. A worker
    // keeps a few buffers; more come only when the output stalls and are let go.
    void recycle(job_ptr j) {
        text_buffer answer = std::move(j->answer);
        j->done = false;
        std::lock_guard lock(m_);
        auto& spare = spare_answers_[static_cast<size_t>(j->worker)];
        if (spare.size() < spares_per_worker) spare.push_back(std::move(answer));
        free_.push_back(std::move(j));
    }

private:
    static constexpr size_t spares_per_worker = 2;

    bool head_done() const { return !jobs_.empty() && jobs_.front()->done; }

    size_t window_;
    std::vector<std::vector<text_buffer>> spare_answers_;  // per worker
    std::mutex m_;
    std::condition_variable work_, ready_, room_;
    std::deque<job_ptr> jobs_;
    std::vector<job_ptr> free_;
    size_t taken_ = 0;  // jobs_[0..taken_) are with a worker or answered
    bool closed_ = false;
};

}  // namespace

bool run_batch(const tables_ptr& tables, const batch_options& options, std::istream& in, std::ostream& out,
               std::ostream& err) {
    const int workers = std::max(1, options.threads);
    batch_queue queue(static_cast<size_t>(workers) * 16, workers);
    std::vector<std::thread> pool;
    for (int t = 0; t < workers; ++t)
        pool.emplace_back([&, t] {
            text_buffer answer;
            std::string diagnostics;
            // One arena for all of this worker's battles: once it has grown to a battle's
            // size, a battle takes its objects from it without calling the heap.
            world_arena arena;
            while (job* j = queue.take(t, answer)) {
                bool failed = false;
                if (j->too_long) {
                    // Refused unread: a line this long costs many times its size once parsed.
                    const std::string why = "line " + std::to_string(j->line) + " is longer than " +
                                            std::to_string(limits::report_bytes) + " bytes";
                    diagnostics += "ozu-battle: " + why + "\n";
                    answer.clear();
                    answer.append(nlohmann::json{{"error", why}}.dump());
                    failed = true;
                } else {
                    answer_request(tables, j->request, options.seed, answer, failed, diagnostics, &arena);
                }
                arena.reset();
                queue.finish(j, t, answer, diagnostics, failed);
            }
        });
    bool all_good = true;
    std::thread writer([&] {
        while (auto j = queue.next([&] {
            out.flush();
            err.flush();
        })) {
            err << j->diagnostics;
            out.write(j->answer.data(), static_cast<std::streamsize>(j->answer.size()));
            out.put('\n');
            all_good = all_good && !j->failed;
            queue.recycle(std::move(j));
        }
        out.flush();
        err.flush();
    });
    // Reading must not flush the output from this thread while the writer writes it.
    std::ostream* const tied = in.tie(nullptr);
    size_t line = 0;
    for (job_ptr j = queue.blank(); read_line(in, j->request, limits::report_bytes, j->too_long);) {
        j->line = ++line;
        if (j->too_long || j->request.find_first_not_of(" \t\r") != std::string::npos) {
            queue.push(std::move(j));
            j = queue.blank();
        }
    }
    in.tie(tied);
    queue.close();
    for (auto& t : pool) t.join();
    writer.join();
    return all_good;
}

}  // namespace battle
