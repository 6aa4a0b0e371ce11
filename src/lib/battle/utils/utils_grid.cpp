// Cells, reach and destinations.
#include <cmath>
#include <cstdlib>

#include "lib/battle/component/pawn.h"
#include "lib/battle/component/skill.h"
#include "lib/battle/component/unit.h"
#include "lib/battle/config/consts.h"
#include "lib/battle/utils/utils.h"

namespace battle::lib {

// A distance equal to the skill distance is still within reach. The first answer is stored and
// returned until the beyond_reach entry is emptied, so a change of cell or target shows only after
// that.
bool isBeyondReach(model_admin& w, int pawn_id, int t_pawn_id) {
    auto& cached = w.c.beyond_reach[pawn_id];
    // The cache answers for the current target, whichever target is asked about.
    if (cached) return *cached;
    const bool beyond = w.d.skill_distance[pawn_id] < grid::distance(w.c.grid[pawn_id], w.c.grid[t_pawn_id]);
    cached = beyond;
    return beyond;
}

void modifyGrid(model_admin& w, int pawn_id, int grid_i, int grid_j, int i, int j) {
    w.c.grid[pawn_id] = cell{grid_i, grid_j};
    // Gives up the old cell only if this pawn holds it; -1 reads as free. This must come before
    // modifyGridStates, which would otherwise find the old claim still held and keep that
    // destination.
    if (w.c.grid_engaged.get(i, j) == pawn_id) w.c.grid_engaged.set(cell{i, j}, -1);
    modifyGridStates(w, pawn_id, grid_i, grid_j);
    w.addLogicCommand("update_target");
}

void modifyGridStates(model_admin& w, int pawn_id, int grid_i, int grid_j) {
    const auto& head = w.c.head_for_grid[pawn_id];
    // A destination this pawn has already claimed stays; a new one is picked only when there is
    // none or the claim is gone.
    if (head && w.c.grid_engaged.get(*head) == pawn_id) return;
    const int target = w.c.current_target[pawn_id];
    if (target < 1) return;
    const cell t = w.c.grid[target];
    const int di = std::abs(grid_i - t.i);
    const int d = di >= 30 ? di : grid::distance(cell{grid_i, grid_j}, t);
    const double reach = w.d.skill_distance[pawn_id];
    // Out of reach, the pawn heads for the target's own cell and claims nothing.
    if (reach < d) {
        w.c.head_for_grid[pawn_id] = t;
        w.c.head_for_pos[pawn_id] = point{grid::grid_x(t.i), grid::grid_y(t.j)};
        return;
    }
    if (w.c.grid_engaged.get(grid_i, grid_j) < 1) {
        modifyHeadForPosition(w, pawn_id, grid_i, grid_j, reach, t.i, t.j);
        return;
    }
    // Its own cell is taken, so it tries the same column outwards, with a random side first at
    // each step: from row 3, rows 4 and 2, then 5 and 1. The draw happens even when a row is off
    // the grid, so skipping it would shift all later random numbers. If nothing is free, the
    // destination stays as it was.
    for (int k = 1; k <= consts::grid_row_num; ++k) {
        const bool up_first = w.rng().range(1, 2) == 1;
        const int first = up_first ? grid_j + k : grid_j - k;
        const int second = up_first ? grid_j - k : grid_j + k;
        if (modifyHeadForPosition(w, pawn_id, grid_i, first, reach, t.i, t.j) == 1) return;
        if (modifyHeadForPosition(w, pawn_id, grid_i, second, reach, t.i, t.j) == 1) return;
    }
}

// Returns 1 when the cell became the destination, and 0 with nothing changed when the row is off
// the grid or the cell is held.
int modifyHeadForPosition(model_admin& w, int pawn_id, int grid_i, int grid_j, double skill_distance,
                          int t_grid_i, int t_grid_j) {
    if (grid_j < 1 || grid_j > consts::grid_row_num) return 0;
    if (w.c.grid_engaged.get(grid_i, grid_j) > 0) return 0;
    const int d = grid::distance(cell{grid_i, grid_j}, cell{t_grid_i, t_grid_j});
    w.c.head_for_grid[pawn_id] = cell{grid_i, grid_j};
    w.c.head_for_pos[pawn_id] = point{grid::grid_x(grid_i), grid::grid_y(grid_j)};
    const cell now = PawnGridPos(w, pawn_id);
    modifyTargetGrid(w, pawn_id, now.i, now.j, grid_i, grid_j);
    // Claimed only if the target can be hit from there. With a reach of 3, a cell 4 away is headed
    // for but stays open to other pawns.
    if (d <= skill_distance) w.c.grid_engaged.set(cell{grid_i, grid_j}, pawn_id);
    return 1;
}

void modifyTargetGrid(model_admin& w, int pawn_id, int now_grid_i, int now_grid_j, int grid_i, int grid_j) {
    w.emit(enums::state_modify::target_grid, pawn_id, now_grid_i, now_grid_j, grid_i, grid_j);
}

cell PawnGridPos(const model_admin& w, int pawn_id) {
    return w.pawnCell(pawn_id);
}

// The pawn is at the end point at once; the start point and push_time only go into the view
// command. modifyGrid runs even when the cell is unchanged, so a claim on it is released and a
// destination chosen again.
void modifyPushSKill(model_admin& w, int pawn_id, double pos_x, double pos_y, double t_pos_x, double t_pos_y,
                     double push_time) {
    const cell old = w.c.grid[pawn_id];
    const cell now = model_admin::logicPosToGrid(t_pos_x, t_pos_y);
    w.c.pos_x[pawn_id] = t_pos_x;
    w.c.pos_y[pawn_id] = t_pos_y;
    modifyGrid(w, pawn_id, now.i, now.j, old.i, old.j);
    w.emit(enums::state_modify::push_skill, pawn_id, pos_x, pos_y, t_pos_x, t_pos_y, push_time);
}

void pushUnitQueue(model_admin& w, int skill_id, const skill_ptr& c_skill) {
    auto& caster = *w.c.pawn_entity[c_skill->pawn_id];
    const int model_id = caster.model().getModelID();
    // A buffer shared through the world, so nothing in the loop below may call pushUnitQueue
    // again, as that would clear the list being walked.
    auto& starts = w.scratch.unit_starts;
    starts.clear();
    caster.unitComponent(skill_id, c_skill, starts);
    for (const unit_start& start : starts) {
        const auto& u = *w.c.unit_entity[start.unit_id];
        // Room must be made before the position columns are written at this unit id.
        w.grow_unit_columns(u.unit_id);
        w.q.unit_movement_queue.push_back(u.unit_id);
        const auto& s = start.at;
        w.c.unit_pos_x[u.unit_id] = s[0];
        w.c.unit_pos_y[u.unit_id] = s[1];
        // A unit that shows neither movement nor arrival is still queued and placed, but gets no
        // create command.
        if (u.show_movement || u.show_arrive)
            modifyUnitCreate(w, u.unit_id, skill_id, model_id, s[0], s[1], s[2], s[3], u.is_flip,
                             u.layer_dandao, u.scale_x, u.play_once);
    }
}

}  // namespace battle::lib
