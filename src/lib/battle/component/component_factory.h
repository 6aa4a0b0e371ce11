#pragma once

#include <string>

#include "lib/battle/entity/component_factory.h"

namespace battle {

// A running skill of the class a skill row names ("skill").
skill_ptr make_skill(const std::string& class_name, model_admin& w, int root_id, int pawn_id,
                     int skill_color);
// A hit unit of the class a skill row names ("unit", "unit_boss", "unit_nuge").
unit_ptr make_unit(const std::string& class_name, model_admin& w, int unit_id, const skill_ptr& c_skill,
                   int skill_id, int pawn_id, int t_pawn_id, double t_change_pos_x, double t_change_pos_y);

}  // namespace battle
