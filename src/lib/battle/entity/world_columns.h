#pragma once

#include <array>
#include <map>
#include <memory>
#include <memory_resource>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "lib/battle/config/attr_array.h"
#include "lib/battle/config/enums.h"
#include "lib/battle/config/grid.h"
#include "lib/battle/entity/command_record.h"
#include "lib/battle/entity/timer_callback.h"
#include "lib/battle/entity/view_command.h"

namespace battle {

// Component classes, defined with the components.
class pawn;
class unit;
class buff;
class skill;
class auro;
class movement;
class state_manager;
class model_admin;

using pawn_ptr = std::shared_ptr<pawn>;
using unit_ptr = std::shared_ptr<unit>;
using buff_ptr = std::shared_ptr<buff>;
using skill_ptr = std::shared_ptr<skill>;
using auro_ptr = std::shared_ptr<auro>;
using movement_ptr = std::shared_ptr<movement>;

using grid::cell;

// The world's columns, lists and queues take the world's memory (the fight's arena), so
// a frame that grows one makes no heap call.
template <class T>
using world_vector = std::pmr::vector<T>;
using id_list = world_vector<int>;

// A copy of a list to walk while the list itself may change (a hook may join or leave it),
// in the list's own memory: a plain copy of a pmr vector would take the default heap.
template <class T>
world_vector<T> walk_copy(const world_vector<T>& list) {
    return world_vector<T>(list, list.get_allocator());
}
template <class K, class V>
using world_map = std::pmr::map<K, V>;

struct point {
    double x = 0;
    double y = 0;
};

// A ground unit laid by a pawn and the frames left until it explodes.
struct ground_entry {
    int unit_id = 0;
    double ground_unit_time = 0;
};

// Hits that fell due this frame, with the running skill each came from, in order.
struct due_hits {
    explicit due_hits(std::pmr::memory_resource* m = std::pmr::get_default_resource()) : ids(m), skills(m) {}
    id_list ids;
    world_vector<skill_ptr> skills;
    double protect = 0;  // the big-skill pass: lead-in time left over the queue
};

// A unit just made for a due hit: where it starts and its vector to where it heads.
struct unit_start {
    int unit_id = 0;
    std::array<double, 4> at{};
};

// Columns of the world. Columns keyed by an id (pawn, unit, buff) are vectors indexed
// by that id, with slot 0 unused; plain lists (the living lists, the pawns of a side)
// are ordinary vectors in list order.
struct world_c {
    explicit world_c(std::pmr::memory_resource* m = std::pmr::get_default_resource()) : mem(m) {}
    std::pmr::memory_resource* mem;  // first: every column below is made with it
    world_vector<double> hp{mem}, mp{mem};
    world_vector<std::array<double, 5>> shield{mem};  // by enums::shield 1..4
    id_list alive_pawn{mem}, alive_pawn_1{mem}, alive_pawn_2{mem};
    id_list original_alive_pawn_1{mem}, original_alive_pawn_2{mem};
    id_list waiting_pawn{mem};
    world_vector<double> pos_x{mem}, pos_y{mem};
    world_vector<double> ack_speed{mem}, mv_speed{mem};
    world_vector<int> current_target{mem};
    world_vector<double> interval{mem};
    world_vector<enums::ANIM_STATE> anim_state{mem};
    world_vector<double> anim_state_duration{mem};
    world_vector<std::optional<int>> front_skill{mem};  // nothing when the current cycle is empty
    world_vector<enums::creating_unit> creating_unit{mem};
    world_vector<pawn_ptr> pawn_entity{mem};                // by pawn id
    id_list pawn_entity_1{mem}, pawn_entity_2{mem};         // pawn ids by slot, in list order
    world_vector<unit_ptr> unit_entity{mem};                // by unit id
    world_vector<buff_ptr> buff_entity{mem};                // by buff id
    world_vector<double> unit_pos_x{mem}, unit_pos_y{mem};  // by unit id
    // The other side's living list itself (alive_pawn_1 or alive_pawn_2 of this record).
    world_vector<const id_list*> target_pawns{mem};
    world_vector<cell> grid{mem};
    world_vector<int> direction_x{mem};
    world_vector<std::optional<cell>> head_for_grid{mem};
    world_vector<point> head_for_pos{mem};
    // Not braces: {mem} would be a one-element list, the pointer read as true.
    world_vector<std::optional<bool>> beyond_reach = world_vector<std::optional<bool>>(mem);
    grid::engaged_table grid_engaged;
    world_vector<movement_ptr> movement{mem};
    world_vector<id_list> buff{mem};                    // buff ids, oldest first
    world_vector<world_map<int, int>> buff_cover{mem};  // buff table id -> instances
    world_vector<buff_state_array> buff_state{mem};
    world_vector<id_list> buff_hp_mp{mem};   // ids of the buffs whose hp/mp part acts
    world_vector<id_list> buff_shield{mem};  // ids of the buffs with a shield, newest first
    int max_pawn_entity = 1;
    // Pawns in a scripted movement (a push, a dash): while none is, the movement pass
    // needs no pawn's movement component for it.
    int skill_movers = 0;
    int max_line_unit = 1;
    world_vector<double> mp_get{mem};
    world_vector<int> in_mp{mem};
    world_vector<std::optional<world_vector<ground_entry>>> ground_unit{mem};  // none for summons
    world_vector<id_list> skill_queue{mem};                                    // the full cycle of colours
    int auro_count = 0;
    world_vector<auro_ptr> auro_info_0{mem}, auro_info_1{mem}, auro_info_2{mem};
    // The logic commands queued since the last run: each is queued once per run.
    world_vector<void (*)(model_admin&)> logic_command_flag{mem};
};

// A pending HP change.
struct hp_change {
    double hp_delta = 0;
    int pawn_id = 0;
    int t_pawn_id = 0;
    int view_type = 0;  // enums::FLOAT_TEXT_VIEW
};

// A stiff animation that starts later.
struct anim_delay {
    int pawn_id = 0;
    double wait = 0;
    double stiff = 0;
    int anim_key = 0;
};

using logic_command = void (*)(model_admin&);

// Queues of the world. Unit queues hold unit ids.
struct world_q {
    explicit world_q(std::pmr::memory_resource* m = std::pmr::get_default_resource()) : mem(m) {}
    std::pmr::memory_resource* mem;  // first: every queue below is made with it
    world_map<int, world_vector<timer_callback>> timer_command_queue{mem};  // by frame
    world_vector<logic_command> logic_command_queue{mem};
    world_vector<view_command> view_command_queue{mem};
    id_list unit_movement_queue{mem}, unit_apply_queue{mem}, unit_targeting_queue{mem},
        ground_unit_queue{mem};
    world_vector<hp_change> modify_hp_queue{mem};
    world_vector<hp_change> modify_hp_applying{mem};  // the changes being applied this frame
    world_vector<skill_ptr> skill_component_queue{mem}, mp_skill_component_queue{mem},
        skill_component_queue_no_animation{mem};
    world_vector<anim_delay> anim_queue_delay{mem};
};

// Per-battle data, keyed by pawn id unless told otherwise.
struct world_d {
    explicit world_d(std::pmr::memory_resource* m = std::pmr::get_default_resource()) : mem(m) {}
    std::pmr::memory_resource* mem;  // first: every column below is made with it
    world_vector<double> hp_limit{mem}, hit_stiff_time{mem}, skill_distance{mem};
    world_vector<id_list> skill_queue{mem}, ap_queue{mem}, ad_queue{mem};
    world_vector<int> team_type{mem};
    world_vector<double> interval{mem};
    id_list display_pawns{mem};  // a list, not keyed
    world_vector<int> mp_protect_pawns{mem};
};

// Output totals, keyed by pawn id; command is filled by the recording worlds only.
struct world_o {
    explicit world_o(std::pmr::memory_resource* m = std::pmr::get_default_resource()) : mem(m) {}
    std::pmr::memory_resource* mem;  // first: every column below is made with it
    command_record command;          // frame -> commands, in frame order
    world_vector<double> harm{mem}, cure{mem};
    world_vector<int> kill{mem};
};

}  // namespace battle
