#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "lib/battle/config/attr_array.h"
#include "lib/battle/config/enums.h"
#include "lib/battle/config/grid.h"
#include "lib/battle/entity/command_record.h"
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
    std::vector<int> ids;
    std::vector<skill_ptr> skills;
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
    std::vector<double> hp, mp;
    std::vector<std::array<double, 5>> shield;  // by enums::shield 1..4
    std::vector<int> alive_pawn, alive_pawn_1, alive_pawn_2;
    std::vector<int> original_alive_pawn_1, original_alive_pawn_2;
    std::vector<int> waiting_pawn;
    std::vector<double> pos_x, pos_y;
    std::vector<double> ack_speed, mv_speed;
    std::vector<int> current_target;
    std::vector<double> interval;
    std::vector<enums::ANIM_STATE> anim_state;
    std::vector<double> anim_state_duration;
    std::vector<std::optional<int>> front_skill;  // nothing when the current cycle is empty
    std::vector<enums::creating_unit> creating_unit;
    std::vector<pawn_ptr> pawn_entity;              // by pawn id
    std::vector<int> pawn_entity_1, pawn_entity_2;  // pawn ids by slot, in list order
    std::vector<unit_ptr> unit_entity;              // by unit id
    std::vector<buff_ptr> buff_entity;              // by buff id
    std::vector<double> unit_pos_x, unit_pos_y;     // by unit id
    // The other side's living list itself (alive_pawn_1 or alive_pawn_2 of this record).
    std::vector<const std::vector<int>*> target_pawns;
    std::vector<cell> grid;
    std::vector<int> direction_x;
    std::vector<std::optional<cell>> head_for_grid;
    std::vector<point> head_for_pos;
    std::vector<std::optional<bool>> beyond_reach;
    grid::engaged_table grid_engaged;
    std::vector<movement_ptr> movement;
    std::vector<std::vector<int>> buff;          // buff ids, oldest first
    std::vector<std::map<int, int>> buff_cover;  // buff table id -> instances
    std::vector<buff_state_array> buff_state;
    std::vector<std::vector<int>> buff_hp_mp;   // ids of the buffs whose hp/mp part acts
    std::vector<std::vector<int>> buff_shield;  // ids of the buffs with a shield, newest first
    int max_pawn_entity = 1;
    int max_line_unit = 1;
    std::vector<double> mp_get;
    std::vector<int> in_mp;
    std::vector<std::optional<std::vector<ground_entry>>> ground_unit;  // none for summons
    std::vector<std::vector<int>> skill_queue;                          // the full cycle of colours
    int auro_count = 0;
    std::vector<auro_ptr> auro_info_0, auro_info_1, auro_info_2;
    // The logic commands queued since the last run: each is queued once per run.
    std::vector<void (*)(model_admin&)> logic_command_flag;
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

using timer_callback = std::function<void()>;
using logic_command = void (*)(model_admin&);

// Queues of the world. Unit queues hold unit ids.
struct world_q {
    std::map<int, std::vector<timer_callback>> timer_command_queue;
    std::vector<logic_command> logic_command_queue;
    std::vector<view_command> view_command_queue;
    std::vector<int> unit_movement_queue, unit_apply_queue, unit_targeting_queue, ground_unit_queue;
    std::vector<hp_change> modify_hp_queue;
    std::vector<hp_change> modify_hp_applying;  // the changes being applied this frame
    std::vector<skill_ptr> skill_component_queue, mp_skill_component_queue,
        skill_component_queue_no_animation;
    std::vector<anim_delay> anim_queue_delay;
};

// Per-battle data, keyed by pawn id unless told otherwise.
struct world_d {
    std::vector<double> hp_limit, hit_stiff_time, skill_distance;
    std::vector<std::vector<int>> skill_queue, ap_queue, ad_queue;
    std::vector<int> team_type;
    std::vector<double> interval;
    std::vector<int> display_pawns;  // a list, not keyed
    std::vector<int> mp_protect_pawns;
};

// Output totals, keyed by pawn id; command is filled by the recording worlds only.
struct world_o {
    command_record command;  // frame -> commands, in frame order
    std::vector<double> harm, cure;
    std::vector<int> kill;
};

}  // namespace battle
