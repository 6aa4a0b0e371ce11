#pragma once

#include <memory>

#include "lib/battle/entity/model_admin.h"

// How the world makes the components it holds. Defined next to the component
// classes, which know the pawn class of each class name.
namespace battle {

// A pawn of the class the model names (getClass()); stops with a battle_error for a
// class name that names no pawn component.
pawn_ptr make_pawn(model_admin& w, int pawn_id, const model_ptr& model, int team_type,
                   const pawn_state& state);
// The skill-state trigger manager of a world.
std::shared_ptr<state_manager> make_state_manager(model_admin& w);
// An aura from a source pawn (-1 for the world) of a side, at a level.
auro_ptr make_auro(model_admin& w, int pawn_id, int team_type, int table_id, double level);

}  // namespace battle
