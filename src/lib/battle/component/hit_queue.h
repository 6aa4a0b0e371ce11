#pragma once

#include <cstdint>
#include <functional>
#include <memory_resource>
#include <optional>
#include <span>
#include <vector>

namespace battle {

// The timing figures of one skill row that the hit queue needs.
struct hit_timing {
    std::span<const int> children;  // the row's own list, read while the queue is made
    double pretime = 0;
    int collision_num = 1;
    double interval = 0;
    int ex_type = 0;
    std::span<const double> weights;  // the row's ex_param as numbers, read for the extra-hit draw
};

// The pending hits of one cast: skill ids with the time left until each falls due,
// ordered by time. Times count down by the caster's attack speed.
class hit_queue {
public:
    using row_lookup = std::function<hit_timing(int skill_id)>;
    using range_draw = std::function<int64_t(int64_t lo, int64_t hi)>;

    struct hit {
        double time;
        int id;
    };
    // Where the hits are kept: a world's queues take the world's allocator.
    using allocator_type = std::pmr::polymorphic_allocator<hit>;

    hit_queue() = default;
    explicit hit_queue(allocator_type alloc) : hits_(alloc) {}
    hit_queue(int root_id, const row_lookup& rows, const range_draw& draw, allocator_type alloc = {});

    // One frame; the skill id of the hit that falls due, if any.
    std::optional<int> update(double ack_speed);

    bool empty() const { return head_ == hits_.size(); }
    void pop() {
        if (!empty()) ++head_;
    }
    std::optional<std::pair<double, int>> front() const;
    void setFrontTime(double t) {
        if (!empty()) hits_[head_].time = t;
    }
    double inPretime() const { return in_pretime_; }
    std::vector<int> ids() const;
    std::vector<double> times() const;

    // A queue of given hits, already in order; it keeps their allocator.
    static hit_queue fromHits(std::pmr::vector<hit> hits);
    // Orders hits by time; equal times keep their order.
    static void sortByTime(std::span<hit> hits);

    // Extra hit count of the weighted draw: r uniform in 0..sum, first band holds r = 0.
    static int extraHits(std::span<const double> weights, const range_draw& draw);

private:
    // Hits before head_ have fallen due; a cast makes its queue once and only takes from
    // the front, so the room is allocated once.
    std::pmr::vector<hit> hits_;
    size_t head_ = 0;
    double in_pretime_ = 0;
};

}  // namespace battle
