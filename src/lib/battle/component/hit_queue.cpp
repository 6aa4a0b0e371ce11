#include "lib/battle/component/hit_queue.h"
#include "lib/battle/config/checked.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace battle {

int hit_queue::extraHits(const std::vector<double>& weights, const range_draw& draw) {
    const double sum = std::accumulate(weights.begin(), weights.end(), 0.0);
    if (sum <= 0) return 0;
    const int64_t r = draw(0, to_int64(std::floor(sum)));
    double running = 0;
    for (size_t k = 0; k < weights.size(); ++k) {
        running += weights[k];
        if (running >= static_cast<double>(r)) return static_cast<int>(k);
    }
    return static_cast<int>(weights.size()) - 1;
}

hit_queue::hit_queue(int root_id, const row_lookup& rows, const range_draw& draw) {
    const hit_timing root = rows(root_id);
    in_pretime_ = root.pretime;
    struct Hit {
        double time;
        int id;
    };
    std::vector<Hit> hits;
    if (!root.children.empty()) {
        for (int child : root.children) {
            const hit_timing c = rows(child);
            for (int k = 0; k < c.collision_num; ++k) hits.push_back({c.pretime + k * c.interval, child});
        }
        // Equal times keep the order of the child list.
        std::stable_sort(hits.begin(), hits.end(),
                         [](const Hit& a, const Hit& b) { return a.time < b.time; });
    } else {
        int n = root.collision_num;
        if (root.ex_type == 5) n += extraHits(root.weights, draw);
        for (int k = 0; k < n; ++k) hits.push_back({root.pretime + k * root.interval, root_id});
    }
    for (const auto& h : hits) {
        ids_.push_back(h.id);
        times_.push_back(h.time);
    }
}

hit_queue hit_queue::fromHits(const std::vector<std::pair<int, double>>& hits) {
    hit_queue q;
    for (const auto& [id, time] : hits) {
        q.ids_.push_back(id);
        q.times_.push_back(time);
    }
    return q;
}

std::optional<int> hit_queue::update(double ack_speed) {
    for (double& t : times_) t -= ack_speed;
    in_pretime_ = std::max(0.0, in_pretime_ - ack_speed);
    if (times_.empty() || times_.front() > 0) return std::nullopt;
    const int id = ids_.front();
    pop();
    return id;
}

void hit_queue::pop() {
    if (ids_.empty()) return;
    ids_.erase(ids_.begin());
    times_.erase(times_.begin());
}

std::optional<std::pair<double, int>> hit_queue::front() const {
    if (ids_.empty()) return std::nullopt;
    return std::make_pair(times_.front(), ids_.front());
}

}  // namespace battle
