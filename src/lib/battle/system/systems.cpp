#include "lib/battle/system/systems.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "lib/battle/component/buff.h"
#include "lib/battle/component/movement.h"
#include "lib/battle/component/pawn.h"
#include "lib/battle/component/skill.h"
#include "lib/battle/component/unit.h"
#include "lib/battle/config/checked.h"
#include "lib/battle/config/consts.h"
#include "lib/battle/utils/id_snapshot.h"
#include "lib/battle/utils/utils.h"

namespace battle::system {

using enums::ANIM_STATE;

namespace {

pawn& P(model_admin& w, int id) {
    return *w.c.pawn_entity[id];
}

bool alive(const model_admin& w, int id) {
    return w.c.hp[id] > 0;
}

void erase_at(id_list& v, size_t i) {
    v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
}

// The place of a unit id at or below i, after a call that may have changed the queue.
std::optional<size_t> find_at_or_below(const id_list& q, size_t i, int id) {
    if (q.empty()) return std::nullopt;
    for (size_t k = std::min(i, q.size() - 1) + 1; k-- > 0;)
        if (q[k] == id) return k;
    return std::nullopt;
}

void refill_cycle(model_admin& w, int id) {
    auto& cycle = w.d.skill_queue[id];
    if (cycle.empty()) cycle = w.c.skill_queue[id];
}

// Counts down the timed animations in id order: of every pawn, or of the pawns that take
// part in the big-skill pause only. One loop for both, so no id costs a call.
template <bool pause_only>
void count_down_anims(model_admin& w) {
    // Ending an animation makes no pawn, so the count of ids holds for the whole loop, and
    // the columns stay where they are.
    const int ids = w.c.max_pawn_entity;
    ANIM_STATE* state = w.c.anim_state.data();
    double* dur = w.c.anim_state_duration.data();
    const double* ack = w.c.ack_speed.data();
    const double* hp = w.c.hp.data();
    const int* in_mp = w.c.in_mp.data();
    for (int id = 1; id < ids; ++id) {
        if (pause_only && in_mp[id] <= 0) continue;
        const ANIM_STATE s = state[id];
        if (s == ANIM_STATE::STIFF) {
            dur[id] -= 1;
            if (dur[id] <= 0) {
                state[id] = ANIM_STATE::WAITING;
                if (hp[id] > 0) lib::modifyAnimState(w, id, ANIM_STATE::WAITING, -1, enums::anim_key::idle);
            }
        } else if (s == ANIM_STATE::SKILLING) {
            dur[id] -= ack[id];
            if (dur[id] <= 0 && hp[id] > 0)
                lib::modifyAnimState(w, id, ANIM_STATE::WAITING, -1, enums::anim_key::idle);
        }
    }
}

// x moves towards the head-for point by this frame's step.
double step_x(double x, double target, double step) {
    if (step > std::fabs(target - x)) return target;
    return target >= x ? x + step : x - step;
}

bool CheckLineSkill(model_admin& w, int skill_id, const pawn& p) {
    if (w.tables().skill.exType(skill_id) != 24) return false;
    if (p.line_pawn > 0) return true;
    const size_t side_1 = w.c.alive_pawn_1.size();
    return w.d.team_type[p.pawn_id] == 1 ? side_1 == 1 : side_1 == 2;
}

// The skill a pawn casts next, or -1 while it waits out its interval.
void front_skill(model_admin& w, int id) {
    auto& p = P(w, id);
    auto& front = w.c.front_skill[id];
    front = -1;
    if (p.repeat_skill_times > 0 && p.repeat_skill_color > 0) {
        front = p.repeat_skill_color;
        return;
    }
    // Most pawns wait out their interval; only the others read their states.
    if (w.c.interval[id] > 0) return;
    const auto& bs = w.c.buff_state[id];
    const bool no_ad = bs[enums::buff_state::disable_ad] > 0;
    const bool no_ap = bs[enums::buff_state::disable_ap] > 0;
    const bool no_skill = bs[enums::buff_state::charm] > 0 || bs[enums::buff_state::disable_skill] > 0;
    auto draw = [&](const id_list& list) {
        if (list.empty()) return 0;
        return list[static_cast<size_t>(w.rng().range(1, static_cast<int64_t>(list.size())) - 1)];
    };
    if (no_skill) {
        front = 0;
    } else if (!no_ad && !no_ap) {
        const auto& cycle = w.d.skill_queue[id];
        if (cycle.empty())
            front.reset();
        else
            front = cycle.front();
    } else if (no_ad && !no_ap) {
        front = draw(w.d.ap_queue[id]);
    } else if (no_ap && !no_ad) {
        front = draw(w.d.ad_queue[id]);
    }
    if (front && *front > 0 && (*front > 4 || p.skill_level[*front] <= 0)) front = 0;
}

// Whether a living pawn may cast this frame, its big skill or its front skill; only a
// cast calls out of the skill push. A front skill waits while the pawn cannot cast
// (skillComponent of every class gives nothing then, and changes nothing).
bool may_cast(const model_admin& w, const pawn& p, int id) {
    // Most pawns are below the MP limit, so that is tested first.
    if (!(w.c.mp[id] < consts::mp_limit) && (w.auto_mp > 0 || p.team_type == 2)) return true;
    const auto& front = w.c.front_skill[id];
    return front && *front > -1 && p.canSkill();
}

// The whole turn of a pawn that may not cast: it counts its cast frames, if living. False
// for a pawn that may cast, whose turn push_skill takes.
bool quiet_turn(model_admin& w, int id) {
    if (!alive(w, id)) return true;
    auto& p = P(w, id);
    if (may_cast(w, p, id)) return false;
    if (p.is_cast == 1) p.cast_frames += 1;
    return true;
}

// One living pawn's turn of the skill push; false when no later pawn casts in this frame.
bool push_skill(model_admin& w, int id) {
    auto& p = P(w, id);
    if (p.is_cast == 1) p.cast_frames += 1;
    // A pawn at the MP limit tries its big skill first (may_cast let it through for either
    // skill); when that casts nothing, its front skill is next.
    if ((w.auto_mp > 0 || p.team_type == 2) && !(w.c.mp[id] < consts::mp_limit) && p.autoMPSkill())
        return true;
    const auto front = w.c.front_skill[id];
    if (!front || *front <= -1) return true;
    const int color = p.repeat_skill_color != -1 ? p.repeat_skill_color : *front;
    auto cast = p.skillComponent(front, color);
    if (!cast) return true;
    if (cast->mp_delta != 0) lib::modifyMPState(w, id, w.c.mp[id] + cast->mp_delta, 0);
    w.c.interval[id] = w.d.interval[id];
    const auto& inst = cast->instance;
    if (cast->anim_frames > 0) {
        if (CheckLineSkill(w, inst->root_id, p)) {
            w.c.interval[id] = 0;
            auto& cycle = w.d.skill_queue[id];
            if (!cycle.empty()) cycle.erase(cycle.begin());
            refill_cycle(w, id);
            return false;
        }
        w.c.creating_unit[id] = enums::creating_unit::skill;
        w.q.skill_component_queue.push_back(inst);
        const vc_arg next = cast->anim_name2 ? vc_arg(w.intern(*cast->anim_name2)) : vc_arg::boolean(false);
        lib::modifyAnimState(w, id, ANIM_STATE::SKILLING, cast->anim_frames, w.intern(cast->anim_name), next);
        lib::modifySkillEffectAndSound(w, id, inst->root_id, p.model().getModelID());
    } else {
        w.q.skill_component_queue_no_animation.push_back(inst);
    }
    const auto& root = w.tables().skill.row(inst->root_id);
    if (root.ex_type == 11 && !root.ex_param.empty()) {
        if (p.repeat_skill_times == 0 && p.repeat_skill_color == -1) {
            const double* n = std::get_if<double>(&root.ex_param.front());
            p.repeat_skill_times = n ? to_int(*n) : 0;
            p.repeat_skill_color = color;
        }
        if (p.repeat_skill_times > 0 && p.repeat_skill_color != -1) {
            p.repeat_skill_times -= 1;
            if (p.repeat_skill_times == 0) p.repeat_skill_color = -1;
        }
    }
    if (color > 0) {
        const id_snapshot everyone(w.c.alive_pawn);
        for (int other : everyone) {
            auto& o = P(w, other);
            if (o.skillCallback && w.d.team_type[other] != w.d.team_type[id]) o.skillCallback(id);
        }
    }
    auto& cycle = w.d.skill_queue[id];
    if (!cycle.empty() && cycle.front() == *front) {
        cycle.erase(cycle.begin());
        refill_cycle(w, id);
    }
    return true;
}

}  // namespace

void updateIntervalAndFrontSkill(model_admin& w) {
    // Picking a front skill makes no pawn, so the columns stay where they are.
    double* interval = w.c.interval.data();
    const double* ack = w.c.ack_speed.data();
    const double* mp = w.c.mp.data();
    std::optional<int>* front = w.c.front_skill.data();
    const pawn_ptr* pawns = w.c.pawn_entity.data();
    const id_list& living = w.c.alive_pawn;
    // Nothing the passes before the skill push call changes a pawn's MP, front skill or
    // cast, nor the living list, so the pawns whose turn there may do something are known
    // here: a few of them (a pawn at the MP limit, or with a front skill, or casting).
    auto& may_act = w.scratch.may_act;
    may_act.clear();
    for (size_t k = 0, n = living.size(); k < n; ++k) {
        const int id = living[k];
        const double left = interval[id] - ack[id];
        interval[id] = left;
        const pawn& p = *pawns[id];
        // Most pawns wait out their interval.
        bool fronted = true;
        if (p.repeat_skill_times > 0 && p.repeat_skill_color > 0) {
            front[id] = p.repeat_skill_color;
        } else if (left > 0) {
            front[id] = -1;
            fronted = false;
        } else {
            front_skill(w, id);
        }
        if (fronted || p.is_cast == 1 || !(mp[id] < consts::mp_limit))
            may_act.push_back(static_cast<uint32_t>(k));
    }
    w.scratch.may_act_frame = w.count;
}

void updateAnimDuration(model_admin& w) {
    count_down_anims<false>(w);
}

void updateAnimDurationMP(model_admin& w) {
    count_down_anims<true>(w);
}

void updateMovement(model_admin& w) {
    // Moving changes no living list, so the list itself is walked; it makes no pawn, so
    // the columns stay where they are.
    const movement_ptr* moves = w.c.movement.data();
    const ANIM_STATE* state_of = w.c.anim_state.data();
    for (int id : w.c.alive_pawn) {
        const auto state = state_of[id];
        if (w.c.skill_movers > 0 && moves[id]->is_skill_movement) {
            moves[id]->skillMovement();
            continue;
        }
        // Casting and stunned pawns neither walk nor stop walking.
        if (state != ANIM_STATE::WAITING && state != ANIM_STATE::WALKING) continue;
        const bool own_cell = w.c.grid_engaged.get(w.c.grid[id]) == id;
        // A waiting pawn that holds its cell stays, held back or not: most waiting pawns.
        if (state == ANIM_STATE::WAITING && own_cell) continue;
        auto& mv = *moves[id];
        if (w.c.buff_state[id][enums::buff_state::disable_movement] > 0) {
            if (state == ANIM_STATE::WALKING)
                lib::modifyAnimState(w, id, ANIM_STATE::WAITING, -1, enums::anim_key::idle);
            continue;
        }
        if (state == ANIM_STATE::WAITING) {
            mv.reset();
            lib::modifyAnimState(w, id, ANIM_STATE::WALKING, -1, enums::anim_key::walk);
            continue;
        }
        mv.updateWalkSpeed();
        const point head = w.c.head_for_pos[id];
        double& x = w.c.pos_x[id];
        double& y = w.c.pos_y[id];
        x = step_x(x, head.x, mv.speed_x);
        if (!own_cell) {
            // Walking in its head-for column, a pawn swings between the point's y and 4 less.
            const auto& hg = w.c.head_for_grid[id];
            if (hg && w.c.grid[id].i == hg->i) y += y < head.y ? 4 : -4;
            lib::modifyPawnStatePos(w, id, x, y);
        } else {
            y = std::fabs(head.y - y) < 4 ? head.y : (head.y > y ? y + 4 : y - 4);
            lib::modifyPawnStatePos(w, id, x, y);
            if (x == head.x && y == head.y)
                lib::modifyAnimState(w, id, ANIM_STATE::WAITING, -1, enums::anim_key::idle);
        }
    }
}

void updateGrid(model_admin& w) {
    // A change of cell makes no pawn, so the columns stay where they are.
    w.eachChangedCell(w.c.alive_pawn, [&w](int id, cell now, cell old) {
        lib::modifyGrid(w, id, now.i, now.j, old.i, old.j);
    });
}

void pushSkillQueue(model_admin& w) {
    // Until a pawn may cast, nothing that could change the living list is called, so the
    // list is copied only from that pawn on; in most frames no pawn casts.
    const auto& living = w.c.alive_pawn;
    const size_t n = living.size();
    size_t k = n;
    {
        // The quiet turns call nothing, so the columns are read where they lie.
        const double* hp = w.c.hp.data();
        const double* mp = w.c.mp.data();
        const std::optional<int>* front = w.c.front_skill.data();
        const pawn_ptr* pawns = w.c.pawn_entity.data();
        const bool auto_mp = w.auto_mp > 0;
        // False when the pawn at place at may cast: the rest of the turns start there.
        auto quiet = [&](size_t at) {
            const int id = living[at];
            if (!(hp[id] > 0)) return true;
            pawn& p = *pawns[id];
            if (!(mp[id] < consts::mp_limit) && (auto_mp || p.team_type == 2)) return false;
            if (front[id] && *front[id] > -1 && p.canSkill()) return false;
            if (p.is_cast == 1) p.cast_frames += 1;
            return true;
        };
        if (w.scratch.may_act_frame == w.count) {
            // This frame's interval pass named the pawns whose turn may do something.
            for (uint32_t at : w.scratch.may_act) {
                if (quiet(at)) continue;
                const int id = living[at];
                if (!(front[id] && *front[id] > -1)) {
                    // At the MP limit with no front skill: a big skill that does not start
                    // changes nothing but the pawn's own cast count, so the named pawns hold.
                    const id_snapshot rest(std::span<const int>(living).subspan(at + 1));
                    pawn& p = *pawns[id];
                    if (p.is_cast == 1) p.cast_frames += 1;
                    if (!p.autoMPSkill()) continue;
                    // It cast: the later pawns take their turns as the list stood before.
                    for (int other : rest)
                        if (!quiet_turn(w, other) && !push_skill(w, other)) return;
                    return;
                }
                k = at;
                break;
            }
#ifndef NDEBUG
            // The pawns it left out would indeed have done nothing.
            for (size_t at = 0; at < k; ++at) {
                const int id = living[at];
                const bool named = std::find(w.scratch.may_act.begin(), w.scratch.may_act.end(), at) !=
                                   w.scratch.may_act.end();
                assert(named || !(hp[id] > 0) ||
                       (mp[id] < consts::mp_limit && !(front[id] && *front[id] > -1) &&
                        pawns[id]->is_cast != 1));
            }
#endif
        } else {
            for (k = 0; k < n && quiet(k); ++k) {
            }
        }
    }
    if (k == n) return;
    const id_snapshot rest(std::span<const int>(living).subspan(k));
    for (int id : rest)
        if (!quiet_turn(w, id) && !push_skill(w, id)) return;
}

void updateSkillQueue(model_admin& w) {
    due_hits& hits = w.scratch.due;
    // Most frames leave a queue or two empty, and an empty queue has nothing to count down.
    if (!w.q.skill_component_queue.empty()) {
        lib::updateSkillQueue(w, w.q.skill_component_queue, hits);
        for (size_t k = 0; k < hits.ids.size(); ++k) lib::pushUnitQueue(w, hits.ids[k], hits.skills[k]);
    }
    if (!w.q.skill_component_queue_no_animation.empty()) {
        lib::updateSkillQueueNoAnimation(w, w.q.skill_component_queue_no_animation, hits);
        for (size_t k = 0; k < hits.ids.size(); ++k) lib::pushUnitQueue(w, hits.ids[k], hits.skills[k]);
    }
    if (w.q.mp_skill_component_queue.empty()) return;
    lib::updateSkillQueue(w, w.q.mp_skill_component_queue, hits);
    const auto& table = w.tables().skill;
    for (size_t k = 0; k < hits.ids.size(); ++k) {
        const int skill_id = hits.ids[k];
        lib::pushUnitQueue(w, skill_id, hits.skills[k]);
        if (table.exType(skill_id) != 30) continue;
        const int caster = hits.skills[k]->pawn_id;
        lib::modifyCastLight(w, caster, 2);
        lib::modifyAnimState(w, caster, ANIM_STATE::SKILLING, table.stiffTime(skill_id),
                             w.intern(table.animName(skill_id)), enums::anim_key::idle);
        lib::modifySkillEffectAndSound(w, caster, skill_id, P(w, caster).model().getModelID());
    }
}

double updateMPSkillQueue(model_admin& w) {
    due_hits& hits = w.scratch.due;
    lib::updateMPSkillQueue(w, w.q.mp_skill_component_queue, hits);
    for (size_t k = 0; k < hits.ids.size(); ++k) lib::pushUnitQueue(w, hits.ids[k], hits.skills[k]);
    const double protect = std::max(hits.protect, 0.0);
    if (protect <= 0) lib::modifyGameLoop(w, enums::num(enums::loop_func::run));
    return protect;
}

void updateMovementUnitQueue(model_admin& w) {
    auto& queue = w.q.unit_movement_queue;
    // Returning before the pass sets up spares most frames its whole entry and exit.
    if (queue.empty()) return;
    const auto& table = w.tables().skill;
    for (size_t i = queue.size(); i-- > 0;) {
        if (i >= queue.size()) continue;
        const int uid = queue[i];
        auto& u = *w.c.unit_entity[uid];
        const auto step = u.movePosition();
        if (step.arrived && u.hit_num > 1 && !u.findsAnotherTarget()) u.hit_num = 1;
        const int shown = u.hit_num == 1 ? 0 : u.hit_num;
        w.c.unit_pos_x[uid] = step.x;
        w.c.unit_pos_y[uid] = step.y;
        if (!step.arrived) {
            lib::modifyUnitMovement(w, uid, step.x, step.y, step.is_flip);
            continue;
        }
        double layer = u.layer_ground;
        if (u.ground_unit == 0) {
            if (auto at = find_at_or_below(queue, i, uid)) erase_at(queue, *at);
            w.q.unit_apply_queue.push_back(uid);
        } else {
            layer = table.layerGroundChixu(u.skill_id, u.pawn_model_id);
            lib::modifyGroundUnitCreate(w, u.pawn_id, u.ground_unit, uid, u.skill_id, u.pawn_model_id, step.x,
                                        step.y, vc_arg::boolean(false), layer);
            if (auto at = find_at_or_below(queue, i, uid)) erase_at(queue, *at);
            w.q.ground_unit_queue.push_back(uid);
        }
        if (u.show_movement || u.show_arrive)
            lib::modifyUnitArrive(w, uid, u.skill_id, u.pawn_model_id, step.x, step.y, layer, u.play_once,
                                  shown);
    }
}

void updateTargetingUnitQueue(model_admin& w) {
    auto& queue = w.q.unit_targeting_queue;
    if (queue.empty()) return;
    for (size_t i = queue.size(); i-- > 0;) {
        if (i >= queue.size()) continue;
        const int uid = queue[i];
        auto& u = *w.c.unit_entity[uid];
        const int t = u.resetTarget();
        if (auto at = find_at_or_below(queue, i, uid)) erase_at(queue, *at);
        if (t <= 0) continue;
        (u.speed > 0 ? w.q.unit_movement_queue : w.q.unit_apply_queue).push_back(uid);
    }
}

void updateApplyUnitQueue(model_admin& w) {
    auto& queue = w.q.unit_apply_queue;
    if (queue.empty()) return;
    for (size_t i = queue.size(); i-- > 0;) {
        if (i >= queue.size()) continue;
        const int uid = queue[i];
        auto& u = *w.c.unit_entity[uid];
        u.applyHit();
        if (auto at = find_at_or_below(queue, i, uid)) erase_at(queue, *at);
        if (u.hit_num > 1) w.q.unit_targeting_queue.push_back(uid);
    }
}

void updateModifyHPQueue(model_admin& w) {
    // Changes queued while this pass runs wait for the next frame instead of being lost.
    // The two buffers trade places each frame, so neither gives up its room.
    if (w.q.modify_hp_queue.empty()) return;
    auto& entries = w.q.modify_hp_applying;
    entries.clear();
    entries.swap(w.q.modify_hp_queue);
    for (size_t i = entries.size(); i-- > 0;) {
        const auto e = entries[i];
        if (!alive(w, e.t_pawn_id)) continue;
        lib::modifyHp(w, e.pawn_id, e.t_pawn_id, e.hp_delta, e.view_type);
        if (alive(w, e.t_pawn_id) && e.hp_delta < consts::hit_stiff * w.d.hp_limit[e.t_pawn_id])
            lib::breakAnim(w, e.t_pawn_id, 1);
    }
}

void updateBuffCount(model_admin& w) {
    // Taking a buff off changes states, attributes and sides but no living list, so the
    // list itself is walked.
    // Taking a buff off may call out to anything, so the columns are read again after it.
    const id_list* lists = w.c.buff.data();
    const buff_ptr* buffs = w.c.buff_entity.data();
    for (int id : w.c.alive_pawn) {
        // Most pawns hold no buff.
        if (lists[id].empty()) continue;
        // The list changes only when a buff is taken off, so its length is read again then.
        size_t n = lists[id].size();
        for (size_t i = n; i-- > 0;) {
            if (i >= n) continue;
            const int bid = lists[id][i];
            auto& b = *buffs[bid];
            b.time -= 1;
            if (b.time < 1) {
                lib::modifyBuffRemove(w, bid, i);
                lists = w.c.buff.data();
                buffs = w.c.buff_entity.data();
                n = lists[id].size();
            }
        }
    }
}

void updateHpMpWithBuff(model_admin& w) {
    if (w.count % 30 != 0) return;
    for (int id = 1; id < w.c.max_pawn_entity; ++id) {
        if (w.c.buff_hp_mp[id].empty()) continue;
        const id_snapshot parts(w.c.buff_hp_mp[id]);
        for (int bid : parts) {
            const auto& now = w.c.buff_hp_mp[id];
            if (std::find(now.begin(), now.end(), bid) == now.end()) continue;  // removed during this tick
            const auto& part = *w.c.buff_entity[bid]->hp_mp;
            double change = part.hp_delta;
            const int holder = part.t_pawn_id;
            if (part.hp_delta_per > 1 || part.hp_delta_per < -1)
                change += part.hp_delta_per * std::min(w.d.hp_limit[holder], consts::check_max_hp) / 10000;
            const int caster = part.pawn_id;
            const auto& cp = P(w, caster);
            const double crit = cp.getAttr(enums::attr::HEAL_CRIT);
            if (crit > 0 && w.rating(crit / 10000))
                change *= (20000 + cp.getAttr(enums::attr::HEAL_CRIT_PERCENT)) / 10000;
            if (part.mp_delta != 0) lib::modifyMPState(w, caster, w.c.mp[caster] + part.mp_delta, 0);
            if (alive(w, holder)) {
                if (change < 0)
                    change = -lib::modifyShieldState(w, holder, -change, enums::num(enums::ATTACK_TYPE::AP));
                if (change != 0)
                    lib::modifyHp(w, caster, holder, change, enums::num(enums::FLOAT_TEXT_VIEW::NONE));
            }
            if (!alive(w, holder)) break;
        }
    }
}

void updateAnimDelay(model_admin& w) {
    auto& queue = w.q.anim_queue_delay;
    if (queue.empty()) return;
    for (size_t i = queue.size(); i-- > 0;) {
        if (i >= queue.size()) continue;
        auto& e = queue[i];
        if (e.wait <= 0) {
            const auto entry = e;
            queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
            lib::modifyAnimState(w, entry.pawn_id, ANIM_STATE::STIFF, entry.stiff, entry.anim_key);
        } else {
            e.wait -= 1;
        }
    }
}

void updateGroundUnit(model_admin& w) {
    struct blast {
        int unit_id;
        double x, y;
    };
    auto& queue = w.q.ground_unit_queue;
    // Only units lying in the queue can go off; countdowns of the others set nothing off.
    if (queue.empty()) return;
    world_vector<blast> blasts(w.c.mem);
    const auto& table = w.tables().skill;
    model_admin* world = &w;
    auto drop_entry = [&](int owner, int uid) {
        if (owner < 1 || owner >= w.c.max_pawn_entity || !w.c.ground_unit[owner]) return;
        auto& list = *w.c.ground_unit[owner];
        auto it =
            std::find_if(list.begin(), list.end(), [&](const ground_entry& e) { return e.unit_id == uid; });
        if (it != list.end()) list.erase(it);
    };
    for (int id = 1; id < w.c.max_pawn_entity; ++id) {
        auto& opt = w.c.ground_unit[id];
        if (!opt) continue;
        auto& list = *opt;
        for (size_t k = 0; k < list.size();) {
            auto& e = list[k];
            e.ground_unit_time -= 1;
            auto qi = std::find(queue.begin(), queue.end(), e.unit_id);
            if (e.ground_unit_time > 0 || qi == queue.end()) {
                ++k;
                continue;
            }
            const int uid = e.unit_id;
            unit_ptr u = w.c.unit_entity[uid];
            blasts.push_back({uid, u->t_pos_x, u->t_pos_y});
            const double layer = table.layerGroundChixuShouji(u->skill_id, u->pawn_model_id);
            lib::modifyGroundUnitExplode(w, uid, u->skill_id, u->pawn_model_id, u->t_pos_x, u->t_pos_y,
                                         vc_arg::boolean(false), layer);
            const int delay = table.exType(u->skill_id) == 21 ? 1 : consts::ground_unit_delay;
            w.addTimerCommand(w.count + delay, [u] { u->applyHit(); });
            queue.erase(qi);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(k));
        }
    }
    if (blasts.empty()) return;
    int delay = consts::ground_unit_explode_delay;
    const size_t passes = queue.size();
    for (size_t pass = 0; pass < passes; ++pass) {
        bool joined = false;
        for (size_t k = 0; k < queue.size();) {
            const int uid = queue[k];
            unit_ptr u = w.c.unit_entity[uid];
            const double ux = w.c.unit_pos_x[uid], uy = w.c.unit_pos_y[uid];
            const double u_scope = table.scope(u->skill_id);
            const bool near = std::any_of(blasts.begin(), blasts.end(), [&](const blast& b) {
                if (b.unit_id == uid) return false;
                const auto& eu = *w.c.unit_entity[b.unit_id];
                return std::fabs(ux - b.x) + 2 * std::fabs(uy - b.y) < u_scope + table.scope(eu.skill_id);
            });
            if (!near) {
                ++k;
                continue;
            }
            blasts.push_back({uid, ux, uy});
            const double layer = table.layerGroundChixuShouji(u->skill_id, u->pawn_model_id);
            const int skill_id = u->skill_id, model_id = u->pawn_model_id;
            w.addTimerCommand(w.count + delay, [world, uid, skill_id, model_id, ux, uy, layer] {
                lib::modifyGroundUnitExplode(*world, uid, skill_id, model_id, ux, uy, vc_arg::boolean(false),
                                             layer);
            });
            delay += consts::ground_unit_explode_delay;
            w.addTimerCommand(w.count + consts::ground_unit_delay + delay, [u] { u->applyHit(); });
            queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(k));
            drop_entry(u->pawn_id, uid);
            joined = true;
        }
        if (!joined) break;
    }
    const double n = static_cast<double>(blasts.size());
    unit* bomb = nullptr;
    for (const auto& b : blasts) {
        auto& u = *w.c.unit_entity[b.unit_id];
        u.damage_percent = n;
        if (table.exType(u.skill_id) == 21) bomb = &u;
    }
    if (bomb) bomb->damage_percent = 1;
}

void updateTargetType(model_admin& w) {
    for (int id : w.c.alive_pawn)
        w.c.target_pawns[id] = w.d.team_type[id] == 1 ? &w.c.alive_pawn_2 : &w.c.alive_pawn_1;
}

void updateTargetByGrid(model_admin& w) {
    const id_snapshot living(w.c.alive_pawn);
    for (int id : living) {
        if (!alive(w, id)) continue;
        auto& p = P(w, id);
        int best = 0;
        double best_d = std::numeric_limits<double>::infinity();
        const auto* candidates = w.c.target_pawns[id];
        if (candidates) {
            // The search writes nothing, so the columns are read where they lie.
            const double* px = w.c.pos_x.data();
            const cell* grid = w.c.grid.data();
            const double x = px[id];
            const int row = grid[id].j;
            for (int cand : *candidates) {
                if (cand == id) continue;
                const double dist = std::fabs(x - px[cand]);
                if (dist < best_d || (dist == best_d && grid[cand].j == row)) {
                    best = cand;
                    best_d = dist;
                }
            }
        }
        w.c.current_target[id] = best;
        w.c.beyond_reach[id].reset();
        const cell at = w.c.grid[id];
        if (best == 0) {
            w.c.head_for_pos[id] = point{w.c.pos_x[id], w.c.pos_y[id]};
            w.c.grid_engaged.set(at, id);
            continue;
        }
        const int d = grid::distance(at, w.c.grid[best]);
        if (p.distanceCallback) p.distanceCallback(id, d);
        const double reach = w.d.skill_distance[id];
        w.c.beyond_reach[id] = reach < d;
        if (at.i < w.c.grid[best].i) w.c.direction_x[id] = -1;
        if (reach > d) continue;
        if (p.ignore_grid == 1) {
            w.c.head_for_grid[id].reset();
            lib::modifyGridStates(w, id, at.i, at.j);
        } else if (w.c.grid_engaged.get(at) == id) {
            w.c.head_for_grid[id].reset();
            w.c.grid_engaged.set(at, -1);
            lib::modifyGridStates(w, id, at.i, at.j);
        }
    }
}

void updateDirection(model_admin& w) {
    for (int id : w.c.alive_pawn) {
        const int t = w.c.current_target[id];
        if (t <= 0) continue;
        const int facing = w.c.pos_x[id] <= w.c.pos_x[t] ? 1 : -1;
        if (facing == w.c.direction_x[id]) continue;
        w.c.direction_x[id] = facing;
        lib::modifyAnimFlipXState(w, id, facing);
    }
}

void reportCommand(model_admin& w) {
    // Recording worlds write their commands straight into o.command; this ends the
    // frame there, with anything still queued joining it (floored as it is written).
    w.o.command.append(w.count, w.q.view_command_queue);
}

}  // namespace battle::system
