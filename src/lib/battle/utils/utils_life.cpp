// HP, shields, death, MP-driven skill queues and interruption.
#include <algorithm>
#include <cmath>

#include "lib/battle/component/buff.h"
#include "lib/battle/component/damage.h"
#include "lib/battle/component/death.h"
#include "lib/battle/component/pawn.h"
#include "lib/battle/component/skill.h"
#include "lib/battle/component/state_manager.h"
#include "lib/battle/config/battle_error.h"
#include "lib/battle/config/checked.h"
#include "lib/battle/config/consts.h"
#include "lib/battle/utils/id_lists.h"
#include "lib/battle/utils/id_snapshot.h"
#include "lib/battle/utils/utils.h"

namespace battle::lib {

using enums::state_modify;

namespace {

bool valid_pawn(const model_admin& w, int id) {
    // Ids start at 1, so 0 and negative ids count as no pawn. The lower bound is tested before the
    // cast to size_t, which would turn a negative id into a huge one.
    return id >= 1 && static_cast<size_t>(id) < w.c.pawn_entity.size() && w.c.pawn_entity[id];
}

// Takes one entry of id out of a list, searched from its end.

// Only the three typed amounts take shields; the fourth is the bar's total.
bool typed_shield(int type) {
    return type >= enums::shield::only_ad && type <= enums::shield::both_ad_ap;
}

// Adds up what the typed shields still hold; the total slot is left out because it is the length
// of the bar, not an amount that absorbs harm.
double shield_sum(const std::array<double, 5>& s) {
    return s[enums::shield::only_ad] + s[enums::shield::only_ap] + s[enums::shield::both_ad_ap];
}

}  // namespace

void setupPawn(model_admin& w, int pawn_id) {
    if (valid_pawn(w, pawn_id)) w.c.pawn_entity[pawn_id]->setupComponent();
}

// Applies a signed HP change: negative is harm, positive is cure. The new HP is stored before any
// follow-up runs, so the death, MP and callback code below already sees it.
void modifyHp(model_admin& w, int pawn_id, int t_pawn_id, double hp_delta, int view_type) {
    // Rounded up; + 0.0 keeps a rounded harm below 1 from becoming -0.
    hp_delta = std::ceil(hp_delta) + 0.0;
    const auto master = w.getMaterPawn(pawn_id);
    const double old_hp = w.c.hp[t_pawn_id];
    // Clamped to 0..hp_limit, so the statistics below count only what really changed: with 30 HP
    // left and a delta of -100, harm grows by 30 while the emitted delta stays -100.
    double hp = std::min(old_hp + hp_delta, w.d.hp_limit[t_pawn_id]);
    hp = std::max(hp, 0.0);
    w.c.hp[t_pawn_id] = hp;
    const bool credit = valid_pawn(w, pawn_id);
    if (hp_delta < 0) {
        if (credit) w.o.harm[pawn_id] += old_hp - hp;
        // The master is credited with the same harm on top of the pawn's own entry, but not with
        // cures or kills.
        if (master) w.o.harm[*master] += old_hp - hp;
    } else if (credit) {
        w.o.cure[pawn_id] += hp - old_hp;
    }
    auto& target = *w.c.pawn_entity[t_pawn_id];
    // A pawn already at 0 HP does not die a second time.
    if (hp == 0 && old_hp > 0) {
        modifyPawnDeath(w, t_pawn_id);
        if (credit) {
            w.o.kill[pawn_id] += 1;
            // The kill counts even for a killer that is dead by now; the MP bonus needs it alive.
            if (w.c.hp[pawn_id] > 0) {
                const double bonus = w.model_of(t_pawn_id)->killMPBonus();
                // modifyMPState takes the new MP value, not a difference, so the bonus is added to
                // the current MP here. It is then scaled by the receiver's mp_get.
                modifyMPState(w, pawn_id, w.c.mp[pawn_id] + bonus, 0);
                if (bonus >= consts::kill_mp_bonus)
                    modifyAnimTextFloat(w, pawn_id, enums::FLOAT_TEXT::KILL_BONUS);
                if (master) modifyMPState(w, *master, w.c.mp[*master] + bonus, 0);
            }
        }
    } else if (hp > 0 && hp_delta < 0) {
        if (target.damage_component) target.damage_component->notify(-hp_delta);
        const double limit = w.d.hp_limit[t_pawn_id];
        if (limit > 0) {
            // MP gained for being hit, in proportion to the share of HP the rounded harm stands
            // for: harm 200 at a limit of 1000 with GETMP 0.5 gives a tenth of mp_limit, before
            // mp_get scales it.
            const double gain = -hp_delta * target.getAttr(enums::attr::GETMP) / limit * consts::mp_limit;
            modifyMPState(w, t_pawn_id, w.c.mp[t_pawn_id] + gain, 0);
        }
        if (target.is_cast == 1) target.cast_damage += -hp_delta;
        // Reached only by harm the pawn survived; neither a cure nor a death triggers the percent
        // callbacks.
        checkHPPercent(w, t_pawn_id, hp);
    }
    w.emit(state_modify::hp, t_pawn_id, hp_delta, hp, view_type);
}

// Tells the living pawns' callbacks how much HP this pawn has left. Summons and bosses are not
// reported.
void checkHPPercent(model_admin& w, int pawn_id, double hp_now) {
    const auto type = w.c.pawn_entity[pawn_id]->pawnType();
    if (type == enums::pawn_type::summon || type == enums::pawn_type::boss) return;
    const double limit = w.d.hp_limit[pawn_id];
    if (limit <= 0) return;
    // In hundredths of a percent, rounded down: 333 HP of 1000 gives 3330.
    const int percent = to_int(std::floor(hp_now * 10000 / limit));
    // Walks a snapshot instead of alive_pawn itself, since a callback may lead to a death, and
    // modifyPawnDeath erases from that list.
    const id_snapshot alive(w.c.alive_pawn);
    for (int id : alive) {
        auto& p = *w.c.pawn_entity[id];
        if (p.hp_call_back) p.hp_call_back(pawn_id, percent);
    }
}

// Lets the shields absorb harm and returns what is left for the HP. Harm of another type, or with
// no matching shield, comes back unchanged and emits nothing.
double modifyShieldState(model_admin& w, int pawn_id, double harm, int harm_type) {
    auto& amounts = w.c.shield[pawn_id];
    if (harm_type < enums::shield::only_ad || harm_type > enums::shield::only_ap) return harm;
    if (amounts[enums::shield::total] <= 0 || amounts[harm_type] + amounts[enums::shield::both_ad_ap] <= 0)
        return harm;
    auto& parts = w.c.buff_shield[pawn_id];
    // Oldest first: the list holds the newest at its front.
    for (size_t i = parts.size(); i-- > 0;) {
        const int buff_id = parts[i];
        const auto& b = w.c.buff_entity[buff_id];
        auto& s = *b->shield;
        if (s.shield_type != harm_type && s.shield_type != enums::shield::both_ad_ap) continue;
        // A shield smaller than the harm is used up and the rest goes on to the next: harm 60
        // against 30 and then 50 empties the first, leaves 20 in the second and returns 0.
        if (s.shield_value < harm) {
            harm -= s.shield_value;
            amounts[s.shield_type] -= s.shield_value;
            // Zeroed before the buff is removed: modifyShieldBuffRemove ignores a value of 0, so
            // the amount is not subtracted a second time.
            s.shield_value = 0;
            parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(i));
            if (s.is_clean > 0) modifyBuffRemove(w, buff_id);
            continue;
        }
        amounts[s.shield_type] -= harm;
        s.shield_value -= harm;
        harm = 0;
        // A shield exactly as large as the harm ends up here, because the test above is strict.
        if (s.shield_value <= 0) {
            s.shield_value = 0;
            parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(i));
            if (s.is_clean > 0) modifyBuffRemove(w, buff_id);
        }
        break;
    }
    // The total is not lowered by absorbed harm, so the bar shows the remainder against its former
    // length.
    w.emit(state_modify::shield, pawn_id, shield_sum(amounts), amounts[enums::shield::total]);
    return harm;
}

void modifyShieldBuffCreate(model_admin& w, int buff_id) {
    const auto& b = w.c.buff_entity[buff_id];
    if (!b->shield || b->shield->shield_value <= 0 || !typed_shield(b->shield->shield_type)) return;
    const auto& s = *b->shield;
    auto& amounts = w.c.shield[s.t_pawn_id];
    amounts[s.shield_type] += s.shield_value;
    // A new shield makes the bar full again: 40 left of 100 plus a new 60 gives 100 of 100.
    amounts[enums::shield::total] = shield_sum(amounts);
    w.emit(state_modify::shield, s.t_pawn_id, amounts[enums::shield::total], amounts[enums::shield::total]);
}

// Takes an unspent shield out of the amounts. One already used up holds 0 and returns early, as
// modifyShieldState has subtracted it.
void modifyShieldBuffRemove(model_admin& w, int buff_id) {
    const auto& b = w.c.buff_entity[buff_id];
    if (!b->shield || b->shield->shield_value <= 0 || !typed_shield(b->shield->shield_type)) return;
    const auto& s = *b->shield;
    auto& amounts = w.c.shield[s.t_pawn_id];
    const double left0 = shield_sum(amounts);
    const double total0 = amounts[enums::shield::total];
    // Also guards the division by left0 below.
    if (left0 <= 0) throw battle_error("shield with error value " + std::to_string(left0));
    amounts[s.shield_type] -= s.shield_value;
    const double left = left0 - s.shield_value;
    // The total shrinks with the remainder so the bar keeps its fill ratio: 40 of 100 losing a
    // shield of 10 becomes 30 of 75.
    amounts[enums::shield::total] = left * total0 / left0;
    w.emit(state_modify::shield, s.t_pawn_id, left, amounts[enums::shield::total]);
}

void modifyPawnDeath(model_admin& w, int pawn_id) {
    auto& p = *w.c.pawn_entity[pawn_id];
    if (p.is_cast > 0) p.stopCast(true);
    // With a death component the outcome is left to it: the grid, the buffs and the alive lists
    // are not touched by this function.
    if (p.death_component) {
        p.death_component->notify();
        return;
    }
    // Every claim goes, the cell it headed for too: a dead pawn must not block the grid.
    for (int col = grid::min_col; col <= grid::max_col; ++col)
        for (int row = 1; row <= grid::row_count; ++row)
            if (w.c.grid_engaged.at(col, row) == pawn_id) w.c.grid_engaged.at(col, row) = -1;
    w.c.mp[pawn_id] = 0;
    w.emit(state_modify::die, pawn_id, 0);
    if (!p.auros.empty()) {
        // Walks a copy, because removing an aura may change p.auros. The attributes are recomputed
        // once, after the last removal.
        for (const auto& a : walk_copy(p.auros)) removeAuro(w, a);
        modifyAuroAttr(w);
    }
    auto& buffs = w.c.buff[pawn_id];
    for (size_t i = buffs.size(); i-- > 0;)
        if (i < buffs.size()) modifyBuffRemove(w, buffs[i], i);
    w.state_mgr->notify("lib.modifyPawnDeath", pawn_id);
    w.addLogicCommand("update_target");
    if (p.line_pawn > 0) {
        // A line links two pawns. The partner loses the line's buff and its link here, so it does
        // not keep pointing at a dead pawn.
        const int partner = p.line_pawn;
        if (valid_pawn(w, partner)) {
            removeBuffByTableID(w, partner, p.line_buff);
            w.c.pawn_entity[partner]->line_pawn = 0;
        }
        p.line_pawn = 0;
        modifyLineDelete(w, pawn_id);
    }
    // The alive lists come last, so the buff, aura and state code above still finds the pawn in
    // them. Both teams' lists are searched without looking up its team.
    remove_last(w.c.alive_pawn, pawn_id);
    remove_last(w.c.alive_pawn_1, pawn_id);
    remove_last(w.c.alive_pawn_2, pawn_id);
    remove_last(w.c.original_alive_pawn_1, pawn_id);
    remove_last(w.c.original_alive_pawn_2, pawn_id);
}

namespace {

// One tick for every skill in a queue. It walks backwards so an erase does not shift the entries
// still to come, which also puts the due hits in reverse queue order.
void advance(model_admin& w, world_vector<skill_ptr>& queue, due_hits& out, bool frees_creating, bool big) {
    out.ids.clear();
    out.skills.clear();
    out.protect = 0;
    for (size_t i = queue.size(); i-- > 0;) {
        // Held by the queue until the erase below; copying the pointer every frame would
        // cost an atomic count on every running skill.
        skill& s = *queue[i];
        if (auto id = s.updatePreTime()) {
            out.ids.push_back(*id);
            // ids and skills run in parallel. The copied pointer keeps a skill usable by the
            // caller even when it is erased from the queue in this same tick.
            out.skills.push_back(queue[i]);
        }
        if (big) out.protect += s.in_pretime();
        if (s.isEmptyQueue()) {
            if (frees_creating) w.c.creating_unit[s.pawn_id] = enums::creating_unit::none;
            if (big) w.c.in_mp[s.pawn_id] = 0;
            queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

}  // namespace

void updateSkillQueue(model_admin& w, world_vector<skill_ptr>& queue, due_hits& out) {
    advance(w, queue, out, true, false);
}
// For big skills: also counts those still in pretime into out.protect, and clears the in_mp flag
// that modifyMPEffect set.
void updateMPSkillQueue(model_admin& w, world_vector<skill_ptr>& queue, due_hits& out) {
    advance(w, queue, out, true, true);
}
void updateSkillQueueNoAnimation(model_admin& w, world_vector<skill_ptr>& queue, due_hits& out) {
    advance(w, queue, out, false, false);
}

// Drops all of one pawn's skills and returns how many went and whether one of them had skill_color
// 1. creating_unit is left to the caller.
std::pair<int, int> popSkillQueue(model_admin&, int pawn_id, world_vector<skill_ptr>& queue) {
    int removed = 0, big = 0;
    for (size_t i = queue.size(); i-- > 0;) {
        if (queue[i]->pawn_id != pawn_id) continue;
        if (queue[i]->skill_color == 1) big = 1;
        queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
        ++removed;
    }
    return {removed, big};
}

// Interrupts what a pawn is doing and puts it into the hurt animation. A running cast is stopped
// whatever the priority; otherwise the priority decides which queues are emptied.
void breakAnim(model_admin& w, int pawn_id, int priority) {
    if (w.c.hp[pawn_id] <= 0 || w.c.buff_state[pawn_id][enums::buff_state::ctrl_immortal] > 0) return;
    auto& p = *w.c.pawn_entity[pawn_id];
    auto& creating = w.c.creating_unit[pawn_id];
    if (p.is_cast > 0) {
        p.stopCast(true);
        modifyAnimTextFloat(w, pawn_id, enums::FLOAT_TEXT::BREAK_ANIM);
    } else if (priority == 1) {
        // Priority 1 cannot break an MP skill, and the pawn does not go stiff either.
        if (creating == enums::creating_unit::mp_skill) return;
        auto [n, big] = popSkillQueue(w, pawn_id, w.q.skill_component_queue);
        if (n > 0) {
            creating = enums::creating_unit::none;
            if (big) modifyAnimTextFloat(w, pawn_id, enums::FLOAT_TEXT::BREAK_ANIM);
        }
    } else if (priority == 2 && enums::num(creating) > 0) {
        auto [n1, big1] = popSkillQueue(w, pawn_id, w.q.skill_component_queue);
        auto [n2, big2] = popSkillQueue(w, pawn_id, w.q.mp_skill_component_queue);
        if (n1 + n2 > 0) {
            creating = enums::creating_unit::none;
            if (big1 || big2) modifyAnimTextFloat(w, pawn_id, enums::FLOAT_TEXT::BREAK_ANIM);
        }
    }
    // A pawn already stiff keeps its running time; further hits do not restart it.
    if (w.c.anim_state[pawn_id] == enums::ANIM_STATE::STIFF) return;
    modifyAnimState(w, pawn_id, enums::ANIM_STATE::STIFF, w.d.hit_stiff_time[pawn_id], enums::anim_key::hurt);
}

}  // namespace battle::lib
