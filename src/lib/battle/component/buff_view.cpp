/*
 * Lays out the hits of a skill as one queue when it is made, then steps that queue at the caster's
 * current ack_speed. Targets are not fixed with the hits: each request looks up the caster's
 * current target anew.
 */
#include "lib/battle/component/buff_view.h"

#include <algorithm>

#include "lib/battle/config/checked.h"
#include "lib/battle/entity/model_admin.h"

namespace battle {

buff_view::buff_view(model_admin& world, int root, int caster_id, int colour)
    : skill(world, root, caster_id, colour, no_queue{}) {
    const table_skill& skills = w_.tables().skill;
    const skill_row& r = skills.row(root_id);
    std::pmr::vector<hit_queue::hit> hits(w_.allocator());
    // Hits of one row are evenly spaced: pretime 5, interval 2 and count 3 give 5, 7 and 9.
    auto add = [&](int id, const skill_row& row, int count) {
        for (int k = 0; k < count; ++k) hits.push_back({row.pretime + k * row.interval, id});
    };
    // A single child is ignored and the root row supplies the hits. Children's hits can
    // interleave, hence the sort.
    if (r.children.size() > 1) {
        for (int child : r.children) {
            const skill_row& c = skills.row(child);
            add(child, c, std::max(1, to_int(c.collision_num)));
        }
        hit_queue::sortByTime(hits);
    } else {
        add(root_id, r, to_int(r.collision_num));
    }
    setQueue(hit_queue::fromHits(std::move(hits)));
}

std::optional<int> buff_view::updatePreTime() {
    return queue_.update(w_.c.ack_speed[pawn_id]);
}

// The span looks into target_pawns, so the next call changes what an earlier result shows.
std::span<const int> buff_view::getSkillTargets(int skill_id, int, std::span<const int>) {
    // Kept in the instance's list, which nothing else of this variant reads.
    target_pawns.clear();
    if (const auto t = targeting(skill_id)) target_pawns.push_back(*t);
    return target_pawns;
}

std::optional<int> buff_view::targeting(int skill_id) const {
    if (w_.tables().skill.targeting(skill_id) != "B1") return std::nullopt;
    const int t = w_.c.current_target[pawn_id];
    if (t > 0) return t;
    return std::nullopt;
}

}  // namespace battle
