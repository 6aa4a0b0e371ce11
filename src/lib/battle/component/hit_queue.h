#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace battle {

// The timing figures of one skill row that the hit queue needs.
struct hit_timing {
    std::vector<int> children;
    double pretime = 0;
    int collision_num = 1;
    double interval = 0;
    int ex_type = 0;
    std::vector<double> weights;  // ex_param, read for the extra-hit draw
};

// The pending hits of one cast: skill ids with the time left until each falls due,
// ordered by time. Times count down by the caster's attack speed.
class hit_queue {
public:
    using row_lookup = std::function<hit_timing(int skill_id)>;
    using range_draw = std::function<int64_t(int64_t lo, int64_t hi)>;

    hit_queue() = default;
    hit_queue(int root_id, const row_lookup& rows, const range_draw& draw);

    // One frame; the skill id of the hit that falls due, if any.
    std::optional<int> update(double ack_speed);

    bool empty() const { return ids_.empty(); }
    void pop();
    std::optional<std::pair<double, int>> front() const;
    void setFrontTime(double t) {
        if (!times_.empty()) times_.front() = t;
    }
    double inPretime() const { return in_pretime_; }
    const std::vector<int>& ids() const { return ids_; }
    const std::vector<double>& times() const { return times_; }

    // A queue of given hits (skill id, time), already in order.
    static hit_queue fromHits(const std::vector<std::pair<int, double>>& hits);

    // Extra hit count of the weighted draw: r uniform in 0..sum, first band holds r = 0.
    static int extraHits(const std::vector<double>& weights, const range_draw& draw);

private:
    std::vector<int> ids_;
    std::vector<double> times_;
    double in_pretime_ = 0;
};

}  // namespace battle
