/*
 * Moves one pawn along x and y and works out its horizontal speed. Scripted movements are cut into
 * per-frame steps by createSkillMovement and consumed one at a time by skillMovement, which writes
 * the position and at the end the grid cell. Walking and running speeds come from the model's
 * tables, scaled by the pawn's mv_speed.
 */
#include "lib/battle/component/movement.h"

#include <algorithm>
#include <cmath>

#include "lib/battle/config/checked.h"
#include "lib/battle/entity/model_admin.h"
#include "lib/battle/model/pawn_model.h"
#include "lib/battle/utils/utils.h"

namespace battle {

namespace {
// The centres of grid columns 1 and 16 and rows 1 and 10.
constexpr double kMinX = 40, kMaxX = 1240, kMinY = 190, kMaxY = 550;
}  // namespace

movement::movement(model_admin& world, int id, const pawn_model& model)
    : pawn_id(id),
      walk_speed_tb(world.allocator()),
      run_speed_tb(world.allocator()),
      movement_queue_x(world.allocator()),
      movement_queue_y(world.allocator()),
      w_(world) {
    model.fixed_walk_tb(walk_speed_tb);
    model.fixed_run_tb(run_speed_tb);
}

void movement::setSkillMovement(bool on) {
    // Without this return a repeated call would count the same pawn twice in skill_movers.
    if (on == is_skill_movement) return;
    is_skill_movement = on;
    w_.c.skill_movers += on ? 1 : -1;
}

void movement::updateWalkSpeed() {
    speed_x = (walk_speed_tb.empty() ? 0 : walk_speed_tb.front()) * w_.c.mv_speed[pawn_id];
}

void movement::reset() {
    speed_tb_i = 1;
    speed_x = 0;
}

// Replaces whatever steps were still queued. For x = 60, time = 3 and delay = 2 the x steps are 0,
// 0, 20, 20, 20.
void movement::createSkillMovement(double x, double y, int time, int delay) {
    if (time < 1) return;
    setSkillMovement(true);
    movement_queue_x.clear();
    movement_queue_y.clear();
    for (int i = 0; i < delay; ++i) {
        movement_queue_x.push_back(0);
        movement_queue_y.push_back(0);
    }
    for (int i = 0; i < time; ++i) {
        movement_queue_x.push_back(x / time);
        movement_queue_y.push_back(y / time);
    }
}

void movement::skillMovement() {
    if (movement_queue_x.empty()) {
        setSkillMovement(false);
        return;
    }
    auto& px = w_.c.pos_x[pawn_id];
    auto& py = w_.c.pos_y[pawn_id];
    px = std::clamp(px + movement_queue_x.front(), kMinX, kMaxX);
    py = std::clamp(py + movement_queue_y.front(), kMinY, kMaxY);
    lib::modifyPawnStatePos(w_, pawn_id, px, py);
    movement_queue_x.pop_front();
    movement_queue_y.pop_front();
    if (!movement_queue_x.empty()) return;
    // The call that uses up the last step also ends the movement and claims the cell reached; the
    // cell the pawn was heading for no longer holds.
    setSkillMovement(false);
    const cell to = model_admin::logicPosToGrid(px, py);
    const cell from = w_.c.grid[pawn_id];
    w_.c.head_for_grid[pawn_id].reset();
    lib::modifyGrid(w_, pawn_id, to.i, to.j, from.i, from.j);
}

void movement::updateRunSpeed() {
    if (run_speed_tb.empty()) {
        speed_x = 5;
        return;
    }
    const int n = static_cast<int>(run_speed_tb.size());
    const double m = w_.c.mv_speed[pawn_id];
    // speed_tb_i is a 1-based, fractional place in the table. From 1 with m = 2 entries 1 and 2
    // are summed and the place becomes 3; with m = 0.5 entry 1 is taken first, and the next call
    // adds nothing.
    const int from = to_int(std::ceil(speed_tb_i));
    const int to = to_int(std::ceil(speed_tb_i + m)) - 1;
    double sum = 0;
    for (int p = from; p <= to; ++p) {
        const int q = p > n ? p - n : p;
        if (q >= 1 && q <= n) sum += run_speed_tb[static_cast<size_t>(q - 1)];
    }
    speed_x = sum;
    speed_tb_i += m;
    if (speed_tb_i > n) speed_tb_i -= n;
}

void movement::updateMovementDirection() {
    const int t = w_.c.current_target[pawn_id];
    // Without a target, or level with it, the pawn faces -1.
    direction_x = t > 0 && w_.c.pos_x[pawn_id] < w_.c.pos_x[t] ? 1 : -1;
}

}  // namespace battle
