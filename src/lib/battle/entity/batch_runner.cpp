#include "lib/battle/entity/batch_runner.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <istream>
#include <mutex>
#include <ostream>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "lib/battle/config/battle_error.h"
#include "lib/battle/entity/admin_server.h"

namespace battle {

std::string answer_request(const tables_ptr& tables, const std::string& text, std::optional<int64_t> seed,
                           bool& failed, std::string& diagnostics) {
    try {
        nlohmann::json request = nlohmann::json::parse(text, nullptr, false);
        if (request.is_discarded()) throw battle_error("the fight request is not valid JSON");
        collected_diagnostics log(severity::error);
        std::string out = run_fight_request(tables, request, seed, &log);
        diagnostics += log.text;
        if (out.empty()) {
            failed = true;
            return nlohmann::json{{"error", "the battle failed"}}.dump();
        }
        return out;
    } catch (const std::exception& e) {
        diagnostics += std::string("ozu-battle: ") + e.what() + "\n";
        failed = true;
        return nlohmann::json{{"error", e.what()}}.dump();
    }
}

namespace {

// One line of the batch on its way through: read, answered by a worker, written.
struct job {
    std::string request;
    std::string answer;
    std::string diagnostics;
    bool failed = false;
    bool done = false;
};

// Lines in flight, oldest first. The reader stops when the window is full, so memory
// stays bounded when one slow line holds back the answers after it.
class batch_queue {
public:
    explicit batch_queue(size_t window) : window_(window) {}

    // Reader: false once the batch was stopped.
    void push(std::string line) {
        std::unique_lock lock(m_);
        room_.wait(lock, [&] { return jobs_.size() < window_; });
        jobs_.push_back(std::make_unique<job>());
        jobs_.back()->request = std::move(line);
        work_.notify_one();
    }
    void close() {
        std::lock_guard lock(m_);
        closed_ = true;
        work_.notify_all();
        ready_.notify_all();
    }

    // Worker: the next line nobody answers yet, or nothing when all are taken and input ended.
    job* take() {
        std::unique_lock lock(m_);
        work_.wait(lock, [&] { return taken_ < jobs_.size() || closed_; });
        if (taken_ >= jobs_.size()) return nullptr;
        return jobs_[taken_++].get();
    }
    void finish(job* j) {
        std::lock_guard lock(m_);
        j->done = true;
        if (!jobs_.empty() && jobs_.front().get() == j) ready_.notify_one();
    }

    // Writer: the oldest line once answered; nothing at the end. `idle` runs when the
    // writer would wait, so what is written is flushed before it does.
    template <class F>
    std::unique_ptr<job> next(F&& idle) {
        std::unique_lock lock(m_);
        if (!head_done()) {
            lock.unlock();
            idle();
            lock.lock();
            ready_.wait(lock, [&] { return head_done() || (closed_ && jobs_.empty()); });
        }
        if (jobs_.empty()) return nullptr;
        auto j = std::move(jobs_.front());
        jobs_.pop_front();
        --taken_;
        room_.notify_one();
        return j;
    }

private:
    bool head_done() const { return !jobs_.empty() && jobs_.front()->done; }

    std::mutex m_;
    std::condition_variable work_, ready_, room_;
    std::deque<std::unique_ptr<job>> jobs_;
    size_t taken_ = 0;  // jobs_[0..taken_) are with a worker or answered
    size_t window_;
    bool closed_ = false;
};

}  // namespace

bool run_batch(const tables_ptr& tables, const batch_options& options, std::istream& in, std::ostream& out,
               std::ostream& err) {
    const int workers = std::max(1, options.threads);
    batch_queue queue(static_cast<size_t>(workers) * 16);
    std::vector<std::thread> pool;
    for (int t = 0; t < workers; ++t)
        pool.emplace_back([&] {
            while (job* j = queue.take()) {
                j->answer = answer_request(tables, j->request, options.seed, j->failed, j->diagnostics);
                j->request = std::string();
                queue.finish(j);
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
        }
        out.flush();
        err.flush();
    });
    for (std::string line; std::getline(in, line);)
        if (line.find_first_not_of(" \t\r") != std::string::npos) queue.push(std::move(line));
    queue.close();
    for (auto& t : pool) t.join();
    writer.join();
    return all_good;
}

}  // namespace battle
