// The effect hooks of hit units, by extra type.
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
#include "lib/battle/utils/param_list.h"
#include "lib/battle/utils/utils.h"

namespace battle {

using enums::FLOAT_TEXT_VIEW;

namespace {

// One step of a repeated cast with heal-back (effect 43), then the next one scheduled.
void repeatedCast(model_admin* w, std::weak_ptr<pawn> weak, int k, int skill, int every, double factor,
                  int frame) {
    // Each run either casts and schedules the next run, or pays the heal and closes the entry.
    // With two casts left, a first frame of 101 and a gap of 10, it casts at 101 and 111 and heals
    // at 121.
    w->addTimerCommand(frame, [w, weak, k, skill, every, factor] {
        // The timer holds the pawn weakly, so a pending cast does not keep it alive; once the pawn
        // is gone the series just ends.
        auto c = weak.lock();
        if (!c) return;
        // k counts from 1. Entries are emptied in place instead of erased, so the numbers held by
        // other running series stay valid.
        auto& e = c->skill_manage_map[static_cast<size_t>(k - 1)];
        if (!e.live) return;
        if (w->c.hp[c->pawn_id] <= 0) {
            // A caster at 0 hp loses the harm collected so far and gets no heal.
            e = {0, 0, false};
            return;
        }
        if (e.casts_left > 0) {
            // The count is lowered before the cast is requested, and e is not touched afterwards,
            // since the cast may reach the same list.
            e.casts_left -= 1;
            c->inputSkillID(skill, std::nullopt, k);
            repeatedCast(w, weak, k, skill, every, factor, w->count + every);
            return;
        }
        lib::modifyHp(*w, c->pawn_id, c->pawn_id, e.harm_sum * factor,
                      static_cast<int>(FLOAT_TEXT_VIEW::GREEN));
        e = {0, 0, false};
    });
}

}  // namespace

// Called by applyHit once per application, before the targets are known, so these effects work
// from the unit's own target and position. A wave applies itself on each step and thus comes here
// on each step.
void unit::perApplication(int ex) {
    switch (ex) {
        case 10:
            ex_type_10();
            break;
        case 15:
            ex_type_15();
            break;
        case 20:
            ex_type_20();
            break;
        case 32:
            ex_type_32();
            break;
        case 33:
            ex_type_33();
            break;
        case 36:
            ex_type_36();
            break;
        case 37:
            ex_type_37();
            break;
        case 43:
            ex_type_43();
            break;
        // 34 has no effect of its own; it must simply not stop the battle.
        default:
            break;
    }
}

// Called at the end of each pawn's turn in applyHit, so an area skill runs its effect once per
// pawn hit. Pawns that dodged or were skipped as repeated do not get here.
void unit::afterHit(int ex, int t) {
    switch (ex) {
        case 1:
            ex_type_1(t);
            break;
        case 16:
            ex_type_16();
            break;
        case 17:
            ex_type_17(t);
            break;
        case 18:
            ex_type_18(t);
            break;
        case 23:
            ex_type_23(t);
            break;
        case 26:
            ex_type_26(t);
            break;
        case 40:
            ex_type_40();
            break;
        case 41:
            ex_type_41();
            break;
        case 46:
            ex_type_46(t);
            break;
        default:
            break;
    }
}

// Kept as the rules have it: the sideways move is clamped into 0..1280 as if it were a
// position, so a push towards smaller x becomes 0 and only pushes to the right move.
void unit::ex_type_1(int t) {
    const pawn& target = *w_.c.pawn_entity[t];
    // Bosses and pawns immune to control are left where they are.
    if (target.pawnType() == enums::pawn_type::boss || target.isCtrlImmortal()) return;
    const std::vector<double>& p = row().ex_numbers;
    // A target at the caster's own x counts as being on the left.
    const double dir = w_.c.pos_x[t] - w_.c.pos_x[pawn_id] > 0 ? 1 : -1;
    const double dx = guardMoveOutScreen(dir * at(p, 0));
    target.movement_component->createSkillMovement(dx, at(p, 1), to_int(at(p, 2)), to_int(at(p, 3)));
}

// Expects exactly five values in g: pawn table id, rate, kind, column and row. Kind 1 takes column
// and row as offsets from the target's cell, kind 3 enters at the side's own column in the
// target's row, and other kinds take them as a cell. With kind 1, a target at column 10, row 4 and
// offsets -3 and 8 give column 7 and row 12, which is clamped to 10.
void unit::summonGroup(std::span<const double> g, bool wide_columns) {
    const int table = to_int(g[0]);
    const double rate = g[1];
    const int kind = to_int(g[2]);
    // Offsets beyond the grid end up clamped to it anyway; held small so adding the target's
    // cell cannot overflow.
    int col = std::clamp(to_int(g[3]), -1000, 1000);
    int row_ = std::clamp(to_int(g[4]), -1000, 1000);
    const cell tc = w_.c.grid[t_pawn_id];
    const int entry_col = caster->team_type == 1 ? -2 : 16;
    if (kind == 1) {
        col += tc.i;
        row_ += tc.j;
    }
    if (wide_columns) {
        // The entry column can be set before the clamp here, because -2 and 16 both lie within
        // -5..56.
        if (kind == 3) {
            col = entry_col;
            row_ = tc.j;
        }
        row_ = std::clamp(row_, 1, 10);
        col = std::clamp(col, -5, 56);
    } else {
        row_ = std::clamp(row_, 1, 10);
        col = std::clamp(col, 1, 56);
        // In the narrow range the entry column must be set after the clamp, which would otherwise
        // turn -2 into 1.
        if (kind == 3) {
            col = entry_col;
            row_ = tc.j;
        }
    }
    // The summoned pawn takes its level from this skill, and its colour and side from the caster.
    lib::newPawn(w_, table, summon_params{std::nullopt, skill_level, caster->model().getColor()},
                 caster->team_type, col, row_, t_pawn_id, pawn_id, rate);
}

void unit::ex_type_10() {
    const std::vector<double>& p = row().ex_numbers;
    // The numbers come in groups of five, one summon each, so ten numbers summon twice. A list
    // that does not divide evenly summons nothing.
    if (p.empty() || p.size() % 5 != 0) return;
    for (size_t g = 0; g < p.size(); g += 5) summonGroup(std::span(p).subspan(g, 5), false);
}

// Strengthens a living summon if the caster has one, and otherwise summons a pawn and buffs it
// after a delay.
void unit::ex_type_15() {
    const std::vector<double>& p = row().ex_numbers;
    if (p.empty() || p.size() % 5 != 0) return;
    // At most two buffs, kept by value: the timers below hold their own copy.
    struct two_buffs {
        std::array<int, 2> ids{};
        size_t n = 0;
        std::span<const int> list() const { return {ids.data(), n}; }
    } buffs;
    // The fourth and fifth numbers are buff ids here, with 0 or less meaning none. summonGroup
    // reads the same two as column and row, which kind 3 overwrites.
    for (size_t i = 3; i < 5; ++i)
        if (p[i] > 0) buffs.ids[buffs.n++] = to_int(p[i]);
    if (caster->summonPawns) {
        // The search runs from the end of the list and stops at the first living pawn, so one
        // summon gets the buffs and no new one is made.
        for (auto it = caster->summonPawns->rbegin(); it != caster->summonPawns->rend(); ++it) {
            if (w_.c.hp[(*it)->pawn_id] > 0) {
                lib::applyBuff(w_, buffs.list(), pawn_id, (*it)->pawn_id, skill_level, attack_type);
                return;
            }
        }
    }
    summonGroup(std::span(p).first(5), true);
    // The list may not have existed before the summon, so it is tested again before the loop.
    if (!caster->summonPawns) return;
    const int src = pawn_id, lv = skill_level, type = attack_type;
    for (auto it = caster->summonPawns->rbegin(); it != caster->summonPawns->rend(); ++it) {
        const int s = (*it)->pawn_id;
        // The timer takes values and the world pointer, not this, as the unit may be gone when it
        // fires.
        w_.addTimerCommand(w_.count + consts::delay_buff_tiger, [w = &w_, buffs, src, s, lv, type] {
            lib::applyBuff(*w, buffs.list(), src, s, lv, type);
        });
    }
}

void unit::ex_type_16() {
    const std::vector<double>& p = row().ex_numbers;
    if (p.empty()) return;
    // Runs after the hit, so the first pawn takes full damage and the factor shrinks for those
    // after it: with 2000 the hits go 1, 0.8, 0.64. The field belongs to the unit, so a chain
    // carries the loss on to its next target.
    damage_percent *= (10000 - p[0]) / 10000;
}

// Gives buff p[2] when the target holds exactly p[1] stacks of buff p[0]. The ids are checked
// first, so a bad row throws before this effect changes anything.
void unit::ex_type_17(int t) {
    const std::vector<double>& p = row().ex_numbers;
    if (p.size() < 4) return;
    const int watched = to_int(p[0]);
    const int given = to_int(p[2]);
    if (watched <= 0 || given <= 0) {
        throw battle_error("stack trigger needs positive buff ids, skill " + std::to_string(skill_id));
    }
    const auto& cover = w_.c.buff_cover[t];
    const auto it = cover.find(watched);
    // A buff that is not listed counts as 0 stacks, so a p[1] of 0 matches a target without it.
    const int stacks = it == cover.end() ? 0 : it->second;
    if (stacks == to_int(p[1])) lib::applyStateBuff(w_, given, pawn_id, t, skill_level);
    // The removal depends on the flag alone, not on whether the stacks matched, and comes after
    // the count was read.
    if (p[3] > 0) lib::removeBuffByTableID(w_, t, watched);
}

// Numbers from the third on are the filters. The buff in p[1] is given when the count removed
// equals p[0] exactly; removing more does not trigger it.
void unit::ex_type_18(int t) {
    const std::vector<double>& p = row().ex_numbers;
    if (p.size() < 3) return;
    std::vector<int> filters;
    for (size_t i = 2; i < p.size(); ++i) filters.push_back(static_cast<int>(p[i]));
    const int removed = lib::removeBuffByFilter(w_, t, filters);
    if (p[1] > 0 && removed == to_int(p[0])) lib::applyStateBuff(w_, to_int(p[1]), pawn_id, t, skill_level);
}

void unit::ex_type_20() {
    const std::vector<double>& p = row().ex_numbers;
    if (p.size() < 4) return;
    const double L = skill_level;
    // Both amounts grow with the skill level: 100 and 10 at level 3 give 130. The search point is
    // the unit's current position, not its target's.
    lib::groundUnitAddTime(w_, w_.c.unit_pos_x[unit_id], w_.c.unit_pos_y[unit_id], p[0] + p[1] * L,
                           to_int(p[2] + p[3] * L));
}

// Runs as the hook set up in position(). A number of 0 keeps the coordinate already worked out, so
// 0 itself cannot be set as a coordinate.
void unit::ex_type_22(double& sx, double& sy, double& fx, double& fy, int side) const {
    const std::vector<double>& p = row().ex_numbers;
    if (p.size() < 4) return;
    if (p[0] != 0) sx = p[0];
    if (p[1] != 0) sy = p[1];
    if (p[2] != 0) fx = p[2];
    if (p[3] != 0) fy = p[3];
    // For side 2 the start is mirrored just when it sits exactly on one of the two edge values;
    // other starts stay as they are. This also applies to a start that the row did not replace.
    if (side == 2) {
        if (sx == 1) {
            sx = consts::state_width - 1;
        } else if (sx == consts::state_width) {
            sx = 1;
        }
    }
}

void unit::ex_type_23(int t) {
    id_list buffs(w_.allocator());
    for (double v : row().ex_numbers) buffs.push_back(to_int(v));
    if (buffs.empty()) return;
    // The buffs go to the side opposite the pawn that was hit, which need not be the caster's. The
    // list is copied because a buff may change who is in it.
    const id_snapshot others(w_.d.team_type[t] == 1 ? w_.c.alive_pawn_2 : w_.c.alive_pawn_1);
    for (int o : others) lib::applyBuff(w_, buffs, pawn_id, o, skill_level, attack_type);
}

// Ties caster and target together by storing each one's id and the same buff on the other. A pawn
// has room for one such tie, so a new one overwrites the last.
void unit::ex_type_24(int t) {
    const std::vector<double>& p = row().ex_numbers;
    const int link_buff = to_int(at(p, 0));
    pawn& other = *w_.c.pawn_entity[t];
    caster->line_pawn = t;
    other.line_pawn = pawn_id;
    caster->line_buff = link_buff;
    other.line_buff = link_buff;
    // The counter is read and then raised, so each line gets an id of its own.
    const int line = w_.c.max_line_unit++;
    // The line carries no layer; the view draws it on its default one.
    lib::modifyLineCreate(w_, line, skill_id, pawn_model_id, pawn_id, t, 0);
}

void unit::ex_type_26(int t) {
    // Values of 0 or less are skipped, so they can fill unused places in the row.
    for (double v : row().ex_numbers)
        if (v > 0) lib::removeBuffByTableID(w_, t, to_int(v));
}

void unit::ex_type_32() {
    const std::vector<double>& p = row().ex_numbers;
    if (p.size() < 2) return;
    const int other = to_int(p[0]);
    // The group is looked up with the other skill's id before that skill is requested, so the
    // request cannot change who takes the harm.
    const id_snapshot group(w_.getSkillTargetPawn(other, w_.d.team_type[pawn_id], t_pawn_id));
    const double mine = caster->getAttr(enums::attr::INTELLECT);
    const double theirs = t_pawn->getAttr(enums::attr::INTELLECT);
    // Nothing happens unless the target's intellect is higher. With 80 against 100 and a factor of
    // 5, each pawn in the group loses 100 hp.
    if (mine >= theirs) return;
    caster->inputSkillID(other, t_pawn_id);
    for (int g : group)
        lib::modifyHp(w_, pawn_id, g, -(theirs - mine) * p[1], static_cast<int>(FLOAT_TEXT_VIEW::RED));
}

void unit::ex_type_33() {
    const std::vector<double>& p = row().ex_numbers;
    if (p.size() < 2) return;
    // The place comes from the mirrored end point, which syncFlight must have refreshed by then.
    w_.state_mgr->create(to_int(p[1]), 0, pawn_id, pawn_id, skill_level, to_int(p[0]), t_pos_x, t_pos_y,
                         skill_id);
}

void unit::ex_type_36() {
    const std::vector<double>& p = row().ex_numbers;
    if (p.size() < 3) {
        w_.diagnose(severity::error, "set view visible params error " + std::to_string(skill_id));
        return;
    }
    const int t = t_pawn_id;
    if (w_.c.hp[t] <= 0) return;
    const int flag = to_int(p[0]);
    const int kind = to_int(p[1]);
    lib::modifyViewVisible(w_, t, flag, kind);
    // A positive third number puts the opposite flag back after that many frames; 0 or less leaves
    // the change in place. The target's hp is checked again when the timer fires, so a pawn that
    // died meanwhile is not touched.
    if (p[2] > 0) {
        model_admin* w = &w_;
        w_.addTimerCommand(frame_after(w_.count, p[2]), [w, t, flag, kind] {
            if (w->c.hp[t] > 0) lib::modifyViewVisible(*w, t, 1 - flag, kind);
        });
    }
}

// Moves the caster, not the target. The first number picks how the new point is found, and an
// unknown one keeps the caster's own position, which still goes through the clamp.
void unit::ex_type_37() {
    const std::vector<double>& p = row().ex_numbers;
    if (p.size() < 3) {
        w_.diagnose(severity::error, "modify pawn position params error " + std::to_string(skill_id));
        return;
    }
    const int t = t_pawn_id;
    if (w_.c.hp[t] <= 0) return;
    double x = w_.c.pos_x[pawn_id], y = w_.c.pos_y[pawn_id];
    const double tx = w_.c.pos_x[t], ty = w_.c.pos_y[t];
    switch (to_int(p[0])) {
        case 0:
            x = p[1];
            y = p[2];
            break;
        case 1:
            // The x value is multiplied by the target's side number: 600 stays 600 for side 1 and
            // becomes 1200 for side 2.
            x = p[1] * w_.d.team_type[t];
            y = p[2];
            break;
        case 2:
            x = tx + p[1];
            y = ty + p[2];
            break;
        case 3:
            // A positive distance lands beyond the target as seen from the caster: with the target
            // at 500 and a distance of 60, a caster at 300 lands at 560 and one at 700 lands at
            // 440.
            x = tx + p[1] * (tx >= x ? 1 : -1);
            y = ty + p[2];
            break;
        default:
            break;
    }
    x = std::clamp(x, 40.0, 1240.0);
    y = std::clamp(y, 190.0, 550.0);
    w_.c.pos_x[pawn_id] = x;
    w_.c.pos_y[pawn_id] = y;
    lib::modifyPawnStatePos(w_, pawn_id, x, y);
    // The position columns, the view and the grid must all agree after the jump. The old cell is
    // read before modifyGrid so that both cells can be passed to it.
    const cell old = w_.c.grid[pawn_id];
    const cell now = model_admin::logicPosToGrid(x, y);
    // The cell the pawn was heading for belongs to its former position, so it is dropped and the
    // skill's target becomes the current one.
    w_.c.head_for_grid[pawn_id].reset();
    w_.c.current_target[pawn_id] = t;
    lib::modifyGrid(w_, pawn_id, now.i, now.j, old.i, old.j);
}

void unit::ex_type_40() {
    const std::vector<double>& p = row().ex_numbers;
    if (p.size() < 2) return;
    // Each run switches between two skills: the first run from phase 0 requests p[0], the next
    // p[1], then p[0] again. The phase is flipped before the request.
    if (caster->phase_shift == 0) {
        caster->phase_shift = 1;
        caster->inputSkillID(to_int(p[0]));
    } else {
        caster->phase_shift = 0;
        caster->inputSkillID(to_int(p[1]));
    }
}

void unit::ex_type_41() {
    const std::vector<double>& p = row().ex_numbers;
    if (p.empty()) return;
    lib::modifyModel(w_, pawn_id, to_int(p[0]), 1);
}

void unit::ex_type_43() {
    const std::vector<double>& p = row().ex_numbers;
    if (p.size() < 4) return;
    // The first value set on the caster stays; later series do not replace it.
    if (!caster->recover_percent) caster->recover_percent = p[3];
    caster->skill_manage_map.push_back({p[1], 0, true});
    // The entry's number is the list size after the push, so it counts from 1, as repeatedCast and
    // ex_type_44 expect.
    const int k = static_cast<int>(caster->skill_manage_map.size());
    const int skill = to_int(p[0]);
    const int every = std::max(1, to_int(p[2]));
    const double factor = p[3];
    // The first cast comes on the next frame, the others every p3 frames (at least 1).
    repeatedCast(&w_, caster, k, skill, every, factor, w_.count + 1);
}

// Adds the harm left after the shield to the series that this cast belongs to, which repeatedCast
// later turns into the heal. A cast without an index, or one whose entry is already closed, adds
// nothing.
void unit::ex_type_44(double harm) {
    if (!c_skill->idx) return;
    const int k = *c_skill->idx;
    auto& map = caster->skill_manage_map;
    if (k < 1 || k > static_cast<int>(map.size()) || !map[static_cast<size_t>(k - 1)].live) return;
    map[static_cast<size_t>(k - 1)].harm_sum += harm;
}

void unit::ex_type_45(int t) {
    const std::vector<double>& p = row().ex_numbers;
    if (p.size() < 3) return;
    const auto& cover = w_.c.buff_cover[t];
    const auto it = cover.find(to_int(p[0]));
    // The stacks are counted before the new buff is applied, so it cannot count itself when both
    // ids are the same.
    const int stacks = it == cover.end() ? 0 : it->second;
    const buff_ptr made = lib::applyStateBuff(w_, to_int(p[1]), pawn_id, t, skill_level);
    // Three stacks and a third number of 50 lengthen the new buff by 150. If no buff was made
    // there is nothing to lengthen.
    if (made) made->time += p[2] * stacks;
}

void unit::ex_type_46(int t) {
    const std::vector<double>& p = row().ex_numbers;
    // A count of 0 or less removes nothing.
    if (p.size() < 2 || p[1] <= 0) return;
    lib::removeBuffByTableIDWithSpeficNum(w_, t, to_int(p[0]), to_int(p[1]));
}

}  // namespace battle
