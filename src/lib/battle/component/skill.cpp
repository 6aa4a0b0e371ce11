/*
 * Runs one cast of a skill: it loads the root row, steps the queue of timed hits, picks the pawns
 * each hit lands on and starts the root row's one-time action. The public constructor delegates to
 * the one without a queue, which checks the root id, and then builds the queue from the skill
 * table. Targeting works in the world's shared scratch lists and leaves its result in
 * target_pawns, which a later pick can reuse. Delayed actions become world timers that capture
 * ids, values and a weak caster pointer, so they do not depend on this object still existing.
 */
#include "lib/battle/component/skill.h"

#include <algorithm>
#include <cmath>

#include "lib/battle/component/movement.h"
#include "lib/battle/component/pawn.h"
#include "lib/battle/component/target_selector.h"
#include "lib/battle/config/battle_error.h"
#include "lib/battle/config/checked.h"
#include "lib/battle/entity/model_admin.h"
#include "lib/battle/model/pawn_model.h"
#include "lib/battle/utils/id_lists.h"
#include "lib/battle/utils/utils.h"

namespace battle {

namespace {

// A missing index and a cell that holds a string both give nullopt, so callers choose their own
// default and std::get cannot throw here.
std::optional<double> param_number(const std::vector<num_or_str>& p, size_t i) {
    if (i >= p.size() || !std::holds_alternative<double>(p[i])) return std::nullopt;
    return std::get<double>(p[i]);
}

// An id without a row gives a timing with collision_num 0 and the other fields at their defaults,
// so row() is not asked for an unknown id.
hit_timing timingOf(const table_skill& skills, int id) {
    hit_timing t;
    if (!skills.hasID(id)) {
        t.collision_num = 0;
        return t;
    }
    const skill_row& r = skills.row(id);
    t.children = r.children;
    t.pretime = r.pretime;
    t.collision_num = to_int(r.collision_num);
    t.interval = r.interval;
    t.ex_type = r.ex_type;
    t.weights = r.ex_numbers;
    return t;
}

}  // namespace

skill::skill(model_admin& world, int root, int caster_id, int colour, no_queue)
    : pawn_id(caster_id),
      root_id(root),
      skill_color(colour),
      targets(world.allocator()),
      target_pawns(world.allocator()),
      w_(world),
      queue_(world.allocator()) {
    const table_skill& skills = w_.tables().skill;
    // Checked before row() is used; 0 is refused even if the table had such a row.
    if (root_id == 0 || !skills.hasID(root_id)) throw battle_error("skill root id is nil or 0");
    caster = w_.c.pawn_entity[pawn_id];
    const skill_row& r = skills.row(root_id);
    mp_delta = r.get_mp;
    anim_name = r.anim_name;
    anim_duration = r.stiff_time;
    if (r.anim_name2) anim_name2 = *r.anim_name2;
    anim_duration2 = r.stiff_time2;
}

// Delegating first means the root id is already validated and w_ is bound when the queue is built.
// The second lambda reads w_ through this, so its rolls come from the world's own generator.
skill::skill(model_admin& world, int root, int caster_id, int colour)
    : skill(world, root, caster_id, colour, no_queue{}) {
    const table_skill& skills = w_.tables().skill;
    queue_ = hit_queue(
        root_id, [&skills](int id) { return timingOf(skills, id); },
        [this](int64_t lo, int64_t hi) { return w_.rng().range(lo, hi); }, w_.allocator());
}

std::optional<int> skill::updatePreTime() {
    const auto due = queue_.update(w_.c.ack_speed[pawn_id]);
    // The cast ends on the tick that delivers the last queued hit. A tick with nothing due leaves
    // is_cast alone, even when the queue is already empty.
    if (due && caster->is_cast > 0 && queue_.empty()) caster->endCast();
    return due;
}

// Sources are tried in a fixed order: the aimed pawn, the caster's circle, a reused or delegated
// list, and last a pool filtered by the targeting code. The earlier ones return at once and leave
// target_pawns untouched.
std::span<const int> skill::getSkillTargets(int skill_id, int caster_id, std::span<const int> hit_target) {
    if (aim_target) return {&*aim_target, 1};
    const table_skill& skills = w_.tables().skill;
    const skill_row& root = skills.row(root_id);
    const pawn& me = *w_.c.pawn_entity[caster_id];
    if (skill_color == 1 && root.collision_num == 1 && !me.circle_target.empty()) return me.circle_target;

    // The code belongs to skill_id, which may be a child of the cast, while hit_num, hit_repeat
    // and collision_num are read from the root row.
    const targeting_code code = parseTargetingCode(skills.targeting(skill_id));
    // Z repeats whatever the last pick left in target_pawns, which is empty if nothing has been
    // picked yet.
    if (code.letter == 'Z') return target_pawns;
    if (code.letter == 'Y') {
        if (!w_.c.pawn_entity[caster_id]->targeting(code.number.value_or(0), target_pawns)) return {};
        return target_pawns;
    }
    const int side = w_.d.team_type[caster_id];
    const id_list& own = side == 1 ? w_.c.alive_pawn_1 : w_.c.alive_pawn_2;
    const id_list& other = side == 1 ? w_.c.alive_pawn_2 : w_.c.alive_pawn_1;
    const id_list* pool = nullptr;
    switch (code.letter) {
        case 'A':
        case 'D':
        case 'G':
            pool = &own;
            break;
        case 'B':
        case 'E':
        case 'H':
            pool = &other;
            break;
        case 'C':
        case 'F':
        case 'I':
            pool = &w_.c.alive_pawn;
            break;
        default:
            break;
    }
    // The pool is copied because candidates are erased below and the world's lists of living pawns
    // must stay intact.
    id_list& cands = w_.scratch.ids;
    if (pool) {
        cands.assign(pool->begin(), pool->end());
    } else {
        cands.clear();
    }
    const bool all = code.letter == 'G' || code.letter == 'H' || code.letter == 'I';
    if (code.letter == 'B' || code.letter == 'E' || code.letter == 'H') erase(cands, caster_id);
    // A circle replaces the pool outright, whatever the letter, but the exclusions that follow
    // still apply to it.
    if (skill_color == 1 && !me.circle_target.empty())
        cands.assign(me.circle_target.begin(), me.circle_target.end());
    const int selector = code.number.value_or(0);
    // These selectors never pick the caster. With code A and number 2, own pawns 3, 5 and 8 and
    // caster 5, the candidates become 3 and 8.
    if (!all && code.number && (selector == 2 || selector == 9 || selector == 10)) erase(cands, caster_id);

    double fx = w_.c.pos_x[caster_id], fy = w_.c.pos_y[caster_id];
    // Later hits of a multi-hit skill depend on hit_repeat. With 4, 7, 4 already hit, a value of 0
    // removes both 4 and 7; any other value removes just 4, the last one, and measures from its
    // position, so 7 can be hit again.
    if (root.hit_num > 1 && !hit_target.empty()) {
        if (root.hit_repeat == 0) {
            for (int h : hit_target) erase(cands, h);
        } else {
            const int last = hit_target.back();
            fx = w_.c.pos_x[last];
            fy = w_.c.pos_y[last];
            erase(cands, last);
        }
    }
    if (cands.empty()) return {};

    if (all) {
        target_pawns.assign(cands.begin(), cands.end());
    } else if (code.number) {
        world_vector<target_candidate>& list = w_.scratch.candidates;
        list.clear();
        for (int id : cands) {
            const pawn& p = *w_.c.pawn_entity[id];
            list.push_back({id, w_.c.pos_x[id], w_.c.pos_y[id], w_.c.hp[id], w_.d.hp_limit[id], w_.c.mp[id],
                            p.getAttr(enums::attr::INTELLECT), p.model().getAttr(enums::attr::AD),
                            p.model().getAttr(enums::attr::AP)});
        }
        // The generator is passed as a function, so a random number is drawn only if the selector
        // calls it. A result of 0 or less means no pick and leaves the list empty.
        const int pick = pickBySelector(selector, list, fx, fy, [this] { return w_.rng().uniform(); });
        target_pawns.clear();
        if (pick > 0) target_pawns.push_back(pick);
    } else {
        target_pawns.clear();
    }
    return target_pawns;
}

void skill::runHook() {
    const table_skill& skills = w_.tables().skill;
    const skill_row& r = skills.row(root_id);
    const auto& p = r.ex_param;
    const int now = w_.count;
    const int model_id = caster->model().getModelID();
    // Timers lock this when they fire and do nothing if the pawn is gone, so a pending timer does
    // not keep the caster alive.
    std::weak_ptr<pawn> weak = caster;
    switch (r.ex_type) {
        case 12: {
            const int facing = w_.c.direction_x[pawn_id];
            // Parameters come in groups of x, y, frames and delay, and an incomplete last group is
            // ignored: 9 values give two groups. x is multiplied by the caster's direction, so 100
            // becomes -100 when that is -1.
            for (size_t g = 0; g + 4 <= p.size(); g += 4) {
                const double x = param_number(p, g).value_or(0) * facing;
                const double y = param_number(p, g + 1).value_or(0);
                const int frames = to_int(param_number(p, g + 2).value_or(0));
                const int delay = to_int(param_number(p, g + 3).value_or(0));
                w_.addTimerCommand(now + delay, [weak, x, y, frames] {
                    if (auto c = weak.lock()) c->movement_component->createSkillMovement(x, y, frames);
                });
            }
            break;
        }
        case 13: {
            const auto found = getSkillTargets(root_id, pawn_id, {});
            // Copied because the returned span may point into target_pawns, which the next pick
            // rewrites.
            targets.assign(found.begin(), found.end());
            const int lv = caster->skillLevel(skill_color);
            const int delay = std::max(1, to_int(param_number(p, 0).value_or(1)));
            // A first buff of 0 or less switches off the whole list, not just that entry.
            if (r.buff.empty() || r.buff.front() <= 0) break;
            for (int b : r.buff) {
                for (int t : targets) {
                    // Copied to a local so that the timer captures the id and not this skill.
                    const int src = pawn_id;
                    w_.addTimerCommand(now + delay,
                                       [w = &w_, b, src, t, lv] { lib::applyStateBuff(*w, b, src, t, lv); });
                }
            }
            break;
        }
        case 14: {
            const auto found = getSkillTargets(root_id, pawn_id, {});
            targets.assign(found.begin(), found.end());
            const int delay = std::max(1, to_int(param_number(p, 0).value_or(1)));
            if (targets.empty()) break;
            const int t = targets.front();
            // Only the first target counts, and its position is the one at cast time, not after
            // the delay.
            lib::modifySkillEffectMovement(w_, t, delay, w_.c.pos_x[t], w_.c.pos_y[t], root_id, model_id);
            break;
        }
        case 25: {
            const int delay = to_int(param_number(p, 0).value_or(0));
            const double layer = skills.layerGroundChixu(root_id, model_id);
            const int root = root_id;
            w_.addTimerCommand(now + delay, [w = &w_, root, model_id, layer] {
                lib::modifyScreenUnitCreate(*w, root, model_id, layer);
            });
            break;
        }
        case 35: {
            const auto delay = param_number(p, 0);
            const auto index = param_number(p, 1);
            // Both numbers are required; a string in either place counts as missing and cancels
            // the switch.
            if (w_.c.hp[pawn_id] <= 0 || !delay || !index) break;
            std::optional<std::string> name;
            if (p.size() > 2) {
                // A numeric name is cut to a whole number first, so 3.0 becomes "3" and not
                // "3.000000".
                name = std::holds_alternative<std::string>(p[2])
                           ? std::get<std::string>(p[2])
                           : std::to_string(to_int(std::get<double>(p[2])));
            }
            const int id = pawn_id;
            const int model_index = to_int(*index);
            model_admin* w = &w_;
            // The model changes one frame after this is called, counted from the frame of the
            // call, and hp is tested again because the pawn may die in between.
            auto switchModel = [w, id, model_index] {
                w->addTimerCommand(w->count + 1, [w, id, model_index] {
                    if (w->c.hp[id] > 0) lib::modifyModel(*w, id, model_index, 0);
                });
            };
            if (*delay > 0) {
                w_.addTimerCommand(frame_after(now, *delay), [w, id, model_index, name, switchModel] {
                    if (w->c.hp[id] <= 0) return;
                    if (name) lib::modifyAnimOfInvisibleModel(*w, id, model_index, vc_arg(*name));
                    switchModel();
                });
            } else {
                if (name) lib::modifyAnimOfInvisibleModel(w_, id, model_index, vc_arg(*name));
                switchModel();
            }
            break;
        }
        case 38: {
            if (p.size() < 3) break;
            const double speed = param_number(p, 0).value_or(0);
            const double offset = param_number(p, 1).value_or(0);
            const int next = to_int(param_number(p, 2).value_or(0));
            const auto found = getSkillTargets(root_id, pawn_id, {});
            if (found.empty()) break;
            const int t = found.front();
            // The goal is the target's position shifted along x by offset times the target's
            // direction, expressed relative to the caster.
            const double dx = w_.c.pos_x[t] + offset * w_.c.direction_x[t] - w_.c.pos_x[pawn_id];
            const double dy = w_.c.pos_y[t] - w_.c.pos_y[pawn_id];
            const double dist = std::hypot(dx, dy);
            // With speed 30, a distance of 100 gives floor(3.33) = 3 frames, which is under 5, so
            // the next skill starts at once without moving. A distance of 300 gives 10 frames: the
            // caster moves and the skill follows 10 frames later. A speed of 0 or less counts as 1
            // frame.
            const int frames = std::max(1, speed > 0 ? to_int(std::floor(dist / speed)) : 1);
            if (frames < 5) {
                caster->inputSkillID(next, t);
            } else {
                caster->movement_component->createSkillMovement(dx, dy, frames);
                w_.addTimerCommand(now + frames, [weak, next, t] {
                    if (auto c = weak.lock()) c->inputSkillID(next, t);
                });
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace battle
