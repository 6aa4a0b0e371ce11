/*
 * Reads six tables into six maps, one parse_into pass per table, and finds rows in them by id.
 * Each pass turns a row's cells into typed fields and gives the fallback for a cell without a
 * value. The effect numbers in a buff row are stored as plain ints and are not looked up in the
 * other maps while loading.
 */
#include "lib/battle/tables/table_buff.h"

#include "lib/battle/config/checked.h"
#include "lib/battle/tables/row_reading.h"

namespace battle {

// Each pass touches its own map alone, so the order of the passes decides just which table's error
// is met first.
table_buff::table_buff(const table_source& src) {
    parse_into(src, "buff", "duplicated buff table id", buffs_, [](buff_row& b, const table_row& r) {
        b.time = cell_number(r["time"], 0);
        b.time_step = cell_number(r["time_step"], 0);
        b.cover = cell_number(r["cover"], 0);
        b.is_hit = cell_number(r["is_hit"], 0);
        // Read without a fallback, so the optional stays empty when there is no value and can be
        // told apart from a written 0.
        b.clean = cell_number(r["clean"]);
        b.target_filter = int_list(r["target_filter"]);
        b.filter_enums = int_list(r["filter_enums"]);
        // These five are stored as int, so they pass through to_int; the other numbers of the row
        // stay double.
        b.buff_attr = to_int(cell_number(r["buff_attr"], 0));
        b.buff_state = to_int(cell_number(r["buff_state"], 0));
        b.buff_hp_mp = to_int(cell_number(r["buff_hp_mp"], 0));
        b.buff_view = to_int(cell_number(r["buff_view"], 0));
        b.buff_shield = to_int(cell_number(r["buff_shield"], 0));
    });
    parse_into(src, "buff_attr", "duplicated buff table attr id", attrs_,
               [](buff_attr_row& a, const table_row& r) {
                   // The five lists are read independently and their lengths are not compared, so
                   // code that pairs them by position has to check each list's size.
                   a.attr_id = int_list(r["attr_id"]);
                   a.init = cell_numbers(r["init"]);
                   a.step = cell_numbers(r["step"]);
                   a.init_percent = cell_numbers(r["init_percent"]);
                   a.step_percent = cell_numbers(r["step_percent"]);
               });
    parse_into(src, "buff_state", "duplicated buff state table id", states_,
               [](buff_state_row& s, const table_row& r) {
                   s.state = int_list(r["state"]);
                   s.break_anim = cell_number(r["break_anim"], 0);
                   // Falls back to 1, the same as the member's initial value, so a row without a
                   // scale leaves a multiplied size unchanged.
                   s.anim_scale = cell_number(r["anim_scale"], 1);
               });
    parse_into(src, "buff_view", "duplicated buff view table id", views_,
               [](buff_view_row& v, const table_row& r) {
                   v.filter_color = cell_number(r["filter_color"], 0);
                   v.position = cell_number(r["position"], 0);
                   v.back = cell_number(r["back"], 0);
                   v.atlas = cell_resource(r["atlas"]);
                   v.json = cell_resource(r["json"]);
                   // Falls back to 0, unlike anim_scale in the state rows, so the two scales
                   // cannot be treated alike when the cell is empty.
                   v.scale = cell_number(r["scale"], 0);
                   v.anim_index = cell_number(r["anim_index"], 1);
               });
    parse_into(src, "buff_hp_mp", "duplicated buff hp mp table id", hp_mp_,
               [](buff_hp_mp_row& h, const table_row& r) {
                   h.base_hp = cell_number(r["base_hp"], 0);
                   h.step_hp = cell_number(r["step_hp"], 0);
                   h.ap = cell_number(r["ap"], 0);
                   h.base_mp = cell_number(r["base_mp"], 0);
                   h.step_mp = cell_number(r["step_mp"], 0);
                   h.base_hp_per = cell_number(r["base_hp_per"], 0);
                   h.step_hp_per = cell_number(r["step_hp_per"], 0);
               });
    parse_into(src, "buff_shield", "duplicated buff shield table id", shields_,
               [](buff_shield_row& s, const table_row& r) {
                   s.base_hp = cell_number(r["base_hp"], 0);
                   s.step_hp = cell_number(r["step_hp"], 0);
                   s.ap = cell_number(r["ap"], 0);
                   s.shield_type = cell_number(r["shield_type"], 0);
                   s.is_clean = cell_number(r["is_clean"], 0);
               });
}

// The last argument repeats the table name given to parse_into, here and in the five lookups
// below.
const buff_row& table_buff::row(int id) const {
    return find_row(buffs_, id, "buff");
}
const buff_attr_row& table_buff::attr_row(int id) const {
    return find_row(attrs_, id, "buff_attr");
}
const buff_state_row& table_buff::state_row(int id) const {
    return find_row(states_, id, "buff_state");
}
const buff_view_row& table_buff::view_row(int id) const {
    return find_row(views_, id, "buff_view");
}
const buff_hp_mp_row& table_buff::hp_mp_row(int id) const {
    return find_row(hp_mp_, id, "buff_hp_mp");
}
const buff_shield_row& table_buff::shield_row(int id) const {
    return find_row(shields_, id, "buff_shield");
}

}  // namespace battle
