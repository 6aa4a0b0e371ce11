/*
 * Declares the buff rows, the rows of five effect tables, and accessors that read one field of one
 * row. Accessors from time() to filterEnums() take an id of the buff table; the later ones take an
 * id of the effect table they read. Values that grow with level are computed on each call as base
 * plus step times level, and nothing is cached.
 */
#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "lib/battle/tables/table.h"
#include "lib/battle/tables/table_model.h"

namespace battle {

// The member initializers match the fallbacks used when the table is read, so a default-made row
// equals one read from empty number cells.
struct buff_row {
    double time = 0, time_step = 0, cover = 0, is_hit = 0;
    // Empty when the table gives no value, which differs from a stored 0.
    std::optional<double> clean;
    std::vector<int> target_filter, filter_enums;
    int buff_attr = 0, buff_state = 0, buff_hp_mp = 0, buff_view = 0, buff_shield = 0;
};
struct buff_attr_row {
    std::vector<int> attr_id;
    // Parallel to attr_id by position, though equal lengths are not enforced.
    std::vector<double> init, step, init_percent, step_percent;
};
struct buff_state_row {
    std::vector<int> state;
    double break_anim = 0, anim_scale = 1;
};
struct buff_view_row {
    double filter_color = 0, position = 0, back = 0;
    resource_t atlas, json;
    double scale = 0, anim_index = 1;
};
// The base and step fields pair up into the level-dependent deltas; ap is kept apart and returned
// by hpAp().
struct buff_hp_mp_row {
    double base_hp = 0, step_hp = 0, ap = 0, base_mp = 0, step_mp = 0, base_hp_per = 0, step_hp_per = 0;
};
struct buff_shield_row {
    double base_hp = 0, step_hp = 0, ap = 0, shield_type = 0, is_clean = 0;
};

// Buffs and their five kinds of effect; the six tables are independent.
class table_buff : public table {
public:
    explicit table_buff(const table_source& src);

    bool hasID(int id) const { return buffs_.count(id) != 0; }
    // For walking over all buffs. The map is unordered, so nothing that must be repeatable should
    // depend on the order of the walk.
    const std::unordered_map<int, buff_row>& rows() const { return buffs_; }
    const buff_row& row(int id) const;
    const buff_attr_row& attr_row(int id) const;
    const buff_state_row& state_row(int id) const;
    const buff_view_row& view_row(int id) const;
    const buff_hp_mp_row& hp_mp_row(int id) const;
    const buff_shield_row& shield_row(int id) const;

    // Level 0, the default, gives the plain time. With time 5 and time_step 0.5, level 4 gives 5 +
    // 4 * 0.5 = 7.
    double time(int id, double level = 0) const { return row(id).time + level * row(id).time_step; }
    double cover(int id) const { return row(id).cover; }
    double isHit(int id) const { return row(id).is_hit; }
    const std::optional<double>& clean(int id) const { return row(id).clean; }
    int buffAttr(int id) const { return row(id).buff_attr; }
    int buffState(int id) const { return row(id).buff_state; }
    int buffHpMp(int id) const { return row(id).buff_hp_mp; }
    int buffView(int id) const { return row(id).buff_view; }
    int buffShield(int id) const { return row(id).buff_shield; }
    const std::vector<int>& targetFilter(int id) const { return row(id).target_filter; }
    const std::vector<int>& filterEnums(int id) const { return row(id).filter_enums; }

    // From here on the id is a key of the effect table, not of the buff table.
    const std::vector<int>& attrIDs(int id) const { return attr_row(id).attr_id; }
    const std::vector<double>& attrInit(int id) const { return attr_row(id).init; }
    const std::vector<double>& attrStep(int id) const { return attr_row(id).step; }
    const std::vector<double>& attrInitPercent(int id) const { return attr_row(id).init_percent; }
    const std::vector<double>& attrStepPercent(int id) const { return attr_row(id).step_percent; }

    const std::vector<int>& stateID(int id) const { return state_row(id).state; }
    double breakAnim(int id) const { return state_row(id).break_anim; }
    double animScale(int id) const { return state_row(id).anim_scale; }

    double viewFilter(int id) const { return view_row(id).filter_color; }
    double viewPosition(int id) const { return view_row(id).position; }
    double viewBack(int id) const { return view_row(id).back; }
    const resource_t& viewAtlas(int id) const { return view_row(id).atlas; }
    const resource_t& viewJson(int id) const { return view_row(id).json; }
    double viewScale(int id) const { return view_row(id).scale; }
    double viewAnimIndex(int id) const { return view_row(id).anim_index; }
    // The pair is json first and atlas second, the same order as table_model::resource(). It holds
    // copies, unlike the two reference accessors above.
    resource_pair_t viewResource(int id) const { return {view_row(id).json, view_row(id).atlas}; }

    // With base_hp 100 and step_hp 20, level 3 gives 160. The ap factor is not included; a caller
    // that needs it asks hpAp().
    double hpDelta(int id, double level = 0) const {
        return hp_mp_row(id).base_hp + hp_mp_row(id).step_hp * level;
    }
    double hpDeltaPer(int id, double level = 0) const {
        return hp_mp_row(id).base_hp_per + hp_mp_row(id).step_hp_per * level;
    }
    double mpDelta(int id, double level = 0) const {
        return hp_mp_row(id).base_mp + hp_mp_row(id).step_mp * level;
    }
    double hpAp(int id) const { return hp_mp_row(id).ap; }

    // Same rule as hpDelta(), and shieldAp() is likewise left to the caller.
    double shieldValue(int id, double level = 0) const {
        return shield_row(id).base_hp + shield_row(id).step_hp * level;
    }
    double shieldAp(int id) const { return shield_row(id).ap; }
    double shieldType(int id) const { return shield_row(id).shield_type; }
    double shieldIsClean(int id) const { return shield_row(id).is_clean; }

private:
    // Each map is keyed by its own table's id, so the same number may name unrelated rows in two
    // of them.
    std::unordered_map<int, buff_row> buffs_;
    std::unordered_map<int, buff_attr_row> attrs_;
    std::unordered_map<int, buff_state_row> states_;
    std::unordered_map<int, buff_view_row> views_;
    std::unordered_map<int, buff_hp_mp_row> hp_mp_;
    std::unordered_map<int, buff_shield_row> shields_;
};

}  // namespace battle
