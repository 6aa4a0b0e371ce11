/*
 * Builds a buff out of table rows: each positive part id in the buff's row adds one part, and the
 * other parts stay null. Figures that depend on the level or the caster's AP are worked out once
 * in the constructor, so a later change of either does not reach them. Cover, filter and clean are
 * asked of the table at each call. The table is held by plain pointer and must outlive the buff.
 */
#include "lib/battle/component/buff.h"
#include "lib/battle/config/checked.h"
#include "lib/battle/utils/param_list.h"

#include "lib/battle/config/battle_error.h"
#include "lib/battle/config/enums.h"
#include "lib/battle/tables/table_buff.h"

namespace battle {

buff::buff(const table_buff& table, int pawn_id_, int t_pawn_id_, int buff_id_, int table_id_, int level_,
           double caster_ap, std::pmr::polymorphic_allocator<> alloc)
    : pawn_id(pawn_id_),
      t_pawn_id(t_pawn_id_),
      buff_id(buff_id_),
      table_id(table_id_),
      level(level_),
      table_(&table) {
    time = table.time(table_id, level);
    const buff_row& row = table.row(table_id);
    if (row.buff_attr > 0) {
        const buff_attr_row& r = table.attr_row(row.buff_attr);
        // Made from a whole record: assigned, its vectors would keep the default allocator.
        attr = std::allocate_shared<buff_attr_component>(
            alloc, buff_attr_component{row.buff_attr, pawn_id, t_pawn_id, buff_id, r.attr_id,
                                       std::pmr::vector<double>(alloc), std::pmr::vector<double>(alloc)});
        attr->attr_val.reserve(r.attr_id.size());
        attr->percent_val.reserve(r.attr_id.size());
        for (size_t i = 0; i < r.attr_id.size(); ++i) {
            attr->attr_val.push_back(at(r.init, i) + level * at(r.step, i));
            attr->percent_val.push_back(at(r.init_percent, i) + level * at(r.step_percent, i));
        }
    }
    if (row.buff_state > 0) {
        const buff_state_row& r = table.state_row(row.buff_state);
        state = std::allocate_shared<buff_state_component>(alloc);
        *state = {row.buff_state, pawn_id, t_pawn_id, buff_id, r.state, r.break_anim, r.anim_scale, 0};
        // One controlling state marks the whole part. The range test comes first because a state
        // id is used directly as an index into ctrl_state.
        for (int s : r.state) {
            if (s >= 0 && s < static_cast<int>(enums::ctrl_state.size()) && enums::ctrl_state[s] == 1) {
                state->is_ctrl_state = 1;
                break;
            }
        }
    }
    if (row.buff_hp_mp > 0) {
        // AP adds to the flat HP change only, not to MP or the HP share: base 100, step 10, level
        // 2, AP 50 and ap 0.5 give 145.
        const buff_hp_mp_row& r = table.hp_mp_row(row.buff_hp_mp);
        hp_mp = std::allocate_shared<buff_hp_mp_component>(alloc);
        *hp_mp = {row.buff_hp_mp,
                  pawn_id,
                  t_pawn_id,
                  buff_id,
                  r.base_hp + r.step_hp * level + caster_ap * r.ap,
                  r.base_mp + r.step_mp * level,
                  r.base_hp_per + r.step_hp_per * level};
    }
    if (row.buff_shield > 0) {
        const buff_shield_row& r = table.shield_row(row.buff_shield);
        // Thrown from inside the constructor, so a row without a positive shield type yields no
        // buff at all.
        if (r.shield_type <= 0) throw battle_error("shield type error" + std::to_string(row.buff_shield));
        shield = std::allocate_shared<buff_shield_component>(alloc);
        *shield = {row.buff_shield,
                   pawn_id,
                   t_pawn_id,
                   buff_id,
                   r.base_hp + r.step_hp * level + caster_ap * r.ap,
                   to_int(r.shield_type),
                   r.is_clean};
    }
}

double buff::cover() const {
    return table_->cover(table_id);
}

// Looks the duration up again by the same id and level as the constructor; the parts, shield value
// included, stay as they are.
void buff::resetTime() {
    time = table_->time(table_id, level);
}

const std::vector<int>& buff::filterEnums() const {
    return table_->filterEnums(table_id);
}

std::optional<double> buff::clean() const {
    return table_->clean(table_id);
}

}  // namespace battle
