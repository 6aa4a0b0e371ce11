#pragma once

#include <memory>
#include <memory_resource>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lib/battle/component/hit_queue.h"
#include "lib/battle/entity/world_columns.h"

namespace battle {

// One cast of a skill: its timed hits and its targeting.
class skill : public std::enable_shared_from_this<skill> {
public:
    skill(model_admin& world, int root_id, int pawn_id, int skill_color);
    virtual ~skill() = default;

    // Runs the construction hook of the root row; the factory calls it once the
    // instance is owned, since hooks may schedule work that refers back to it.
    virtual void runHook();

    bool isEmptyQueue() const { return queue_.empty(); }
    std::optional<std::pair<double, int>> getFront() const { return queue_.front(); }
    void popQueue() { queue_.pop(); }
    void setFrontTime(double t) { queue_.setFrontTime(t); }
    virtual std::optional<int> updatePreTime();
    void setAimTargets(int t_pawn_id) { aim_target = t_pawn_id; }
    // The list stays valid until the next pick of this skill or a change of the caster's circle.
    virtual std::span<const int> getSkillTargets(int skill_id, int caster_pawn_id,
                                                 std::span<const int> hit_target);

    virtual double in_pretime() const { return queue_.inPretime(); }
    const hit_queue& queue() const { return queue_; }

    int pawn_id;
    int root_id;
    int skill_color;
    pawn_ptr caster;
    double mp_delta = 0;
    std::string_view anim_name;  // table cells, which outlive every world
    double anim_duration = 0;
    std::optional<std::string_view> anim_name2;
    double anim_duration2 = 0;
    // In the world's arena, like the skill.
    std::pmr::vector<int> targets;
    std::optional<int> aim_target;
    std::pmr::vector<int> target_pawns;
    std::optional<int> idx;

protected:
    // For variants that build their own hit queue.
    struct no_queue {};
    skill(model_admin& world, int root_id, int pawn_id, int skill_color, no_queue);
    void setQueue(hit_queue q) { queue_ = std::move(q); }

    model_admin& w_;
    hit_queue queue_;
};

}  // namespace battle
