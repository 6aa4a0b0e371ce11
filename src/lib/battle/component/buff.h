#pragma once

#include <memory>
#include <memory_resource>
#include <optional>
#include <span>
#include <vector>

namespace battle {

class table_buff;

struct buff_attr_component {
    int table_id = 0, pawn_id = 0, t_pawn_id = 0, buff = 0;
    std::span<const int> attr_id;          // the table row's, which outlives every world
    std::pmr::vector<double> attr_val;     // flat share per attr_id position
    std::pmr::vector<double> percent_val;  // fraction of the model's own value
};

struct buff_state_component {
    int table_id = 0, pawn_id = 0, t_pawn_id = 0, buff = 0;
    std::span<const int> states;  // the table row's
    double break_anim = 0;
    double anim_scale = 1;
    int is_ctrl_state = 0;
};

struct buff_hp_mp_component {
    int table_id = 0, pawn_id = 0, t_pawn_id = 0, buff = 0;
    double hp_delta = 0;  // fixed when the buff is made
    double mp_delta = 0;
    double hp_delta_per = 0;  // ten-thousandths of the target's maximum HP
};

struct buff_shield_component {
    int table_id = 0, pawn_id = 0, t_pawn_id = 0, buff = 0;
    double shield_value = 0;
    int shield_type = 0;  // 1 physical only, 2 magic only, 3 both
    double is_clean = 0;
};

// One buff in play, from a caster onto a target, with up to four parts.
class buff {
public:
    // caster_ap: the caster's current AP (buffs included), read once for the HP/MP and
    // shield parts. The parts are allocated with `alloc`, the world's.
    buff(const table_buff& table, int pawn_id, int t_pawn_id, int buff_id, int table_id, int level,
         double caster_ap, std::pmr::polymorphic_allocator<> alloc = {});

    double cover() const;
    void resetTime();
    double breakAnim() const { return state ? state->break_anim : 0; }
    bool isCtrlState() const { return state && state->is_ctrl_state == 1; }
    double anim_scale() const { return state ? state->anim_scale : 1; }
    const std::vector<int>& filterEnums() const;
    std::optional<double> clean() const;

    int pawn_id;
    int t_pawn_id;
    int buff_id;
    int table_id;
    int level;
    double time = 0;

    std::shared_ptr<buff_attr_component> attr;
    std::shared_ptr<buff_state_component> state;
    std::shared_ptr<buff_hp_mp_component> hp_mp;
    std::shared_ptr<buff_shield_component> shield;

private:
    const table_buff* table_;
};

}  // namespace battle
