/*
 * Carries one skill hit from its launch to its effect on the pawns it reaches. The constructor
 * reads the skill's rows and the caster, position and movePosition drive flight_, and applyHit
 * finds the targets, runs the damage formula and queues the results in the world. A wave applies
 * itself on every moving step, and resetTarget passes a chain on to its next pawn. The public
 * flight fields are copies, so flight_ must be followed by syncFlight wherever it may have
 * changed.
 */
#include "lib/battle/component/unit.h"

#include <algorithm>
#include <cmath>

#include "lib/battle/component/buff.h"
#include "lib/battle/component/movement.h"
#include "lib/battle/component/pawn.h"
#include "lib/battle/component/skill.h"
#include "lib/battle/component/state_manager.h"
#include "lib/battle/config/battle_error.h"
#include "lib/battle/config/checked.h"
#include "lib/battle/config/consts.h"
#include "lib/battle/entity/model_admin.h"
#include "lib/battle/model/pawn_model.h"
#include "lib/battle/utils/id_lists.h"
#include "lib/battle/utils/id_snapshot.h"
#include "lib/battle/utils/param_list.h"
#include "lib/battle/utils/utils.h"

namespace battle {

using enums::FLOAT_TEXT;
using enums::FLOAT_TEXT_VIEW;

// Members are initialised in the order the class declares them, and several read earlier ones:
// caster before pawn_model_id, skill_color before skill_level, and isParabola, gravity and speed
// before flight_. Moving a declaration in the class can break this. The caster must exist, since
// it is read here.
unit::unit(model_admin& world, int id, skill_ptr instance, int sid, int caster_id, int target_id, double tcx,
           double tcy)
    : row_(&world.tables().skill.row(sid)),
      unit_id(id),
      pawn_id(caster_id),
      caster(world.c.pawn_entity[caster_id]),
      pawn_model_id(caster->model().getModelID()),
      c_skill(std::move(instance)),
      skill_id(sid),
      skill_color(caster->model().getSkillColorByID(sid)),
      skill_level(caster->skillLevel(skill_color)),
      t_pawn_id(target_id),
      t_pawn(world.c.pawn_entity[target_id]),
      isParabola(row_->trajectory),
      gravity(row_->height),
      attack_type(row_->attack_type.value_or(0)),
      hit_num(to_int(row_->hit_num)),
      hit_target(world.allocator()),
      speed(row_->speed),
      w_(world),
      looks_(&world.tables().skill.model_row(sid, pawn_model_id)),
      flight_(isParabola, gravity, speed, tcx, tcy, world.allocator()) {
    syncFlight();
    layer_dandao = looks_->layer_dandao;
    layer_shouji = looks_->layer_shouji;
    layer_ground = looks_->layer_ground;
    const int ex = row_->ex_type;
    if (ex == 19 || ex == 21) ground_unit = to_int(at(row_->ex_numbers, 0));
    // A unit without speed has no flight to show, so both show flags stay false and isShowView
    // answers false.
    if (speed <= 0) return;
    // Only whether the resources exist: copying their names for that cost three strings a unit.
    show_movement = looks_->jsonDandao.has_value();
    show_arrive = looks_->ground_json_shouji.has_value() || looks_->ground_json_chixu.has_value();
}

void unit::syncFlight() {
    is_flip = flight_.is_flip;
    play_once = flight_.play_once;
    scale_x = flight_.scale_x;
    unit_dir = flight_.unit_dir;
    t_pos_x = flight_.t_pos_x;
    t_pos_y = flight_.t_pos_y;
}

double unit::guardMoveOutScreen(double x) {
    return std::clamp(x, 0.0, consts::state_width);
}

// Gathers the placement facts from the world's columns and the model's row, lets the flight work
// out the start and end, then refreshes the mirrors that calculateAOE and the effects read.
placement unit::position() {
    placement_input in;
    in.caster_x = w_.c.pos_x[pawn_id];
    in.caster_y = w_.c.pos_y[pawn_id];
    in.facing = w_.c.direction_x[pawn_id];
    in.caster_side = w_.d.team_type[pawn_id];
    in.target_x = w_.c.pos_x[t_pawn_id];
    in.target_y = w_.c.pos_y[t_pawn_id];
    in.hit_x = t_pawn->hit_point.first;
    in.hit_y = t_pawn->hit_point.second;
    in.unit_init_x = looks_->unit_init_x;
    in.unit_init_y = looks_->unit_init_y;
    in.scope_type = to_int(row().scope_type);
    // This extra type may replace the start and end points, so it is passed as a hook that edits
    // them by reference during the flight's own calculation.
    if (row().ex_type == 22) {
        const int side = in.caster_side;
        in.override_hook = [this, side](double& sx, double& sy, double& fx, double& fy) {
            ex_type_22(sx, sy, fx, fy, side);
        };
    }
    const placement p = flight_.position(in);
    syncFlight();
    return p;
}

// Takes one step towards where the target stands now, shifted by its hit point, so the aim follows
// a target that moves.
flight_step unit::movePosition() {
    if (speed <= 0) return movePosition_speed0();
    const double tx = w_.c.pos_x[t_pawn_id];
    const double ty = w_.c.pos_y[t_pawn_id];
    // Read before a wave's hit lands, which may move its targets.
    const double cur_x = w_.c.unit_pos_x[unit_id], cur_y = w_.c.unit_pos_y[unit_id];
    const double aim_x = tx + t_pawn->hit_point.first, aim_y = ty + t_pawn->hit_point.second;
    if (flight_.isWave()) applyHit();
    const flight_step s = flight_.movePosition(cur_x, cur_y, aim_x, aim_y, tx);
    syncFlight();
    return s;
}

// ---- area, hits and chains -----------------------------------------------------------

id_snapshot unit::calculateAOE() const {
    const int scope = to_int(row().scope_type);
    const int side = w_.d.team_type[pawn_id];
    if (flight_.isWave()) {
        // The search centre is shifted along x, the sign depending on the end point: with the unit
        // at 600 and a shift of 50, an end point of 1200 searches at 550 and one of 1 at 650.
        const double shift = t_pos_x > 100 ? -flight_.t_change_pos_x : flight_.t_change_pos_x;
        return id_snapshot(
            w_.getSkillWavePawn(skill_id, side, w_.c.unit_pos_x[unit_id] + shift, w_.c.unit_pos_y[unit_id]));
    }
    // Both coordinates at 0 mean that no fixed point is set.
    const bool fixed = t_pos_x != 0 || t_pos_y != 0;
    // This test must come before the other scope cases, or the caster's circle_target would not
    // narrow the hit to the single target.
    if (scope > 0 && skill_color == 1 && !caster->circle_target.empty()) return id_snapshot(t_pawn_id);
    if (scope > 0 && !fixed) return id_snapshot(w_.getSkillTargetPawn(skill_id, side, t_pawn_id));
    if (scope > 0) return id_snapshot(w_.getSkillWavePawn(skill_id, side, t_pos_x, t_pos_y));
    return id_snapshot(t_pawn_id);
}

// Returns 1 when the pawn must be skipped, which happens just for a wave that already hit it. A
// chain records its pawns for resetTarget but may hit one again.
int unit::checkRepeatedHit(int t) {
    const bool wave = flight_.isWave();
    // Only a wave or a chain reads the list again (hit_num never grows): a single hit's
    // record would only cost the list its room.
    if (!wave && hit_num <= 1) return 0;
    const bool seen = contains(hit_target, t);
    if (!seen) hit_target.push_back(t);
    return wave && seen ? 1 : 0;
}

// The result points at what getAttrs returned, which may lie in room, so room must outlive the
// combatant. hitState keeps both rooms as locals for that reason.
combatant unit::fighter(const pawn& p, attr_array& room) const {
    combatant c;
    // Read in place: what a hit calls out to changes no attribute before the formulas' last read.
    c.attr = &p.getAttrs(room);
    c.level = to_int(p.level);
    c.hp_cure_rate = p.hp_cure_rate;
    c.ad_immortal = w_.c.buff_state[p.pawn_id][enums::buff_state::ad_immortal] > 0;
    c.ap_immortal = w_.c.buff_state[p.pawn_id][enums::buff_state::ap_immortal] > 0;
    return c;
}

double unit::baseHarmHook(double harm, const pawn& target) {
    const std::vector<double>& p = row().ex_numbers;
    const double L = skill_level;
    const int t = target.pawn_id;
    const double limit = w_.d.hp_limit[t];
    const double hp = w_.c.hp[t];
    switch (row().ex_type) {
        case 2: {
            // The bonus grows with missing hp. With limit 1000, hp 600, level 10 and numbers 5, 1,
            // 2, 50 it is 400 * 15 / 100 = 60, between the floor of 20 and the cap of 500. The cap
            // comes last, so it wins if the two cross.
            double bonus = (limit - hp) * (at(p, 1) * L + at(p, 0)) / 100;
            bonus = std::max(bonus, L * at(p, 2));
            bonus = std::min(bonus, L * at(p, 3));
            return harm + bonus;
        }
        case 3:
            // With 30 as the first number and a limit of 1000, the factor applies below 300 hp,
            // not at exactly 300.
            return hp < at(p, 0) / 100 * limit ? harm * at(p, 1) : harm;
        case 6: {
            // Weights summing to 0 leave the base as it is: the first band then holds the
            // only value the draw can give.
            if (p.empty()) return harm;
            double sum = 0;
            for (double v : p) sum += v;
            // A weighted draw whose band number is the multiplier. Weights 50, 30, 20 sum to 100;
            // a draw of 70 passes the first band at 50, stops in the second at 80 and doubles the
            // harm.
            const int64_t r = w_.rng().range(0, to_int64(std::floor(sum)));
            double run = 0;
            for (size_t i = 0; i < p.size(); ++i) {
                run += p[i];
                if (run >= static_cast<double>(r)) return harm * static_cast<double>(i + 1);
            }
            return harm * static_cast<double>(p.size());
        }
        case 29:
            // The base harm is replaced by a share of the target's hp limit, in ten-thousandths: a
            // limit of 5000 and a number of 1000 give 500.
            return limit * at(p, 0) / 10000;
        case 31: {
            // Both amounts come from the caster's cast_damage and ignore the harm passed in: 2000
            // with a second number of 3000 heals the caster by 600.
            const double raw = caster->cast_damage * at(p, 0) / 10000;
            const double heal = caster->cast_damage * at(p, 1) / 10000;
            w_.q.modify_hp_queue.push_back({-raw, pawn_id, t, static_cast<int>(FLOAT_TEXT_VIEW::RED)});
            w_.q.modify_hp_queue.push_back(
                {heal, pawn_id, pawn_id, static_cast<int>(FLOAT_TEXT_VIEW::GREEN)});
            return raw;
        }
        default:
            return harm;
    }
}

// Copies the skill's figures into a plain struct, with 0 for empty cells, and passes everything
// that depends on the world as hooks, so the shared formula needs no access to the unit.
hit_result unit::hitState(const pawn& p, const pawn& target) {
    const skill_row& r = row();
    damage_skill s;
    s.attack_type = attack_type;
    s.ad = r.ad.value_or(0);
    s.ad_step = r.ad_step.value_or(0);
    s.ap = r.ap.value_or(0);
    s.ap_step = r.ap_step.value_or(0);
    s.init = r.init.value_or(0);
    s.step = r.step.value_or(0);
    s.mp = r.mp;
    s.mp_step = r.mp_step;
    s.xixue = r.xixue;
    s.ignore_defence = r.ignore_defence;
    hit_hooks h;
    h.rating = [this](double chance) { return w_.rating(chance); };
    pawn* tp = w_.c.pawn_entity[target.pawn_id].get();
    const int caster_id = p.pawn_id;
    h.on_dodge = [tp, caster_id] {
        if (tp->dodgeCallback) tp->dodgeCallback(caster_id);
    };
    const int ex = r.ex_type;
    // The list must match the cases of baseHarmHook: a type added there has no effect until it is
    // named here too.
    if (ex == 2 || ex == 3 || ex == 6 || ex == 29 || ex == 31) {
        h.base_harm = [this, tp](double harm) { return baseHarmHook(harm, *tp); };
    }
    if (tp->hasOwnHitState()) h.target_override = [tp](hit_result& res) { tp->hitState(res); };
    h.forced_crit = forcedCrit();
    attr_array caster_room, target_room;
    return battle::hitState(s, skill_level, fighter(p, caster_room), fighter(target, target_room), h);
}

// Applies the skill once to each pawn in reach. Harm, mp, cure, buffs and states follow one
// another per target, and a dodge ends the work for that pawn alone.
void unit::applyHit() {
    const skill_row& r = row();
    const int ex = r.ex_type;
    // Runs before the targets are looked up, so whatever it changes in the world is seen by the
    // search. It also runs when no pawn is reached.
    perApplication(ex);
    // A snapshot keeps the loop steady while hits and callbacks change the world's lists.
    const id_snapshot group = calculateAOE();
    const int delay = to_int(r.effect_delay);
    for (int t : group) {
        if (ex == 39 || ex == 42) {
            const double p1 = at(r.ex_numbers, 0);
            if (ex == 39) {
                // The factor grows with the number of pawns reached: 4000 with three pawns gives
                // 1.2. It is assigned, not multiplied, and the group size also counts pawns
                // skipped as repeated.
                damage_percent = p1 * static_cast<double>(group.size()) / 10000;
            } else {
                damage_percent = t == t_pawn_id ? 1 : p1;
            }
        }
        if (checkRepeatedHit(t)) continue;
        pawn& target = *w_.c.pawn_entity[t];
        if (target.hitCallback) target.hitCallback(pawn_id, attack_type);
        hit_result res = hitState(*caster, target);
        res.harm *= damage_percent;
        if (res.is_hit < 1) {
            lib::modifyAnimTextFloat(w_, t, FLOAT_TEXT::DODGE);
            continue;
        }
        double harm = res.harm;
        // The shield may use up all the harm, so the result is tested again before any hp change
        // is queued.
        if (harm > 0) harm = lib::modifyShieldState(w_, t, harm, attack_type);
        if (harm > 0) {
            const int view = static_cast<int>(res.is_crit ? FLOAT_TEXT_VIEW::RED_L : FLOAT_TEXT_VIEW::RED);
            const double colour = looks_->model_color;
            const int src = pawn_id;
            // The lambda holds the world and plain values but not this, because with a delay it
            // runs on a later frame, when the unit may be gone.
            auto land = [w = &w_, harm, src, t, view, colour] {
                w->q.modify_hp_queue.push_back({-harm, src, t, view});
                lib::modifyModelColor(*w, t, to_int(colour));
            };
            if (delay > 0) {
                w_.addTimerCommand(w_.count + delay, land);
            } else {
                land();
            }
        }
        if (res.mp > 0) lib::modifyMPState(w_, t, w_.c.mp[t] + res.mp, 0);
        if (res.cure > 0)
            w_.q.modify_hp_queue.push_back({res.cure, pawn_id, t, static_cast<int>(FLOAT_TEXT_VIEW::GREEN)});
        if (res.xixue > 0)
            w_.q.modify_hp_queue.push_back(
                {res.xixue, pawn_id, pawn_id, static_cast<int>(FLOAT_TEXT_VIEW::GREEN)});
        lib::modifyPawnHitEffect(w_, skill_id, t, unit_id, pawn_model_id, res.is_crit, unit_dir,
                                 layer_shouji);
        if (ex == 24) ex_type_24(t);
        if (res.is_crit && caster->critCallback) caster->critCallback(pawn_id);
        if (ex == 44) ex_type_44(harm);
        // Immunity to this attack type replaces the buffs and states with a text. The hp changes
        // above and afterHit below still happen.
        if (attack_type == 2 && target.isAPImmortal()) {
            lib::modifyAnimTextFloat(w_, t, FLOAT_TEXT::AP_IMMORTAL);
        } else if (attack_type == 1 && target.isADImmortal()) {
            lib::modifyAnimTextFloat(w_, t, FLOAT_TEXT::AD_IMMORTAL);
        } else {
            if (delay > 0) {
                const int src = pawn_id, lv = skill_level, type = attack_type;
                w_.addTimerCommand(w_.count + delay, [w = &w_, buffs = r.buff, src, t, lv, type] {
                    lib::applyBuff(*w, buffs, src, t, lv, type);
                });
            } else {
                lib::applyBuff(w_, r.buff, pawn_id, t, skill_level, attack_type);
            }
            // States are added at once, even when the buffs wait for the delay.
            for (size_t i = 0; i < r.state.size(); ++i) {
                lib::addTargetSkillState(w_, pawn_id, t, r.state[i], skill_level,
                                         to_int(at(r.state_time, i)));
            }
            if (ex == 45) ex_type_45(t);
        }
        afterHit(ex, t);
    }
}

// Asks the question on a scratch copy, so that the current target is counted as passed without
// being recorded in hit_target.
bool unit::findsAnotherTarget() {
    id_list& passed = w_.scratch.passed;
    passed.assign(hit_target.begin(), hit_target.end());
    passed.push_back(t_pawn_id);
    return !c_skill->getSkillTargets(skill_id, pawn_id, passed).empty();
}

// Moves a chain on and returns the new target's id, or 0 when it ends. A hit_num of 3 allows two
// more targets, going 3, 2, 1. Finding none sets it to 1, so later calls end at once.
int unit::resetTarget() {
    if (hit_num > 1) {
        const std::span<const int> next = c_skill->getSkillTargets(skill_id, pawn_id, hit_target);
        if (!next.empty()) {
            --hit_num;
            t_pawn_id = next.front();
            t_pawn = w_.c.pawn_entity[t_pawn_id];
            flight_.dropRoute();
            // Clearing comes after the choice: the new target was still picked against the old
            // list, but the following pick may return to earlier pawns.
            if (row().hit_repeat == 1) hit_target.clear();
            return t_pawn_id;
        }
    }
    hit_num = 1;
    return 0;
}

}  // namespace battle
