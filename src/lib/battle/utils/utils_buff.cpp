// Buffs, charm, skill states, auras, summons and ground units.
#include <algorithm>
#include <cmath>

#include "lib/battle/component/auro.h"
#include "lib/battle/component/buff.h"
#include "lib/battle/component/pawn.h"
#include "lib/battle/component/unit.h"
#include "lib/battle/config/battle_error.h"
#include "lib/battle/config/checked.h"
#include "lib/battle/config/consts.h"
#include "lib/battle/utils/id_snapshot.h"
#include "lib/battle/utils/utils.h"

namespace battle::lib {

using enums::state_modify;

namespace {

// A buff's id is its index in buff_entity, so a buff must be registered before the next is made.
// One that is made and then dropped leaves its id to the next.
int next_buff_id(const model_admin& w) {
    return static_cast<int>(w.c.buff_entity.size());
}

buff_ptr make_buff(model_admin& w, int pawn_id, int t_pawn_id, int table_id, double level) {
    // The caster's AP is read once, when the buff is made; a caster id out of range or an empty
    // slot gives 0.
    const double caster_ap =
        pawn_id >= 1 && static_cast<size_t>(pawn_id) < w.c.pawn_entity.size() && w.c.pawn_entity[pawn_id]
            ? w.c.pawn_entity[pawn_id]->getAttr(enums::attr::AP)
            : 0;
    return w.make<buff>(w.tables().buff, pawn_id, t_pawn_id, next_buff_id(w), table_id, to_int(level),
                        caster_ap, w.allocator());
}

// Registers a made buff, applies its attributes and books it on the holder.
void register_buff(model_admin& w, const buff_ptr& b) {
    // This push comes first because modifyBuffCreate looks the buff up in buff_entity by its id.
    w.c.buff_entity.push_back(b);
    w.c.pawn_entity[b->t_pawn_id]->addBuff(*b);
    modifyBuffCreate(w, b->buff_id);
}

// Looks up with find, so asking about a table id the pawn never had adds no entry to the map.
int cover_count(const model_admin& w, int pawn_id, int table_id) {
    const auto& m = w.c.buff_cover[pawn_id];
    auto it = m.find(table_id);
    return it == m.end() ? 0 : it->second;
}

// Restarts the times of the holder's buffs of a table id: the first only for a
// one-instance buff (returned, so its flags can be taken), every one otherwise.
const buff* refresh(model_admin& w, int t_pawn_id, int table_id, double cover, int n) {
    // n is the count from cover_count; at zero the holder has no such buff and the scan is
    // skipped.
    if (n <= 0) return nullptr;
    for (int id : w.c.buff[t_pawn_id]) {
        auto& b = *w.c.buff_entity[id];
        if (b.table_id != table_id) continue;
        b.resetTime();
        if (cover <= 1) return &b;
    }
    return nullptr;
}

}  // namespace

// Each table id passes the target filter, then the hit roll, then the cover limit. Floating text,
// animation break and scale are gathered over the loop and sent at most once per call, after it.
void applyBuff(model_admin& w, std::span<const int> buff_ids, int pawn_id, int t_pawn_id, double level,
               int attack_type) {
    if (buff_ids.empty()) return;
    const auto& table = w.tables().buff;
    auto& holder = *w.c.pawn_entity[t_pawn_id];
    // The level counts as at least 20 for the hit rate only; make_buff still gets the level passed
    // in. A holder of level 50 hit at level 10 has a gap of 30, and a holder of level 20 or less
    // has a gap of 0 and the best rate.
    const double buff_level = std::max(level, 20.0);
    const double gap = holder.level - buff_level > 0 ? holder.level - buff_level : 0;
    double rate = std::min(1 / (consts::buff_hit_param_1 * gap + consts::buff_hit_param_2), 1.0);
    if (attack_type == enums::num(enums::ATTACK_TYPE::CURE)) rate = 1;
    const int caster_side = w.d.team_type[pawn_id];
    bool missed = false;
    double break_sum = 0;
    std::optional<double> scale;
    for (int table_id : buff_ids) {
        const auto& row = table.row(table_id);
        if (!buffTargetFilter(w, row.target_filter, t_pawn_id, caster_side)) continue;
        // A row with is_hit above 0 lands without a roll, and w.rating is then not called at all.
        if (!(row.is_hit > 0) && !w.rating(rate)) {
            missed = true;
            continue;
        }
        // Counted before anything is made. With a cover of 3 and two instances held, both are
        // restarted and a third is added; with three held, they are only restarted. A cover of 0
        // works as 1.
        const int n = cover_count(w, t_pawn_id, table_id);
        if (const buff* b = refresh(w, t_pawn_id, table_id, row.cover, n)) {
            break_sum += b->breakAnim();
            scale = b->anim_scale();
        }
        if (n >= std::max(row.cover, 1.0)) continue;
        auto b = make_buff(w, pawn_id, t_pawn_id, table_id, level);
        // Tested only for a new instance, so a control buff already held has had its time
        // restarted above. The buff dropped here was never registered and leaves nothing behind.
        if (w.c.buff_state[t_pawn_id][enums::buff_state::ctrl_immortal] > 0 && b->isCtrlState()) continue;
        register_buff(w, b);
        break_sum += b->breakAnim();
        scale = b->anim_scale();
        const auto& tags = row.filter_enums;
        // A buff tagged 1 also lands on the pawn in line_pawn, as an instance of its own with its
        // own id. That copy goes through no filter, roll or cover check.
        if (holder.line_pawn > 0 && std::find(tags.begin(), tags.end(), 1) != tags.end()) {
            register_buff(w, make_buff(w, pawn_id, holder.line_pawn, table_id, level));
        }
    }
    if (missed) modifyAnimTextFloat(w, t_pawn_id, enums::FLOAT_TEXT::MISS);
    if (break_sum > 0) breakAnim(w, t_pawn_id, 2);
    // The last buff that landed or was restarted decides: scales of 1.5 and then 1 send nothing.
    if (scale && *scale != 1) animScale(w, t_pawn_id, *scale);
}

// Values 0 to 2 test the side and 3 to 5 the sex. One match is enough within a group, but each
// group present must match; other values are ignored and an empty list lets everyone through.
// pawn_id is the pawn being tested, and team_type is the side it is compared with.
bool buffTargetFilter(model_admin& w, const std::vector<int>& fliter_enums, int pawn_id, int team_type) {
    bool any_kind = false, kind_ok = false, any_sex = false, sex_ok = false;
    const int side = w.d.team_type[pawn_id];
    const int sex = w.c.pawn_entity[pawn_id]->sex;
    for (int f : fliter_enums) {
        if (f >= 0 && f <= 2) {
            any_kind = true;
            if (f == enums::target_filter::TEAMATE && side == team_type) kind_ok = true;
            if (f == enums::target_filter::ENEMY && side != team_type) kind_ok = true;
        } else if (f >= 3 && f <= 5) {
            any_sex = true;
            if (f == sex) sex_ok = true;
        }
    }
    return (!any_kind || kind_ok) && (!any_sex || sex_ok);
}

// Unlike applyBuff, this runs no target filter, hit roll or ctrl_immortal test, and it neither
// breaks the animation nor sets the scale. A table id of 0 or less means no buff.
buff_ptr applyStateBuff(model_admin& w, int buff_table_id, int pawn_id, int t_pawn_id, double level) {
    if (buff_table_id <= 0) return nullptr;
    const auto& row = w.tables().buff.row(buff_table_id);
    const int n = cover_count(w, t_pawn_id, buff_table_id);
    refresh(w, t_pawn_id, buff_table_id, row.cover, n);
    if (n >= std::max(row.cover, 1.0)) return nullptr;
    auto b = make_buff(w, pawn_id, t_pawn_id, buff_table_id, level);
    register_buff(w, b);
    return b;
}

// Books the buff in the holder's lists by the parts it has. modifyBuffRemove undoes these steps,
// so a list or count added here needs its counterpart there.
void modifyBuffCreate(model_admin& w, int buff_id) {
    const auto& b = w.c.buff_entity[buff_id];
    const int t = b->t_pawn_id;
    if (b->hp_mp) w.c.buff_hp_mp[t].push_back(buff_id);
    if (b->state) {
        for (int s : b->state->states) {
            // States outside 1 to count are skipped both here and on removal, which keeps the
            // counts paired.
            if (s < 1 || s > enums::buff_state::count) continue;
            // A count, not a flag: when two buffs give the same state, removing one leaves it at 1
            // and the state still holds.
            w.c.buff_state[t][s] += 1;
            if (s == enums::buff_state::charm) modityCharm(w, t, 1);
        }
    }
    if (b->shield) {
        auto& parts = w.c.buff_shield[t];
        // New shields go to the front, so the list runs from newest to oldest, unlike c.buff,
        // which grows at the end.
        parts.insert(parts.begin(), buff_id);
        modifyShieldBuffCreate(w, buff_id);
    }
    w.c.buff[t].push_back(buff_id);
    w.c.buff_cover[t][b->table_id] += 1;
    w.emit(state_modify::buff_create, t, buff_id, b->table_id);
}

void modifyBuffRemove(model_admin& w, int buff_id, std::optional<size_t> c_buff_i) {
    const auto& b = w.c.buff_entity[buff_id];
    const int t = b->t_pawn_id;
    auto& list = w.c.buff[t];
    size_t at = list.size();
    // The caller's index is only a hint. It is used when it still points at this buff; otherwise
    // the list is searched.
    if (c_buff_i && *c_buff_i < list.size() && list[*c_buff_i] == buff_id)
        at = *c_buff_i;
    else if (auto it = std::find(list.begin(), list.end(), buff_id); it != list.end())
        at = static_cast<size_t>(it - list.begin());
    // A buff taken off once (a used-up shield, then its time) is not taken off again.
    if (at == list.size()) return;
    if (b->anim_scale() != 1) animScale(w, t, 1);
    if (b->hp_mp) {
        auto& parts = w.c.buff_hp_mp[t];
        if (auto it = std::find(parts.begin(), parts.end(), buff_id); it != parts.end()) parts.erase(it);
    }
    if (b->state) {
        for (int s : b->state->states) {
            if (s < 1 || s > enums::buff_state::count) continue;
            w.c.buff_state[t][s] -= 1;
            if (s == enums::buff_state::charm) modityCharm(w, t, 0);
        }
    }
    // A shield part already at 0 is passed over, so modifyShieldBuffRemove runs only while some
    // shield value is left.
    if (b->shield && b->shield->shield_value > 0) {
        auto& parts = w.c.buff_shield[t];
        if (auto it = std::find(parts.begin(), parts.end(), buff_id); it != parts.end()) parts.erase(it);
        modifyShieldBuffRemove(w, buff_id);
    }
    w.c.pawn_entity[t]->removeBuff(*b);
    // Lowering the count makes room under the cover limit for a later applyBuff. The instance
    // itself stays in buff_entity, so the ids of other buffs do not shift.
    w.c.buff_cover[t][b->table_id] -= 1;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
    w.emit(state_modify::buff_remove, t, buff_id, b->table_id);
}

void resetBuffTime(model_admin& w, int buff_id) {
    w.c.buff_entity[buff_id]->resetTime();
}

void removeBuffByTableIDWithSpeficNum(model_admin& w, int pawn_id, int buff_table_id, int num) {
    int removed = 0;
    auto& list = w.c.buff[pawn_id];
    // Walks from the end, so the newest instances go first and a removal does not move the entries
    // still to be visited. For table ids 7, 9, 7 and num 1, the last 7 goes.
    for (size_t i = list.size(); i-- > 0 && removed < num;) {
        // Checked again because the list may have lost more than one entry during the previous
        // removal.
        if (i >= list.size()) continue;
        if (w.c.buff_entity[list[i]]->table_id != buff_table_id) continue;
        modifyBuffRemove(w, list[i], i);
        ++removed;
    }
}

void removeBuffByTableID(model_admin& w, int pawn_id, int buff_table_id) {
    // The largest int serves as no limit.
    removeBuffByTableIDWithSpeficNum(w, pawn_id, buff_table_id, std::numeric_limits<int>::max());
}

int removeBuffByFilter(model_admin& w, int pawn_id, const std::vector<int>& filters) {
    // Without this return, all_of over an empty list would be true and every buff whose clean
    // value is 2 would go.
    if (filters.empty()) return 0;
    int removed = 0;
    auto& list = w.c.buff[pawn_id];
    for (size_t i = list.size(); i-- > 0;) {
        if (i >= list.size()) continue;
        const auto& b = *w.c.buff_entity[list[i]];
        if (b.clean() != 2.0) continue;
        const auto& tags = b.filterEnums();
        // The buff must carry all the filters: 1 and 3 match a buff tagged 1, 2, 3 but not one
        // tagged only 1.
        if (!std::all_of(filters.begin(), filters.end(),
                         [&](int f) { return std::find(tags.begin(), tags.end(), f) != tags.end(); }))
            continue;
        modifyBuffRemove(w, list[i], i);
        ++removed;
    }
    return removed;
}

void modityCharm(model_admin& w, int pawn_id, int) {
    // Every charm state counted in or out switches the side once.
    auto& side = w.d.team_type[pawn_id];
    // Both 1 and 0 from the callers have the same effect, as the argument is not read: side 1
    // becomes 2 when a charm lands and 1 again when it ends.
    side = side == 1 ? 2 : 1;
    w.addLogicCommand("update_target");
}

void addTargetSkillState(model_admin& w, int pawn_id, int target_pawn_id, int state_id, double level,
                         double time) {
    w.c.pawn_entity[target_pawn_id]->addSkillState(pawn_id, state_id, to_int(level), to_int(time));
}

bool buffTargetEnums_1(model_admin& w, int pawn_id) {
    return w.d.team_type[pawn_id] == 1;
}
bool buffTargetEnums_2(model_admin& w, int pawn_id) {
    return w.d.team_type[pawn_id] == 2;
}

namespace {
// Only the first target_type counts. Kind 0 has its own list, kind 1 goes under the aura's own
// team number and kind 2 under the other, so kind 2 from team 1 lands in auro_info_2. An empty
// target_type also ends up there.
world_vector<auro_ptr>& auro_list(model_admin& w, const auro& a) {
    const int kind = a.target_type.empty() ? -1 : a.target_type.front();
    if (kind == 0) return w.c.auro_info_0;
    if ((kind == 1 && a.team_type == 1) || (kind == 2 && a.team_type == 2)) return w.c.auro_info_1;
    return w.c.auro_info_2;
}
}  // namespace

void joinAuro(model_admin& w, const auro_ptr& a) {
    // removeAuro picks the list in the same way, so the aura's team_type and first target_type
    // must not change while it is joined.
    auro_list(w, *a).push_back(a);
}

void removeAuro(model_admin& w, const auro_ptr& a) {
    auto& list = auro_list(w, *a);
    // Copied first because a may refer to an element of this very list, which remove_if
    // overwrites. Matching is by table id, so all entries with that id in the list go, not just
    // this one.
    const int table_id = a->table_id;
    list.erase(
        std::remove_if(list.begin(), list.end(), [&](const auro_ptr& x) { return x->table_id == table_id; }),
        list.end());
}

void modifyAuroAttr(model_admin& w) {
    // A copy is walked so that alive_pawn may change while setAuroAttr runs.
    const id_snapshot alive(w.c.alive_pawn);
    for (int id : alive) w.c.pawn_entity[id]->setAuroAttr();
}

pawn_ptr newPawn(model_admin& w, int table_id, const summon_params& params, int team_type, int grid_i,
                 int grid_j, int t_pawn_id, int master_pawn_id, double attr_rate) {
    // Checked before anything is made, so a bad cell throws with the world unchanged.
    if (!grid::valid_col(grid_i) || !grid::valid_row(grid_j))
        throw battle_error("summon outside the grid at " + std::to_string(grid_i) + "," +
                           std::to_string(grid_j));
    model_ptr model = w.make_model<summon_model>(w.tables(), table_id, params);
    pawn_state state;
    state.master_id = master_pawn_id;
    state.attr_rate = attr_rate;
    pawn_ptr p = w.newPawn(model, team_type, &state);
    const int id = p->pawn_id;
    (team_type == 1 ? w.c.pawn_entity_1 : w.c.pawn_entity_2).push_back(id);
    const double x = grid::grid_x(grid_i), y = grid::grid_y(grid_j);
    w.c.grid[id] = cell{grid_i, grid_j};
    w.c.pos_x[id] = x;
    w.c.pos_y[id] = y;
    // With no destination cell yet and head_for_pos on its own spot, the pawn has nowhere to go
    // until modifyGridStates picks a destination.
    w.c.head_for_grid[id].reset();
    w.c.head_for_pos[id] = point{x, y};
    const bool has_target = t_pawn_id >= 1 && static_cast<size_t>(t_pawn_id) < w.c.pawn_entity.size();
    // Faces right (1) only when the target stands further right; with no target, or one at the
    // same x, it faces left (-1).
    w.c.direction_x[id] = has_target && x < w.c.pos_x[t_pawn_id] ? 1 : -1;
    p->setupComponent();
    // Must be set before modifyGridStates, which reads the target from here and returns at once
    // when it is below 1.
    w.c.current_target[id] = has_target ? t_pawn_id : 0;
    modifyGridStates(w, id, grid_i, grid_j);
    joinPawn(w, id, x, y, w.c.direction_x[id]);
    if (master_pawn_id >= 1 && static_cast<size_t>(master_pawn_id) < w.c.pawn_entity.size() &&
        w.c.pawn_entity[master_pawn_id])
        w.c.pawn_entity[master_pawn_id]->summonNewPawn(p);
    w.d.mp_protect_pawns[id] = w.mp_protect_team[team_type == 1 ? 1 : 2];
    return p;
}

void modifyGroundUnitCreate(model_admin& w, int pawn_id, double ground_unit_time, int unit_id, int skill_id,
                            int pawn_model_id, double x, double y, vc_arg is_flip, double layer) {
    auto& list = w.c.ground_unit[pawn_id];
    // A pawn without a ground unit list gets neither an entry nor a view command.
    if (!list) return;
    list->push_back(ground_entry{unit_id, ground_unit_time});
    modifyGroundUnit(w, unit_id, skill_id, pawn_model_id, x, y, is_flip, layer);
}

void groundUnitAddTime(model_admin& w, double t_x, double t_y, double scope, double time) {
    const auto& queued = w.q.ground_unit_queue;
    for (int id = 1; id < w.c.max_pawn_entity; ++id) {
        auto& list = w.c.ground_unit[id];
        if (!list) continue;
        for (auto& e : *list) {
            if (std::find(queued.begin(), queued.end(), e.unit_id) == queued.end()) continue;
            const auto& u = *w.c.unit_entity[e.unit_id];
            // Vertical distance weighs 0.4: 10 across and 50 up or down make 30. The unit is
            // reached only when this is strictly less than its skill's scope plus the scope passed
            // in.
            const double d =
                std::fabs(w.c.unit_pos_x[e.unit_id] - t_x) + 0.4 * std::fabs(w.c.unit_pos_y[e.unit_id] - t_y);
            const double reach = w.tables().skill.scope(u.skill_id) + scope;
            if (!(d < reach)) continue;
            const int unit_id = e.unit_id;
            w.emit(state_modify::unit_ground_pause, unit_id);
            // The timer runs in a later frame, when e may no longer be valid, so it captures the
            // id by value. The world is captured as a pointer and must still exist then.
            model_admin* world = &w;
            w.addTimerCommand(frame_after(w.count, time),
                              [world, unit_id] { world->emit(state_modify::unit_ground_resume, unit_id); });
            e.ground_unit_time += time;
        }
    }
}

}  // namespace battle::lib
