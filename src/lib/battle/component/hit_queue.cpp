/*
 * Builds the list of due times for one cast and hands out the hits as they fall due. The
 * constructor lays out the hits of the child rows, or of the root row when it has no children, and
 * update counts them down. Taken hits stay in the vector behind head_, so reading and counting
 * start from there.
 */
#include "lib/battle/component/hit_queue.h"
#include "lib/battle/config/checked.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace battle {

int hit_queue::extraHits(std::span<const double> weights, const range_draw& draw) {
    const double sum = std::accumulate(weights.begin(), weights.end(), 0.0);
    // Without positive weights there are no extra hits, and no draw is taken.
    if (sum <= 0) return 0;
    const int64_t r = draw(0, to_int64(std::floor(sum)));
    double running = 0;
    for (size_t k = 0; k < weights.size(); ++k) {
        running += weights[k];
        // With weights 50, 30, 20 a draw of 60 passes the first total of 50 and stops at 80,
        // giving 1 extra hit.
        if (running >= static_cast<double>(r)) return static_cast<int>(k);
    }
    return static_cast<int>(weights.size()) - 1;
}

void hit_queue::sortByTime(std::span<hit> hits) {
    // Insertion by upper bound keeps equal times in order; a queue holds a few hits, and
    // std::stable_sort would take a buffer from the heap for them.
    const auto earlier = [](const hit& a, const hit& b) { return a.time < b.time; };
    for (auto it = hits.begin(); it != hits.end(); ++it)
        std::rotate(std::upper_bound(hits.begin(), it, *it, earlier), it, it + 1);
}

hit_queue::hit_queue(int root_id, const row_lookup& rows, const range_draw& draw, allocator_type alloc)
    : hits_(alloc) {
    const hit_timing root = rows(root_id);
    in_pretime_ = root.pretime;
    if (!root.children.empty()) {
        size_t n = 0;
        for (int child : root.children) n += static_cast<size_t>(std::max(0, rows(child).collision_num));
        hits_.reserve(n);
        for (int child : root.children) {
            const hit_timing c = rows(child);
            // A pretime of 10, an interval of 5 and three collisions give times 10, 15 and 20.
            for (int k = 0; k < c.collision_num; ++k) hits_.push_back({c.pretime + k * c.interval, child});
        }
        // Equal times keep the order of the child list.
        sortByTime(hits_);
    } else {
        int n = root.collision_num;
        if (root.ex_type == 5) n += extraHits(root.weights, draw);
        hits_.reserve(static_cast<size_t>(std::max(0, n)));
        for (int k = 0; k < n; ++k) hits_.push_back({root.pretime + k * root.interval, root_id});
    }
}

hit_queue hit_queue::fromHits(std::pmr::vector<hit> hits) {
    // The queue is made with the same allocator because swapping pmr vectors with unequal
    // allocators is undefined.
    hit_queue q(hits.get_allocator());
    q.hits_.swap(hits);
    return q;
}

std::optional<int> hit_queue::update(double ack_speed) {
    // One call returns at most one hit, so two hits due together come out on successive calls, the
    // second with its time already at or below 0.
    for (size_t i = head_; i < hits_.size(); ++i) hits_[i].time -= ack_speed;
    in_pretime_ = std::max(0.0, in_pretime_ - ack_speed);
    if (empty() || hits_[head_].time > 0) return std::nullopt;
    return hits_[head_++].id;
}

std::optional<std::pair<double, int>> hit_queue::front() const {
    if (empty()) return std::nullopt;
    return std::make_pair(hits_[head_].time, hits_[head_].id);
}

std::vector<int> hit_queue::ids() const {
    std::vector<int> out;
    for (size_t i = head_; i < hits_.size(); ++i) out.push_back(hits_[i].id);
    return out;
}

std::vector<double> hit_queue::times() const {
    std::vector<double> out;
    for (size_t i = head_; i < hits_.size(); ++i) out.push_back(hits_[i].time);
    return out;
}

}  // namespace battle
